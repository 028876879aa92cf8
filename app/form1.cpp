/*
 * The main menu window, laid out at fixed twips positions from the tables below. The constructor
 * builds the header, the guide panel, the buttons and the footer. start() then loads the settings,
 * rewrites the footer when they cannot be kept, and may run one screen and end at once. Each
 * screen button opens its screen through the shared ScreenOpeners with the same context. "Fin" is
 * the only path to end_program, whose ended_ flag is the only thing that lets closeEvent accept a
 * close.
 */
#include "app/form1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "data/record_file.h"
#include "data/settings.h"
#include "ui/frame.h"
#include "ui/image_library.h"
#include "ui/ui_text.h"
#include "app/start_up.h"

namespace mdc::app {

using namespace mdc::ui;  // the screen pieces the menu is made of
namespace {

// The menu's buttons, at their design places (twips).
struct MenuButton {
  const char* name;
  const char* caption;
  std::string_view screen;  // empty for "Fin"
  int left, top, width, height;
  bool graphical;  // white, in the graphical style of the suite
  // An empty group means the button gets no icon, whatever the picture number; Command4 is the one
  // button built that way.
  std::string_view picture_group;
  int picture;
};

// Buttons are created in this order, but Tab moves in kTabOrder's order, so each name here must
// match an entry there.
constexpr MenuButton kMenuButtons[] = {
    {"Command1", "Postes distants", kRemoteRegisterScreen, 1080, 7590, 1455, 795, true,
     kMenuGroup, menu_picture::kRemoteRegister},
    {"Command2", "monica ", kLiveMonitorScreen, 1080, 6510, 1455, 795, true,
     kMenuGroup, menu_picture::kLiveMonitor},
    {"Command3", "monica 2", kPeriodMonitorScreen, 1080, 5430, 1455, 795, true,
     kMenuGroup, menu_picture::kPeriodMonitor},
    {"Command4", "mp dist", kUpdateStatusScreen, 4170, 5130, 1485, 825, false, {}, 0},
    {"Command5", "monica 4", kPaymentMonitorScreen, 1050, 4320, 1455, 795, true,
     kMenuGroup, menu_picture::kPaymentMonitor},
    // Below the other screens, in the column's free place.
    {"Command6", "Analyse", kAnalysisScreen, 1080, 8670, 1455, 795, true,
     kIconGroup, icon::kAnalysis},
    {"image1", "Fin", {}, 13530, 9540, 1455, 795, true, kIconGroup, icon::kExit},
};

// What each screen is for, shown beside the buttons.
struct ScreenGuide {
  int picture;  // of the menu group
  const char* title;
  const char* text;
};

// The array order is the top-to-bottom order in the guide panel. Each entry's picture index comes
// from the menu group.
constexpr ScreenGuide kGuide[] = {
    {menu_picture::kLiveMonitor, "monica", "Les caisses du jour en direct : chiffre d'affaires de chaque caisse, "
               "tickets, panier moyen et courbe des ventes, mis à jour toutes les "
               "30 secondes."},
    {menu_picture::kPeriodMonitor, "monica 2", "Les ventes d'une période par rayon, pour chaque caisse locale et "
                 "distante, avec les totaux."},
    {menu_picture::kPaymentMonitor, "monica 4", "Les tickets et les montants d'une période par mode de paiement, "
                 "exportables vers un fichier texte."},
    {menu_picture::kRemoteRegister, "Postes distants", "Le registre des caisses distantes : dossiers, archives "
                        "rapatriées et consultation."},
    {menu_picture::kUpdateStatus, "mp dist", "L'état des mises à jour qui attendent dans le dossier de chaque "
                "caisse distante."},
};

// Places of the menu's own decorations (twips).
constexpr int kLogoLeft = 720, kLogoTop = 330;
// Title and subtitle share the same left edge and width, so the subtitle sits directly under the
// title.
constexpr int kTitleLeft = 3240, kTitleTop = 450, kTitleWidth = 11400, kTitleHeight = 780;
constexpr int kSubtitleTop = 1260, kSubtitleHeight = 420;
constexpr int kRuleLeft = 720, kRuleTop = 2280, kRuleWidth = 13920, kRuleHeight = 45;
constexpr int kPromptLeft = 1050, kPromptTop = 3480, kPromptWidth = 5400, kPromptHeight = 420;
constexpr int kGuideLeft = 6840, kGuideTop = 3000, kGuideWidth = 7800, kGuideHeight = 5640;
constexpr int kGuideMargin = 300, kGuideEntryHeight = 1020;
// Text starts at 1080 twips, which leaves room for the picture at 300 plus its 600-twip side. With
// the guide's 300-twip right margin, each text is 7800 - 1080 - 300 = 6420 twips wide.
constexpr int kGuidePictureSide = 600, kGuideTextLeft = 1080;
constexpr int kFooterLeft = 1050, kFooterTop = 10230, kFooterWidth = 12000,
              kFooterHeight = 330;

const QColor kTitleColour(0x1F, 0x4E, 0x8C);
const QColor kSubtitleColour(0x5F, 0x6B, 0x78);
const QColor kRuleColour(0x2F, 0x65, 0xA7);
const QColor kNoticeColour(0xA0, 0x1C, 0x1C);
constexpr double kWindowFontPoints = 8.25;
// In pixels, not twips: this value goes straight to setIconSize and is not converted.
constexpr int kButtonIconSide = 22;  // pixels

// The stylesheet targets only QToolButton, so it is set on each graphical button rather than on
// the window.
const QString kGraphicalButtonStyle = QStringLiteral(
    "QToolButton { background: white; color: black; border: 1px solid #7F93AB;"
    " border-radius: 6px; padding-top: 3px; }"
    "QToolButton:hover { background: #EEF4FB; border-color: #2F65A7; }"
    "QToolButton:pressed { background: #D8E6F5; }"
    "QToolButton:focus { border: 2px solid #2F65A7; }");
// The text button shows the focus with the same frame.
const QString kTextButtonFocusStyle = QStringLiteral(
    "QPushButton:focus { border: 2px solid #2F65A7; border-radius: 3px;"
    " background: #EEF4FB; }");

// The Tab order: the screens as the guide lists them, top to bottom, then
// "Fin".
constexpr const char* kTabOrder[] = {"Command2", "Command3", "Command5",
                                     "Command1", "Command4", "Command6",
                                     "image1"};
// The #guide selector matches only the frame named "guide". Its child labels are QFrames too, but
// the name keeps the rounded border off them.
const QString kGuideStyle = QStringLiteral(
    "QFrame#guide { background: #F6F9FC; border: 1px solid #C9D6E4;"
    " border-radius: 10px; }");

// The colour is set through the palette's WindowText role, not a stylesheet. The label is owned by
// parent and is freed with it.
QLabel* make_label(QWidget* parent, const QString& text, const QFont& font,
                   const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

// With CustomizeWindowHint and only WindowTitleHint, the window shows a title bar without the
// usual system buttons.
Form1::Form1(data::Context& ctx, const ScreenOpeners& openers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ctx_(ctx),
      openers_(openers) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kMenuTitle);
  // Children with no font of their own, such as every menu button, take this bold window font.
  setFont(design_font(QStringLiteral("MS Sans Serif"), kWindowFontPoints, QFont::Bold));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  // The window cannot be resized, so all the twips positions below hold as laid out.
  setFixedSize(twips_to_pixels(kFrameWidth), twips_to_pixels(kFrameHeight));

  build_header();
  build_guide();
  build_buttons();
  // The footer must exist by the time start() runs, because start() finds it by its object name.
  build_footer();
}

void Form1::build_header() {
  auto* logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("logo"));
  // The logo is sized from the pixmap's own pixels; only its position is converted from twips.
  const QPixmap picture = icc().picture(kLogoGroup, 0);
  logo->setPixmap(picture);
  logo->setGeometry(twips_to_pixels(kLogoLeft), twips_to_pixels(kLogoTop),
                    picture.width(), picture.height());

  auto* title = make_label(this, QStringLiteral("Moniteur de Caisses"),
                           design_font(QStringLiteral("Arial"), 26, QFont::Bold),
                           kTitleColour);
  place_twips(*title, kTitleLeft, kTitleTop, kTitleWidth, kTitleHeight);

  auto* subtitle = make_label(
      this,
      QStringLiteral("Les ventes des caisses du magasin et des caisses distantes, "
                     "en direct et par période"),
      design_font(QStringLiteral("Arial"), 12), kSubtitleColour);
  place_twips(*subtitle, kTitleLeft, kSubtitleTop, kTitleWidth, kSubtitleHeight);

  // The rule is an empty frame 45 twips high, filled with the window colour its palette sets.
  auto* rule = new QFrame(this);
  place_twips(*rule, kRuleLeft, kRuleTop, kRuleWidth, kRuleHeight);
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, kRuleColour);
  rule->setPalette(palette);

  auto* prompt = make_label(this, QStringLiteral("Choisissez un écran :"),
                            design_font(QStringLiteral("Arial"), 12, QFont::Bold),
                            kTitleColour);
  place_twips(*prompt, kPromptLeft, kPromptTop, kPromptWidth, kPromptHeight);
}

void Form1::build_buttons() {
  for (const MenuButton& b : kMenuButtons) {
    // Graphical buttons show their picture above the caption.
    QAbstractButton* button = nullptr;
    // Both kinds derive from QAbstractButton, so everything after this branch treats them alike.
    if (b.graphical) {
      auto* tool = new QToolButton(this);
      tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      tool->setStyleSheet(kGraphicalButtonStyle);
      button = tool;
    } else {
      button = new QPushButton(this);
      button->setStyleSheet(kTextButtonFocusStyle);
    }
    button->setFocusPolicy(Qt::StrongFocus);
    button->setText(QString::fromUtf8(b.caption));
    // findChild in the Tab-order loop below looks buttons up by this name.
    button->setObjectName(QString::fromLatin1(b.name));
    place_twips(*button, b.left, b.top, b.width, b.height);
    button->setCursor(Qt::PointingHandCursor);
    if (!b.picture_group.empty()) {
      button->setIcon(icc().picture(b.picture_group, b.picture));
      button->setIconSize(QSize(kButtonIconSide, kButtonIconSide));
    }
    // A button with no screen is "Fin" and ends the program instead of opening a screen.
    if (b.screen.empty()) {
      connect(button, &QAbstractButton::clicked, this, &Form1::end_program);
    } else {
      // The view points at constexpr data that lives as long as the program, so the lambda can
      // keep it after this loop ends.
      const std::string_view screen = b.screen;
      connect(button, &QAbstractButton::clicked, this,
              [this, screen] { open_screen(screen); });
    }
  }
  // Each found button is chained after the last one found, and missing names are skipped. For
  // example, if Command5 were absent, Tab would go from Command3 straight to Command1.
  QWidget* previous = nullptr;
  for (const char* name : kTabOrder) {
    auto* button = findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (button == nullptr) continue;
    if (previous != nullptr) setTabOrder(previous, button);
    previous = button;
  }
}

// Labels and pictures are children of the guide frame, so their positions are relative to the
// frame, not to the window.
void Form1::build_guide() {
  auto* guide = new QFrame(this);
  guide->setObjectName(QStringLiteral("guide"));
  guide->setStyleSheet(kGuideStyle);
  place_twips(*guide, kGuideLeft, kGuideTop, kGuideWidth, kGuideHeight);
  const QFont font = design_font(QStringLiteral("Arial"), 10);
  int top = kGuideMargin;
  for (const ScreenGuide& entry : kGuide) {
    // Title and text are HTML-escaped, so characters such as & or < show literally inside the
    // bold-title markup.
    auto* label = make_label(guide,
                             QStringLiteral("<b>%1</b><br>%2")
                                 .arg(QString::fromUtf8(entry.title).toHtmlEscaped(),
                                      QString::fromUtf8(entry.text).toHtmlEscaped()),
                             font, Qt::black);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    place_twips(*label, kGuideTextLeft, top, kGuideWidth - kGuideTextLeft - kGuideMargin,
                kGuideEntryHeight);
    auto* picture = new QLabel(guide);
    picture->setPixmap(icc().picture(kMenuGroup, entry.picture));
    picture->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    place_twips(*picture, kGuideMargin, top, kGuidePictureSide, kGuidePictureSide);
    // Each entry starts 1020 + 100 twips below the last, so the tops are 300, 1420, 2540, 3660 and
    // 4780.
    top += kGuideEntryHeight + kGuideMargin / 3;
  }
}

void Form1::build_footer() {
  auto* footer = make_label(
      this,
      QStringLiteral("Dossier de données : %1    —    %2")
          .arg(from_utf8(ctx_.folder()), from_utf8(data::date_text(ctx_.now()))),
      design_font(QStringLiteral("Arial"), 8), kSubtitleColour);
  footer->setObjectName(QStringLiteral("footer"));
  place_twips(*footer, kFooterLeft, kFooterTop, kFooterWidth, kFooterHeight);
}

// Checks the folder first, then each of the three files in turn. It returns false at the first
// failure: a file that is missing, that is not a regular file or that is read-only.
bool settings_can_be_kept(data::Context& ctx) {
  if (!QFileInfo(from_utf8(ctx.folder())).isWritable()) return false;
  for (const std::string_view name :
       {data::kParameterFile, data::kSwitchFile, data::kRegisterSettingsFile}) {
    // Each name is trimmed before it is joined to the data folder.
    const QFileInfo file(from_utf8(ctx.path_of(data::trim(name))));
    if (!file.isFile() || !file.isWritable()) return false;
  }
  return true;
}

// Order matters here. The frame and settings load before the start command is read, so a screen
// opened from the command finds its settings already loaded.
StartOutcome Form1::start() {
  apply_screen_frame(*this);
  load_startup_settings(ctx_);
  data::ensure_parameter_file(ctx_);
  if (!settings_can_be_kept(ctx_)) {
    // The figures still show; the user is told that nothing is remembered.
    if (auto* footer = findChild<QLabel*>(QStringLiteral("footer"))) {
      // This replaces the whole footer line, date included, with the notice and the folder.
      footer->setText(kSettingsNotKept.arg(from_utf8(ctx_.folder())));
      QPalette palette = footer->palette();
      palette.setColor(QPalette::WindowText, kNoticeColour);
      footer->setPalette(palette);
    }
  }
  const std::string command = data::read_start_command(ctx_);
  const auto screen = start_screen_of(command);
  // A command for an unknown screen, or a factory that returns nothing, falls through to the menu.
  if (screen && open_screen(*screen)) {
    // Ends the program without the menu ever being shown; main returns right away on kEnded.
    end_program();
    return StartOutcome::kEnded;
  }
  return StartOutcome::kMenu;
}

// The screen is made with this window as its parent and is owned by the unique_ptr, so it is
// destroyed when this call returns after run_modal.
bool Form1::open_screen(std::string_view name) {
  std::unique_ptr<QWidget> screen = openers_.make(name, ctx_, this);
  if (!screen) return false;
  run_modal(*screen);
  return true;
}

void Form1::end_program() {
  // File slots are closed first, before the flag is set and the window closes.
  ctx_.file_slots().close_all();
  // Must be set before close(), or closeEvent would ignore the request.
  ended_ = true;
  close();
  emit program_ended();
}

// Any close that does not come through end_program, such as one from the window manager, is
// ignored, and the menu stays open.
void Form1::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace mdc::app
