/*
 * Builds and runs the modal window where a monitor's table export is set up: the target file, the
 * field separator, the delimiter and whether a header line is written. The constructor lays out
 * the controls. load_choices then reads the options stored under the settings key, and the folder
 * stored under that key plus a suffix, and proposes a path made of that folder and the proposed
 * name. Validating, by its button or by Enter, puts the path and options into choice_, stores them
 * back and accepts. Cancelling, by its button or by Escape, clears choice_. ask_export_settings
 * runs the window and returns choice_.
 */
#include "monitors/export_settings.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "data/keyed_values.h"
#include "platform/core/special_folders.h"
#include "platform/qt/screen_units.h"
#include "ui/focus_order.h"
#include "ui/buttons.h"
#include "ui/frame.h"
#include "ui/theme.h"
#include "ui/ui_text.h"

namespace mdc::monitors {
namespace {

using ui::place_twips;

// The window and its controls, in twips.
namespace design {
constexpr int kWidth = 9930;
constexpr int kHeight = 6825;
constexpr int kMargin = 480;
constexpr int kTitleTop = 300, kTitleHeight = 450;
constexpr int kCaptionWidth = 1500;
constexpr int kChoiceLeft = 2040;
constexpr int kChoiceHeight = 690;
constexpr int kFileTop = 1000;
constexpr int kText1Width = 5520;
constexpr int kFileButtonLeft = 7680, kFileButtonWidth = 1770;
constexpr int kSeparatorTop = 1900;
// Each separator button starts kSeparatorStep further right, which leaves 60 twips between buttons
// 1290 wide; the fourth ends at 2040 + 3 × 1350 + 1290 = 7380.
constexpr int kSeparatorWidth = 1290, kSeparatorStep = 1350;
constexpr int kDelimiterTop = 2800;
// The same 60-twip gap: the second delimiter button ends at 2040 + 2010 + 1950 = 6000.
constexpr int kDelimiterWidth = 1950, kDelimiterStep = 2010;
constexpr int kHeaderTop = 3700;
constexpr int kHeaderWidth = 3960;
constexpr int kButtonTop = 5250;
constexpr int kCancelLeft = 6900, kValidateLeft = 8040;
constexpr double kTitlePoints = 14;
constexpr double kPoints = 12;
constexpr std::int32_t kText1Colour = platform::rgb(255, 255, 192);
constexpr std::int32_t kChosenBack = platform::rgb(255, 224, 192);
constexpr std::int32_t kChosenBorder = platform::rgb(255, 128, 0);
constexpr int kChosenBorderPixels = 3;
}  // namespace design

// These slot numbers must match those passed to add_slot in build_controls, where the bar's
// clicked signal is dispatched on them.
constexpr int kCancelSlot = 0, kValidateSlot = 1;
constexpr const char* kCancelButton = "000:129:Annuler";
constexpr const char* kValidateButton = "001:124:Valider";
constexpr const char* kCaption = "Exportation du tableau";

// One caption per entry of kSeparators, in the same order, because a button's id indexes both
// tables; the static_assert stops the build when their lengths differ.
constexpr const char* kSeparatorCaptions[] = {";", ",", "Tab", "|"};
static_assert(std::size(kSeparatorCaptions) == std::size(kSeparators));
// Index 0 stands for no delimiter, which options() turns into an empty delimiter string.
constexpr char kDelimiters[] = {kNoDelimiter, kQuoteDelimiter};
constexpr const char* kDelimiterCaptions[] = {"Aucun", "Guillemets \""};

// What is stored under the settings key: "EXP; 1" by default.
constexpr char kDefaultSeparator = ';';
// Applies only when nothing at all is stored under the key; otherwise the parsed header flag is
// taken as it is.
constexpr bool kDefaultHeader = true;

QFont arial(double points, QFont::Weight weight = QFont::Normal) {
  return ui::design_font(QStringLiteral("Arial"), points, weight);
}

// Each caption sits at the left margin and is as tall as the row of choices it names, so its
// vertically centred text lines up with the buttons.
QLabel* make_caption(QWidget* parent, const char* name, const QString& text,
                     int top) {
  auto* label = ui::make_label(parent, name, text, arial(design::kPoints),
                                 Qt::AlignLeft | Qt::AlignVCenter);
  place_twips(*label, design::kMargin, top, design::kCaptionWidth,
              design::kChoiceHeight);
  return label;
}

// The last folder is kept under its own key, the settings key followed by kFolderKeySuffix, so it
// is read and written apart from the options text.
std::string folder_key(std::string_view settings_key) {
  return std::string(settings_key) + std::string(kFolderKeySuffix);
}

// Returns the position of c among the first `count` characters, or `fallback` when it is absent,
// so that a stored value no longer offered still checks a button.
int index_of(const char* choices, std::size_t count, char c, int fallback) {
  for (std::size_t i = 0; i < count; ++i) {
    if (choices[i] == c) return static_cast<int>(i);
  }
  return fallback;
}

}  // namespace

// chooser_ opens the save dialog at the current path, with text files as the first filter;
// choose_file calls it only when it is set.
ExportSettingsDialog::ExportSettingsDialog(data::Context& ctx,
                                           std::string settings_key,
                                           std::string proposed_name,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      ctx_(ctx),
      settings_key_(std::move(settings_key)),
      proposed_name_(std::move(proposed_name)),
      chooser_([](QWidget* owner, const QString& start) {
        return QFileDialog::getSaveFileName(
            owner, QString::fromUtf8(kCaption), start,
            QStringLiteral("Fichiers texte (*.txt);;Tous les fichiers (*)"));
      }) {
  setObjectName(QStringLiteral("export_settings"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setFixedSize(ui::twips_to_pixels(design::kWidth),
               ui::twips_to_pixels(design::kHeight));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  build_controls();
  ui::draw_rounded_border(*this);
  ui::centre_dialog(*this);
  ui::apply_colour_theme(*this, ctx_);
  ui::add_program_button(*this, QString::fromUtf8(kCancelButton));
  ui::add_program_button(*this, QString::fromUtf8(kValidateButton));
  // load_choices checks buttons in the groups that build_controls created, so it must follow it;
  // the tab order is set afterwards, so every placed control is covered.
  load_choices();
  ui::order_tab_by_position(*this);
  // The window sees Enter and Escape before its controls.
  installEventFilter(this);
  // Key presses go to the focused widget first, so each child needs the filter as well; only the
  // children existing at this point get it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Every choice is a checkable button named from `name` and `index`; a caller that needs a plain
// push button turns checkable off afterwards.
QPushButton* ExportSettingsDialog::make_choice(const char* name, int index,
                                               const QString& caption, int left,
                                               int top, int width) {
  auto* button = new QPushButton(caption, this);
  ui::set_control_name(*button, QString::fromLatin1(name), index);
  button->setFont(arial(design::kPoints, QFont::Bold));
  button->setCheckable(true);
  // Tab reaches every choice; Space takes it; the focused one is framed.
  button->setFocusPolicy(Qt::StrongFocus);
  // Enter is the window's (it validates), never a choice's.
  button->setAutoDefault(false);
  // The chosen button of each row stands out as the grids' fixed cells do.
  button->setStyleSheet(
      QStringLiteral("QPushButton:checked { background: %1; border: %2px solid "
                     "%3; border-radius: 4px; }"
                     "QPushButton:focus { outline: none; border: 2px dotted #1F4E8C;"
                     " border-radius: 4px; }")
          .arg(platform::windows_colour(design::kChosenBack).name())
          .arg(design::kChosenBorderPixels)
          .arg(platform::windows_colour(design::kChosenBorder).name()));
  place_twips(*button, left, top, width, design::kChoiceHeight);
  return button;
}

void ExportSettingsDialog::build_controls() {
  auto* title = new QLabel(QString::fromUtf8(kCaption), this);
  title->setObjectName(QStringLiteral("Label1"));
  title->setFont(arial(design::kTitlePoints, QFont::Bold));
  title->setAlignment(Qt::AlignCenter);
  // The title spans the window less both margins: 9930 − 2 × 480 = 8970 twips.
  place_twips(*title, design::kMargin, design::kTitleTop,
              design::kWidth - 2 * design::kMargin, design::kTitleHeight);

  make_caption(this, "Label2", QStringLiteral("Fichier"), design::kFileTop);
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  // The path changes only through set_target_path, called by load_choices and by the file chooser.
  text1_->setReadOnly(true);
  text1_->setFont(arial(design::kPoints));
  QPalette box = text1_->palette();
  box.setColor(QPalette::Base, platform::windows_colour(design::kText1Colour));
  text1_->setPalette(box);
  place_twips(*text1_, design::kChoiceLeft, design::kFileTop, design::kText1Width,
              design::kChoiceHeight);
  auto* file = make_choice("bt_fichier", 0, QStringLiteral("Fichier..."),
                           design::kFileButtonLeft, design::kFileTop,
                           design::kFileButtonWidth);
  // The file button opens a chooser and holds no state, so it is made non-checkable again.
  file->setCheckable(false);
  connect(file, &QPushButton::clicked, this, &ExportSettingsDialog::choose_file);

  make_caption(this, "Label3", QString::fromUtf8("Séparateur"),
               design::kSeparatorTop);
  // The group makes the separator buttons exclusive; each button's id is its index in kSeparators,
  // which options() reads back through checkedId.
  separators_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(std::size(kSeparators)); ++i) {
    separators_->addButton(
        make_choice("bt_separateur", i, QString::fromUtf8(kSeparatorCaptions[i]),
                    design::kChoiceLeft + i * design::kSeparatorStep,
                    design::kSeparatorTop, design::kSeparatorWidth),
        i);
  }
  make_caption(this, "Label4", QString::fromUtf8("Délimiteur"),
               design::kDelimiterTop);
  delimiters_ = new QButtonGroup(this);
  // The ids index kDelimiters in the same way.
  for (int i = 0; i < static_cast<int>(std::size(kDelimiters)); ++i) {
    delimiters_->addButton(
        make_choice("bt_delimiteur", i, QString::fromUtf8(kDelimiterCaptions[i]),
                    design::kChoiceLeft + i * design::kDelimiterStep,
                    design::kDelimiterTop, design::kDelimiterWidth),
        i);
  }
  make_caption(this, "Label5", QString::fromUtf8("En-tête"), design::kHeaderTop);
  // A lone checkable button outside any group, so each click toggles the header on or off.
  header_ = make_choice("bt_entete", 0, QString::fromUtf8("Ligne d'en-tête"),
                        design::kChoiceLeft, design::kHeaderTop,
                        design::kHeaderWidth);

  auto* bar = new ui::ButtonBar(*this);
  bar->add_slot(kCancelSlot, design::kCancelLeft, design::kButtonTop);
  bar->add_slot(kValidateSlot, design::kValidateLeft, design::kButtonTop);
  // Only the two slots added above are handled; any other slot number does nothing.
  connect(bar, &ui::ButtonBar::clicked, this, [this](int slot) {
    if (slot == kCancelSlot) reject();
    if (slot == kValidateSlot) validate();
  });
}

void ExportSettingsDialog::load_choices() {
  const std::string text = data::keyed_value_get(ctx_, settings_key_);
  const ExportOptions stored = parse_export_options(text);
  // When stored.separator is not in kSeparators, the inner index_of supplies the position of
  // kDefaultSeparator instead, or 0 if even that were missing from the table.
  separators_->button(index_of(kSeparators, std::size(kSeparators),
                               stored.separator,
                               index_of(kSeparators, std::size(kSeparators),
                                        kDefaultSeparator, 0)))
      ->setChecked(true);
  // Only the first character of a stored delimiter counts; an empty one means none, and a
  // character not in kDelimiters also falls back to index 0, none.
  const char delimiter =
      stored.delimiter.empty() ? kNoDelimiter : stored.delimiter.front();
  delimiters_->button(index_of(kDelimiters, std::size(kDelimiters), delimiter, 0))
      ->setChecked(true);
  // An empty settings text means nothing was ever stored, so the default applies rather than
  // whatever parsing an empty text yields.
  header_->setChecked(text.empty() ? kDefaultHeader : stored.header);

  // The last folder when it is still there, else the desktop, else the data
  // folder.
  QString folder = ui::from_cp1252(
      data::keyed_value_get(ctx_, folder_key(settings_key_)));
  // The stored folder is in code page 1252: it is turned into a QString, then into the local file
  // name encoding, before is_folder checks that it still exists.
  if (folder.isEmpty() || !ctx_.env().is_folder(QFile::encodeName(folder).toStdString())) {
    folder = QFile::decodeName(QByteArray::fromStdString(
        platform::dossier_special(ctx_.env(), platform::kDesktopFolder)));
  }
  // The data folder is the last resort, for when the desktop folder cannot be found either.
  if (folder.isEmpty()) folder = QFile::decodeName(QByteArray::fromStdString(ctx_.folder()));
  // The proposed name, also in code page 1252, follows a '/': folder C:/x and name t.txt give
  // C:/x/t.txt.
  set_target_path(folder + QLatin1Char('/') + ui::from_cp1252(proposed_name_));
}

QString ExportSettingsDialog::target_path() const { return text1_->text(); }

void ExportSettingsDialog::set_target_path(const QString& path) {
  text1_->setText(path);
  // The cursor goes to the end, so the file name rather than the start of a long folder stays in
  // view.
  text1_->setCursorPosition(static_cast<int>(path.size()));
}

ExportOptions ExportSettingsDialog::options() const {
  // checkedId is -1 when no button is checked; clamping to 0 keeps the index inside the tables,
  // which means the first separator and no delimiter.
  const int separator = std::max(0, separators_->checkedId());
  const int delimiter = std::max(0, delimiters_->checkedId());
  ExportOptions options;
  options.separator = kSeparators[separator];
  // With no delimiter, options.delimiter stays empty, the same form that load_choices reads as
  // none.
  if (kDelimiters[delimiter] != kNoDelimiter) {
    options.delimiter = std::string(1, kDelimiters[delimiter]);
  }
  options.header = header_->isChecked();
  return options;
}

void ExportSettingsDialog::choose_file() {
  const QString chosen = chooser_ ? chooser_(this, target_path()) : QString();
  // A blank or empty result, as a cancelled chooser returns, leaves the current path unchanged.
  if (!chosen.trimmed().isEmpty()) set_target_path(chosen);
}

void ExportSettingsDialog::validate() {
  // choice_ is filled before anything is stored, and it is what ask_export_settings returns after
  // exec.
  choice_ = {target_path(), options()};
  // Remembering the choices only spares the next export their picking: when
  // the keyed value file cannot keep them, this export goes on with them.
  static_cast<void>(data::keyed_value_set(
      ctx_, settings_key_, export_options_text(choice_.options)));
  // A folder is remembered only when the keyed value file can hold it
  // whole: in the code page and within the value's width.
  const QString folder = QFileInfo(choice_.target_path).absolutePath();
  const std::string stored = ui::to_cp1252(folder);
  // A folder holding a character outside the code page comes back different from to_cp1252 and
  // from_cp1252, so the comparison catches it; when the folder is not stored, the value kept
  // before stays.
  if (ui::from_cp1252(stored) == folder &&
      stored.size() <= data::keyed_value::value.width) {
    // As the choices above: a folder not remembered is offered no more.
    static_cast<void>(
        data::keyed_value_set(ctx_, folder_key(settings_key_), stored));
  }
  accept();
}

void ExportSettingsDialog::reject() {
  // Both the Cancel slot and Escape end here, so either one leaves a default ExportChoice.
  choice_ = {};
  QDialog::reject();
}

bool ExportSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<const QKeyEvent&>(*event).key();
    // Enter validates from any control, even the file button or the read-only path box, and Escape
    // cancels. Returning true consumes the key, so neither the control nor QDialog's own key
    // handling acts on it a second time.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      validate();
      return true;
    }
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

ExportChoice ask_export_settings(data::Context& ctx, QWidget* parent,
                                 std::string_view settings_key,
                                 std::string_view proposed_name) {
  ExportSettingsDialog dialog(ctx, std::string(settings_key),
                              std::string(proposed_name), parent);
  // The result of exec is not used; choice() alone tells what was picked.
  dialog.exec();
  return dialog.choice();
}

}  // namespace mdc::monitors
