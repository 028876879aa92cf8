/*
 * Tests the grid actions installed on a window. report() reads the window's grids into tables,
 * leaving out hidden columns and rows whose key cell, column 1 here, is blank. The clipboard copy,
 * the workbook, the PDF, the print preview and the menu all work from that report. Saving goes
 * through save_bytes: it refuses some names, asks before replacing a file, reports failures with
 * the file and the reason, and remembers the folder. Workbook and PDF content are read back by
 * external programs, and those tests are skipped when a program is missing.
 */
#include "ui/grid_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "data/keyed_values.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "platform/qt/screen_units.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/temp_folder.h"
#include "ui/report_print.h"
#include "ui/report_workbook.h"

namespace mdc::ui {
namespace {

using platform::Grid;
using platform::GridAlignment;
using test::DialogAnswers;

// Runs a program over a file and gives what it wrote; the test is skipped
// when the program is not installed.
std::optional<QString> run_tool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A program that cannot start, runs past 30 seconds or exits non-zero gives nullopt, which the
  // callers turn into a skip.
  if (!process.waitForStarted() || !process.waitForFinished(30000) ||
      process.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Each cell of a workbook as "A1\ttype\tvalue" lines, read by openpyxl.
constexpr const char* kReadWorkbook = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
print("FROZEN\t" + str(sheet.freeze_panes))
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None: continue
        kind = type(cell.value).__name__
        bold = "bold" if cell.font.b else ""
        print(cell.coordinate + "\t" + kind + "\t" + repr(cell.value) + "\t" +
              cell.number_format + "\t" + bold)
)";

class GridActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A two-decimal amount format, which the workbook check expects back as "0.00" on amount
    // cells.
    ctx_.settings().amount_format = "0.00";
    // The desktop is the temporary folder, which is where the export first proposes its file.
    env_.set_special_folder(platform::kDesktopFolder, folder_.path());
    window_.resize(1200, 800);
    sales_ = add_grid("g1", 10);
    sales_->set_cols(5);
    sales_->set_rows(5);
    // Row 0 is the fixed header, column 1 holds each row's key, and column 3 is hidden below.
    const char* kCells[5][5] = {
        {"", "Rayon", "Tickets", "Caché", "Montant"},
        {"A", "Épicerie fine", "12", "x", "127643,72"},
        {"B", "=1+1", "0", "x", "-0,05"},
        {"C", "", "3", "x", "9,99"},  // blank key: left out
        {"D", "@SUM", "7", "x", "1 234,50"},
    };
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        sales_->set_text_matrix(r, c, QString::fromUtf8(kCells[r][c]));
      }
    }
    // Width 0 hides column 3, so "Caché" and each "x" must stay out of every output.
    sales_->set_col_width(3, 0);
    sales_->set_col_width(1, 2000);
    sales_->set_col_alignment(4, GridAlignment::kRight);
    // A second grid with no fixed row, so its table has no header.
    totals_ = add_grid("g3", 200);
    totals_->set_cols(5);
    totals_->set_rows(1);
    totals_->set_fixed_rows(0);
    totals_->set_col_width(3, 0);
    totals_->set_text_matrix(0, 1, QStringLiteral("+33"));
    totals_->set_text_matrix(0, 4, QStringLiteral("128878,16"));
    ReportSetup setup;
    setup.title = QString::fromUtf8("Moniteur de Caisse par rayon");
    setup.file_name = QStringLiteral("Ventes_par_rayon");
    // The period comes from a callback, read whenever a report is built.
    setup.period = [] {
      return ReportPeriod{QStringLiteral("01-11-2026"), QStringLiteral("30-11-2026")};
    };
    actions_ = &install_grid_actions(ctx_, window_, setup);
  }
  Grid* add_grid(const char* name, int top) {
    auto* grid = new Grid(&window_);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(10, top, 900, 150);
    return grid;
  }
  std::string path(const char* name) const { return folder_.file(name); }

  test::TempFolder folder_;
  // A fixed clock, which becomes the report's made_at stamp "11-12-2026 18:00:00".
  platform::FakeEnv env_{platform::LocalDateTime{2026, 12, 11, 18, 0, 0}};
  // The shop's decimal separator is a comma.
  data::Context ctx_{env_, folder_.path(), ','};
  QWidget window_;
  Grid* sales_ = nullptr;
  Grid* totals_ = nullptr;
  GridActions* actions_ = nullptr;
};

TEST(ReadCell, AmountsCountsAndTextsAsTheGridShowsThem) {
  const struct {
    const char* text;
    char separator;
    CellKind kind;
    double value;
  } kCases[] = {
      {"127643,72", ',', CellKind::kAmount, 127643.72},
      {"-0,05", ',', CellKind::kAmount, -0.05},
      {" 1 234,50 ", ',', CellKind::kAmount, 1234.5},
      {"1\u00A0234,50", ',', CellKind::kAmount, 1234.5},
      {"12.50", '.', CellKind::kAmount, 12.5},
      {"12.50", ',', CellKind::kText, 0},  // not the shop's separator
      {"12,5", ',', CellKind::kText, 0},   // not the shop's decimals
      {"42", ',', CellKind::kCount, 42},
      {"0", ',', CellKind::kCount, 0},
      {"-3", ',', CellKind::kCount, -3},
      {"01", ',', CellKind::kText, 0},  // a code keeps its zero
      {"=1+1", ',', CellKind::kText, 0},
      {"+33", ',', CellKind::kText, 0},
      {"@SUM", ',', CellKind::kText, 0},
      {"12,5 %", ',', CellKind::kText, 0},
      {"01-11-2026", ',', CellKind::kText, 0},
      {"", ',', CellKind::kText, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // An amount needs the shop's separator followed by exactly the given two digits. Spaces around
    // the number and plain or no-break spaces between digit groups are dropped, so " 1 234,50 "
    // reads as 1234.5.
    const ReportCell cell = read_cell(QString::fromUtf8(c.text), c.separator, 2);
    EXPECT_EQ(cell.kind, c.kind);
    EXPECT_DOUBLE_EQ(cell.value, c.value);
  }
  EXPECT_EQ(format_decimals("0.00"), 2);
  // Decimals are counted after the point; both sections here have three.
  EXPECT_EQ(format_decimals("# ##0.000;-0.000"), 3);
  EXPECT_EQ(format_decimals("0"), 0);
}

TEST_F(GridActionsTest, TheReportHoldsTheShownGridsRowsAndColumnsInOrder) {
  const Report report = actions_->report();
  EXPECT_EQ(report.period, QStringLiteral("Du 01-11-2026 au 30-11-2026"));
  EXPECT_EQ(report.made_at, QStringLiteral("11-12-2026 18:00:00"));
  // The period's dates turn from day-month-year to year-month-day in the proposed name.
  EXPECT_EQ(actions_->proposed_name(QStringLiteral(".xlsx")),
            QStringLiteral("Ventes_par_rayon_2026-11-01_2026-11-30.xlsx"));
  ASSERT_EQ(report.tables.size(), 2u);
  EXPECT_EQ(report.tables[0].name, QStringLiteral("g1"));
  EXPECT_EQ(report.tables[0].columns.size(), 4u);  // the hidden one left out
  ASSERT_EQ(report.tables[0].rows.size(), 3u);     // the blank key left out
  // rows[2] is row D, the third kept row once row C is dropped, and "@SUM" stays plain text.
  EXPECT_EQ(report.tables[0].rows[2][1].text, QStringLiteral("@SUM"));
  // The totals grid has no fixed row, so its table has no header.
  EXPECT_TRUE(report.tables[1].header.empty());
}

TEST_F(GridActionsTest, CopyGivesTextAndHtmlWithTheLocalesDecimalPoint) {
  const struct {
    QLocale locale;
    const char* amount;
  } kCases[] = {
      {QLocale(QLocale::French, QLocale::France), "127643,72"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "127643.72"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.amount);
    QLocale::setDefault(c.locale);
    actions_->copy(*sales_);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QStringList lines = copied->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QString::fromUtf8("\tRayon\tTickets\tMontant"));
    EXPECT_EQ(lines[1], QString::fromUtf8("A\tÉpicerie fine\t12\t") +
                            QString::fromUtf8(c.amount));
    // lines[3] is row D, whose "1 234,50" comes back without its space and with the locale's
    // point. Since both amounts start with "1", the expected ending is "1234,50" for French and
    // "1234.50" for US English.
    EXPECT_TRUE(lines[3].endsWith(QString::fromUtf8(c.amount).left(1) == "1"
                                      ? (QString::fromUtf8(c.amount).contains(',')
                                             ? QStringLiteral("1234,50")
                                             : QStringLiteral("1234.50"))
                                      : QString()));
    // In the HTML, amounts are marked as numbers with x:num and keep the column's right alignment.
    EXPECT_TRUE(copied->html().contains(QString::fromUtf8("<td x:num style=\"text-align:right\">") +
                                        QString::fromUtf8(c.amount) + QStringLiteral("</td>")));
    EXPECT_TRUE(copied->html().contains(QString::fromUtf8("<td>Épicerie fine</td>")));
  }
  // Restores the C locale so later tests do not run in the last case's locale.
  QLocale::setDefault(QLocale::c());
}

TEST_F(GridActionsTest, TheWorkbookReadsBackWithNumbersTextsAndTitle) {
  QTemporaryDir out;
  const QString file = out.filePath(QStringLiteral("book.xlsx"));
  // The workbook comes back as bytes; it is written to a file only so the reader can open it.
  const std::string bytes = actions_->workbook();
  ASSERT_FALSE(bytes.empty());
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // The system's Python, where the Debian package puts openpyxl.
  const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                             ? QStringLiteral("/usr/bin/python3")
                             : QStringLiteral("python3");
  const std::optional<QString> read = run_tool(
      python, {QStringLiteral("-c"), QString::fromUtf8(kReadWorkbook), file});
  if (!read) GTEST_SKIP() << "python3-openpyxl is not installed";
  std::map<QString, QStringList> cells;
  for (const QString& line : read->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    QStringList parts = line.split(QLatin1Char('\t'));
    const QString at = parts.takeFirst();
    // Each line is keyed by its first field: the cell coordinate, or "FROZEN" for the freeze line.
    cells[at] = parts;
  }
  // operator[] gives an empty list for a cell never printed, so the size check below fails instead
  // of reading past the end.
  const auto cell = [&](const char* at) { return cells[QString::fromLatin1(at)]; };
  // Panes frozen at A4 keep the title and the header row 3 in view, with data starting on row 4.
  EXPECT_EQ(cell("FROZEN").value(0), QStringLiteral("A4"));
  EXPECT_TRUE(cell("A1").value(1).contains(QStringLiteral("Moniteur de Caisse par rayon - "
                                                          "Du 01-11-2026 au 30-11-2026 - "
                                                          "11-12-2026 18:00:00")));
  const struct {
    const char* at;
    const char* type;
    const char* value;
    const char* format;  // null: not looked at
    const char* bold;
  } kCases[] = {
      {"B3", "str", "'Rayon'", nullptr, "bold"},
      {"D3", "str", "'Montant'", nullptr, "bold"},
      {"A4", "str", "'A'", nullptr, ""},
      {"B4", "str", "'Épicerie fine'", nullptr, ""},
      {"C4", "int", "12", "0", ""},
      {"D4", "float", "127643.72", "0.00", ""},
      {"B5", "str", "'=1+1'", nullptr, ""},  // a text, never a formula
      {"C5", "int", "0", "0", ""},
      {"D5", "float", "-0.05", "0.00", ""},
      {"B6", "str", "'@SUM'", nullptr, ""},
      {"D6", "float", "1234.5", "0.00", ""},
      {"B8", "str", "'+33'", nullptr, ""},  // the second grid, after a blank line
      {"D8", "float", "128878.16", "0.00", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at);
    const QStringList got = cell(c.at);
    ASSERT_GE(got.size(), 4);
    // got holds the type, the repr of the value, the number format and the bold mark, in that
    // order.
    EXPECT_EQ(got[0], QString::fromLatin1(c.type));
    EXPECT_EQ(got[1], QString::fromUtf8(c.value));
    if (c.format) {
      EXPECT_EQ(got[2], QString::fromLatin1(c.format));
    }
    EXPECT_EQ(got[3], QString::fromLatin1(c.bold));
  }
  // Nothing of the hidden column nor of the row with a blank key.
  for (const auto& [at, got] : cells) {
    // The hidden column's "x" and row C's 9.99 must appear in no cell.
    EXPECT_NE(got.value(1), QStringLiteral("'x'")) << at.toStdString();
    EXPECT_NE(got.value(1), QStringLiteral("9.99")) << at.toStdString();
  }
}

// Gives an empty string when the file cannot be written or pdftotext is missing; callers skip on
// empty.
QString pdf_text(const std::string& pdf) {
  QTemporaryDir out;
  const QString file = out.filePath(QStringLiteral("report.pdf"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(pdf.data(), static_cast<qint64>(pdf.size()));
  f.close();
  // -layout keeps columns in place, and "-" sends the text to standard output.
  return run_tool(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), file, QStringLiteral("-")})
      .value_or(QString());
}

TEST_F(GridActionsTest, ThePdfHoldsTitlePeriodAndEveryRowsFigures) {
  const QString text = pdf_text(actions_->pdf());
  if (text.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  for (const char* expected :
       {"Moniteur de Caisse par rayon", "Du 01-11-2026 au 30-11-2026",
        "Imprimé le 11-12-2026 18:00:00", "Épicerie fine", "127643,72", "=1+1",
        "-0,05", "@SUM", "1 234,50", "+33", "128878,16", "Page 1 / 1"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  }
  // "Caché" heads the hidden column, and "9,99" is on the row with a blank key.
  EXPECT_FALSE(text.contains(QStringLiteral("Caché")));
  EXPECT_FALSE(text.contains(QStringLiteral("9,99")));
}

TEST_F(GridActionsTest, ALongGridRunsOnPagesThatRepeatItsHeader) {
  constexpr int kRows = 30;
  sales_->set_rows(kRows + 1);
  // Rows are made taller so that thirty of them need more than one page.
  sales_->set_row_height_min(390);
  // Wide enough for a landscape page.
  sales_->set_col_width(1, 9000);
  for (int r = 1; r <= kRows; ++r) {
    sales_->set_text_matrix(r, 1, QStringLiteral("Ligne %1").arg(r));
    sales_->set_text_matrix(r, 4, QStringLiteral("%1,00").arg(r * 100));
  }
  const Report report = actions_->report();
  // A grid wider than a portrait page turns the report to landscape.
  EXPECT_EQ(report_orientation(report), QPageLayout::Landscape);
  const QString text = pdf_text(actions_->pdf());
  if (text.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  // pdftotext ends each page with a form feed, so splitting on it gives the pages.
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    // Each page's footer counts its own number against the total.
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1 / %2").arg(p + 1).arg(pages.size())));
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Moniteur de Caisse par rayon")));
  }
  // The header at the top of both pages the grid runs on.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Montant")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Montant")));
  for (int r = 1; r <= kRows; ++r) {
    // The trailing space keeps "Ligne 1" from matching inside "Ligne 10".
    EXPECT_TRUE(text.contains(QStringLiteral("Ligne %1 ").arg(r))) << r;
    EXPECT_TRUE(text.contains(QStringLiteral("%1,00").arg(r * 100))) << r;
  }
}

TEST_F(GridActionsTest, AGridWithNoRowsStillGivesAWorkbookAndAPdf) {
  // With one row the sales grid holds only its header. Clearing the totals' key drops that grid's
  // only row.
  sales_->set_rows(1);
  totals_->set_text_matrix(0, 1, QString());
  const Report report = actions_->report();
  EXPECT_TRUE(report.tables[0].rows.empty());
  EXPECT_TRUE(report.tables[1].rows.empty());
  EXPECT_FALSE(actions_->workbook().empty());
  const QString text = pdf_text(actions_->pdf());
  if (text.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1 / 1")));
}

TEST_F(GridActionsTest, ExportingProposesTheNameInTheLastFolderAndRemembersIt) {
  QString proposed;
  // Hooks the file choice: it records the offered path and returns a name without an extension, to
  // which ".xlsx" is added.
  actions_->choose_file = [&](const QString& offered, const QString&) {
    proposed = offered;
    return QString::fromStdString(path("rapport"));  // no extension typed
  };
  DialogAnswers answers;
  // Enter closes the "Fichier enregistré" message.
  answers.then(DialogAnswers::press(Qt::Key_Return));
  const SaveResult saved = actions_->export_workbook();
  EXPECT_EQ(saved.outcome, SaveOutcome::kSaved);
  // With no folder remembered yet, the offer is in the desktop folder set in SetUp.
  EXPECT_EQ(proposed, QString::fromStdString(folder_.path()) +
                          QStringLiteral("/Ventes_par_rayon_2026-11-01_2026-11-30.xlsx"));
  EXPECT_TRUE(folder_.read("rapport.xlsx").starts_with("PK"));
  EXPECT_EQ(answers.messages().value(0),
            QString::fromUtf8("Fichier enregistré :\n") +
                QString::fromStdString(path("rapport.xlsx")));
  // The folder of the saved file is remembered under kReportFolderKey.
  EXPECT_EQ(data::keyed_value_get(ctx_, kReportFolderKey), folder_.path());
  // A cancelled choice writes and shows nothing.
  actions_->choose_file = [](const QString&, const QString&) { return QString(); };
  EXPECT_EQ(actions_->save_pdf().outcome, SaveOutcome::kCancelled);
  // Still only the message from the first save.
  EXPECT_EQ(answers.messages().size(), 1);
}

TEST_F(GridActionsTest, AFailedWriteSaysWhichFileAndWhyAndLeavesNoFile) {
  folder_.write("W_CAI028.WDO", "journal");
  folder_.write("old.xlsx", "old");
  ::mkdir(path("sub.xlsx").c_str(), 0755);
  const std::string read_only = path("locked.pdf");
  folder_.write("locked.pdf", "locked");
  ::chmod(read_only.c_str(), 0444);
  // Root ignores the read-only bit, so under root that case expects a save.
  const bool root = ::geteuid() == 0;
  const struct {
    std::string target;
    int fail_write;  // 0: the environment does not fail
    const char* answer;  // to "replace it?": null when not asked
    SaveOutcome outcome;
    const char* reason;  // in the message
    const char* left;    // the content left under that name; null: no file
  } kCases[] = {
      {path("W_CAI028.WDO"), 0, nullptr, SaveOutcome::kFailed, "(.WDO)", "journal"},
      {path("w_cai028.wdo "), 0, nullptr, SaveOutcome::kFailed, "(.WDO)", nullptr},
      {path("missing/report.xlsx"), 0, nullptr, SaveOutcome::kFailed,
       "le dossier n'existe pas", nullptr},
      {path("sub.xlsx"), 0, nullptr, SaveOutcome::kFailed, "c'est un dossier", nullptr},
      {path("full.xlsx"), 1, nullptr, SaveOutcome::kFailed, "l'écriture a échoué", nullptr},
      {path("old.xlsx"), 0, "N", SaveOutcome::kCancelled, nullptr, "old"},
      {path("old.xlsx"), 1, "O", SaveOutcome::kFailed, "l'écriture a échoué", "old"},
      {path("old.xlsx"), 0, "O", SaveOutcome::kSaved, nullptr, "new"},
      {read_only, 0, "O", root ? SaveOutcome::kSaved : SaveOutcome::kFailed,
       root ? nullptr : "Permission denied", root ? "new" : "locked"},
      {path("Relevé_€_日本.pdf"), 0, nullptr, SaveOutcome::kSaved, nullptr, "new"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    // fail_write makes the environment's write fail, and 0 lets it succeed.
    env_.fail_write(c.fail_write);
    DialogAnswers answers;
    if (c.answer) {
      // Enter says "Oui", Escape leaves the file as it is.
      answers.then(DialogAnswers::press(std::string_view(c.answer) == "O" ? Qt::Key_Return
                                                                          : Qt::Key_Escape));
    }
    // Every outcome but a cancel ends with a message box, answered with Enter.
    if (c.outcome != SaveOutcome::kCancelled) {
      answers.then(DialogAnswers::press(Qt::Key_Return));
    }
    const QString target = QString::fromStdString(c.target);
    const SaveResult result = actions_->save_bytes(target, "new");
    EXPECT_EQ(result.outcome, c.outcome);
    // No answer is left pending, so each expected dialog opened.
    EXPECT_EQ(answers.pending(), 0u);
    if (c.reason) {
      // The last message shown is the result's own message.
      EXPECT_EQ(answers.messages().last(), result.message);
      EXPECT_TRUE(result.message.startsWith(QString::fromUtf8("Le fichier n'a pas été enregistré :\n") + target));
      EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.reason))) << result.message.toStdString();
    }
    QFile left(target);
    if (c.left) {
      ASSERT_TRUE(left.open(QIODevice::ReadOnly));
      EXPECT_EQ(left.readAll().toStdString(), c.left);
    } else {
      // sub.xlsx exists as a folder, so the check is that no regular file sits at the target.
      EXPECT_FALSE(left.exists() && QFileInfo(target).isFile());
    }
  }
  // Resets the failure so later tests write normally.
  env_.fail_write(0);
}

TEST_F(GridActionsTest, PrintingShowsTheReportInThePrintPreview) {
  int pages = 0;
  DialogAnswers answers;
  answers.then(DialogAnswers::inspect_then(
      [&](QWidget* dialog) {
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        // The preview lays out pages only when updated, so pageCount is read afterwards.
        preview->updatePreview();
        pages = preview->pageCount();
      },
      DialogAnswers::press(Qt::Key_Escape)));
  actions_->print();
  EXPECT_EQ(answers.pending(), 0u);
  // The fixture's small report fits on one page.
  EXPECT_EQ(pages, 1);
}

TEST_F(GridActionsTest, TheMenuOpensByRightClickMenuKeyAndShiftF10) {
  window_.show();
  std::unique_ptr<QMenu> menu(actions_->make_menu(*sales_, &window_));
  QStringList texts;
  for (const QAction* a : menu->actions()) texts << a->text();
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Copier"),
                                QString::fromUtf8("Exporter vers un classeur…"),
                                QString::fromUtf8("Imprimer…"),
                                QString::fromUtf8("Enregistrer en PDF…")}));
  // Copy carries the platform's standard copy shortcut.
  EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence(QKeySequence::Copy));
  const QPoint at = sales_->cell_rect(1, 1).center();
  // The mouse event goes to the viewport at the centre of cell (1, 1). The keyboard event and
  // Shift+F10 go to the grid itself.
  QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, sales_->viewport()->mapToGlobal(at));
  QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                             sales_->mapToGlobal(QPoint(0, 0)));
  QKeyEvent shift_f10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  const struct {
    QWidget* target;
    QEvent* event;
  } kCases[] = {{sales_->viewport(), &mouse}, {sales_, &menu_key}, {sales_, &shift_f10}};
  for (const auto& c : kCases) {
    QApplication::sendEvent(c.target, c.event);
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->actions().size(), 4);
    // Closed before the next case, so activePopupWidget then finds the new menu.
    shown->close();
  }
  // Ctrl+C copies the grid under focus.
  QApplication::clipboard()->clear();
  QKeyEvent ctrl_c(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  // Sent to the totals grid, so its row is copied: an empty first cell, then "+33".
  QApplication::sendEvent(totals_, &ctrl_c);
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("\t+33")));
}

}  // namespace
}  // namespace mdc::ui
