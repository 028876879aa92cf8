// screen-snapshot <data folder> <yyyy-mm-dd hh:mm:ss> <output folder>
//                 [--period <dd-mm-yyyy> <dd-mm-yyyy>] [--reports]
//
// Opens the main menu, every registered screen and the windows the screens
// open themselves (app/screens.h) over a data folder, with the clock set to
// the given time, on the offscreen platform, and writes per window a PNG and
// the cells of its grids as tab-separated text, then its labels and text
// boxes that show figures or dates. Screens are shown without modal loops; a
// modal window that a screen opens on its own is closed, so that the tool
// never waits for a user. With --period, every screen that takes a period
// (it offers apply_period) shows that period, as if chosen in the chooser.
// With --reports, beside the PNG and the cells of each screen whose grids
// offer the grid actions, its workbook (.xlsx) and its report (.pdf), as the
// context menu writes them.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "data/context.h"
#include "data/dates.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "platform/qt/start_environment.h"
#include "ui/frame.h"
#include "ui/grid_actions.h"
#include "app/form1.h"
#include "app/screens.h"
#include "app/start_up.h"

namespace {

using mdc::platform::LocalDateTime;

constexpr char kUsage[] =
    "usage: screen-snapshot <data folder> <yyyy-mm-dd hh:mm:ss> <output folder>"
    " [--period <dd-mm-yyyy> <dd-mm-yyyy>] [--reports]\n";
constexpr int kPlainArgs = 4;
constexpr char kPeriodOption[] = "--period";
constexpr char kReportsOption[] = "--reports";
// The operation of a screen that takes a chosen period.
constexpr char kApplyPeriod[] = "apply_period";
constexpr int kUsageExit = 2;
constexpr int kFolderExit = 3;
constexpr int kWriteExit = 4;
// Time given to a screen to load and paint before it is taken.
constexpr int kSettleMs = 400;
// How often a modal window opened by a screen is looked for.
constexpr int kModalWatchMs = 50;
constexpr char kMenuName[] = "Form1";

std::optional<LocalDateTime> parse_time(const char* text) {
  LocalDateTime t;
  char end = 0;
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                  &t.hour, &t.minute, &t.second, &end) != 6) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(t.year),
                                         std::chrono::month(t.month),
                                         std::chrono::day(t.day)};
  if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
      t.minute < 0 || t.second < 0) {
    return std::nullopt;
  }
  return t;
}

void settle() {
  QEventLoop loop;
  QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
  loop.exec();
}

// Closes any modal window that is not one of ours.
void close_stray_modal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  } else {
    modal->close();
  }
}

// The name of a control, with its index when it is a member of a control
// array: "g3(0)".
QString control_name(const QObject& control) {
  const QVariant index = control.property(mdc::ui::kIndexProperty);
  if (!index.isValid()) return control.objectName();
  return control.objectName() + QStringLiteral("(%1)").arg(index.toInt());
}

// A text that shows a figure, a time or a date: digits with separators,
// signs and blanks only.
bool shows_figure(const QString& text) {
  static const QRegularExpression kFigure(
      QStringLiteral("^[\\s0-9.,:/%+\\-\u20AC]*[0-9][\\s0-9.,:/%+\\-\u20AC]*$"));
  return kFigure.match(text).hasMatch();
}

// The named labels and text boxes of a window that show figures or dates.
std::vector<std::pair<QString, QString>> figure_labels(QWidget& window) {
  std::vector<std::pair<QString, QString>> labels;
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->objectName().isEmpty()) continue;
    QString text;
    if (const auto* label = qobject_cast<QLabel*>(child)) {
      text = label->text();
    } else if (const auto* box = qobject_cast<QLineEdit*>(child)) {
      text = box->text();
    } else {
      continue;
    }
    if (shows_figure(text)) labels.emplace_back(control_name(*child), text);
  }
  return labels;
}

QString cell_text(QString text) {
  return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
      .replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The grids of a window, each under a "[name]" line, one row a line, cells
// separated by tabs; then, under "[labels]", its labels and text boxes that
// show figures or dates, as name, tab, text. False when it could not be
// written.
bool write_grids(QWidget& window, const QString& path) {
  const auto grids = window.findChildren<mdc::platform::Grid*>();
  const auto labels = figure_labels(window);
  if (grids.isEmpty() && labels.empty()) return true;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&file);
  out.setEncoding(QStringConverter::Utf8);
  bool first = true;
  for (const mdc::platform::Grid* grid : grids) {
    if (!first) out << "\n";
    first = false;
    out << "[" << control_name(*grid) << "]\n";
    for (int r = 0; r < grid->rows(); ++r) {
      for (int c = 0; c < grid->cols(); ++c) {
        if (c > 0) out << "\t";
        out << cell_text(grid->text_matrix(r, c));
      }
      out << "\n";
    }
  }
  if (!labels.empty()) {
    if (!first) out << "\n";
    out << "[labels]\n";
    for (const auto& [name, text] : labels) {
      out << name << "\t" << cell_text(text) << "\n";
    }
  }
  return out.status() == QTextStream::Ok && file.flush();
}

bool write_bytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  const bool saved = !bytes.empty() &&
                     file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                     file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                         static_cast<qint64>(bytes.size()) &&
                     file.flush();
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
  return saved;
}

// The workbook and the report of a window whose grids offer the grid actions.
bool write_reports(QWidget& window, const QDir& out, const QString& name) {
  const auto* actions = window.findChild<mdc::ui::GridActions*>();
  if (!actions) return true;
  return write_bytes(out.filePath(name + QStringLiteral(".xlsx")), actions->workbook()) &
         write_bytes(out.filePath(name + QStringLiteral(".pdf")), actions->pdf());
}

bool take(QWidget& window, const QDir& out, const QString& name, bool reports) {
  window.show();
  settle();
  const QString png = out.filePath(name + QStringLiteral(".png"));
  bool saved = window.grab().save(png, "PNG") &&
               write_grids(window, out.filePath(name + QStringLiteral(".tsv")));
  std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "FAILED", qPrintable(png),
              window.width(), window.height());
  if (reports) saved &= write_reports(window, out, name);
  return saved;
}

// Shows the period on a screen that takes one; others are left as they are.
void apply_period(QWidget& screen, const QString& period) {
  if (screen.metaObject()->indexOfMethod("apply_period(QString)") < 0) return;
  QMetaObject::invokeMethod(&screen, kApplyPeriod, Qt::DirectConnection,
                            Q_ARG(QString, period));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < kPlainArgs) {
    std::fputs(kUsage, stderr);
    return kUsageExit;
  }
  bool with_period = false;
  bool reports = false;
  const char* first_day = nullptr;
  const char* last_day = nullptr;
  for (int i = kPlainArgs; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == kPeriodOption && !with_period && i + 2 < argc) {
      with_period = true;
      first_day = argv[i + 1];
      last_day = argv[i + 2];
      i += 2;
    } else if (option == kReportsOption && !reports) {
      reports = true;
    } else {
      std::fputs(kUsage, stderr);
      return kUsageExit;
    }
  }
  const std::optional<LocalDateTime> now = parse_time(argv[2]);
  if (!now || (with_period && (!mdc::data::date_is_valid(first_day) ||
                               !mdc::data::date_is_valid(last_day)))) {
    std::fputs(kUsage, stderr);
    return kUsageExit;
  }
  const QString period =
      with_period ? QString::fromLatin1(first_day) + QString::fromLatin1(last_day)
                  : QString();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  mdc::platform::prepare_runtime_folder();
  mdc::platform::quiet_platform_plugin_notices();
  QApplication app(argc, argv);

  const QDir data(QString::fromLocal8Bit(argv[1]));
  // A relative output folder is taken from where the tool was started, not
  // from the data folder it moves into.
  QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[3])));
  if (!data.exists() || !QDir::setCurrent(data.absolutePath())) {
    std::fprintf(stderr, "screen-snapshot: no data folder %s\n", argv[1]);
    return kFolderExit;
  }
  if (!out.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "screen-snapshot: cannot make %s\n", argv[3]);
    return kWriteExit;
  }
  out.setPath(out.absolutePath());

  mdc::platform::FakeEnv env(*now);
  // The day indexes kept where the monitor keeps them, so that a second
  // snapshot of the same shop starts from them as the monitor would.
  env.set_special_folder(
      mdc::platform::kLocalAppDataFolder,
      mdc::platform::system_env().special_folder(mdc::platform::kLocalAppDataFolder));
  mdc::data::Context ctx(env, data.absolutePath().toStdString(), ',');
  mdc::app::load_startup_settings(ctx);

  QTimer modal_watch;
  QObject::connect(&modal_watch, &QTimer::timeout, &close_stray_modal);
  modal_watch.start(kModalWatchMs);

  const mdc::app::ScreenOpeners screens = mdc::app::standard_screens();
  bool all_saved = true;
  mdc::app::Form1 menu(ctx, screens);
  mdc::ui::apply_screen_frame(menu);
  all_saved &= take(menu, out, QString::fromLatin1(kMenuName), reports);

  const mdc::app::ScreenOpeners previews = mdc::app::preview_windows();
  for (const mdc::app::ScreenOpeners* windows : {&screens, &previews}) {
    for (const std::string& name : windows->names()) {
      std::unique_ptr<QWidget> screen = windows->make(name, ctx, &menu);
      if (!screen) continue;
      if (!screen->isWindow()) screen->setWindowFlag(Qt::Window);
      if (with_period) apply_period(*screen, period);
      all_saved &= take(*screen, out, QString::fromStdString(name), reports);
      screen->close();
    }
  }
  ctx.file_slots().close_all();
  return all_saved ? 0 : kWriteExit;
}
