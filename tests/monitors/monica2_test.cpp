/*
 * Drives the monica2 window against journals, register settings and remote-station tables written
 * into a temporary folder, then reads back its grids, date boxes and report. Every test writes its
 * files before calling open(), because the window reads them while it is built, and open() caches
 * its controls by object name. The fake environment puts today on 14-02-2024, which sets the month
 * the window proposes. g1 holds the local registers, g2 the remote ones, and the three g3 grids
 * their totals, so each figure is checked both in its row and in the totals.
 */
#include "monitors/monica2.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "data/settings.h"
#include "monitors/ch_perio.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "ui/grid_actions.h"
#include "ui/frame.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/focus_chain.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using fixtures::RemoteStationLine;
using fixtures::Ticket;
using platform::Grid;

// Department columns start at column 5 with A, so C, the third letter, lands in column 7; column 1
// holds the station name and column 3 the row total.
constexpr int kColumnC = 7;  // department "C"
constexpr int kTotalColumn = 3;
constexpr int kNameColumn = 1;

// A ticket of `amount` with one sale line of that department and amount.
Ticket sale(std::string day, int station, char department, double amount) {
  // The ticket's amount equals its single line's amount, so a station total and its department
  // cell always agree in tests built from this helper.
  Ticket t = fixtures::cash_ticket(std::move(day), "10:00", amount, station);
  t.lines.push_back({department, amount});
  return t;
}

class Monica2Test : public ::testing::Test {
 protected:
  // Must be called after the files are written; it rebinds every cached pointer, so a test that
  // reopens the window reads the new controls. The three g3 grids share one name and are told
  // apart by index.
  std::unique_ptr<monica2> open() {
    auto window = std::make_unique<monica2>(ctx_);
    g1_ = window->findChild<Grid*>("g1");
    g2_ = window->findChild<Grid*>("g2");
    for (int i = 0; i < 3; ++i) {
      g3_[i] = ui::find_control_as<Grid>(*window, "g3", i);
    }
    text1_ = window->findChild<QLineEdit*>("Text1");
    text2_ = window->findChild<QLineEdit*>("Text2");
    combo1_ = window->findChild<QComboBox*>("Combo1");
    return window;
  }
  // An ASSERT inside a void helper ends only this helper on failure, and the test goes on.
  void journal(const std::vector<Ticket>& tickets) {
    ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"), tickets));
  }
  // These are the grids whose department columns must line up with g1; they are also the grids
  // that whole-window loops walk over.
  std::vector<Grid*> grids() const { return {g1_, g2_, g3_[0], g3_[1], g3_[2]}; }
  // Department column widths of every grid equal those of g1.
  void expect_lined_up() const {
    for (const Grid* grid : grids()) {
      // Columns 0 to 24 cover the fixed columns and the twenty department columns, 5 to 24.
      for (int c = 0; c < 25; ++c) {
        EXPECT_EQ(grid->col_width(c), g1_->col_width(c))
            << grid->objectName().toStdString() << " " << c;
      }
    }
  }

  test::TempFolder folder_;
  platform::FakeEnv env_{{2024, 2, 14, 9, 0, 0}};
  data::Context ctx_{env_, folder_.path(), ','};
  Grid* g1_ = nullptr;
  Grid* g2_ = nullptr;
  Grid* g3_[3] = {};
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QComboBox* combo1_ = nullptr;
};

TEST_F(Monica2Test, OpensOnTheProposedMonthWithItsControls) {
  // Two sales on 14-02, 12.50 in C and 1.00 in D, make the 13,50 overall total; D still counts
  // although its name record is missing.
  journal({sale("14-02-2024", 3, 'C', 12.5), sale("29-02-2024", 3, 'C', 100),
           sale("14-02-2024", 3, 'D', 1)});
  // Department C is named; the record of D lies beyond the file's end.
  ASSERT_TRUE(fixtures::set_text_record(folder_.file("w_cai020.wdo"),
                                        data::kRegisterSettingsRecordLength,
                                        data::kDepartmentNameBase + 2,
                                        "Epicerie"));
  // Settings are opened and names loaded into the context before open(), since the headers are
  // filled as the window is built; the name was written at kDepartmentNameBase + 2, the third
  // department, C.
  data::open_register_settings(ctx_);
  data::load_department_names(ctx_);
  const auto window = open();
  EXPECT_EQ(g1_->text_matrix(0, kColumnC), "Epicerie");
  EXPECT_EQ(g2_->text_matrix(0, kColumnC), "Epicerie");
  EXPECT_EQ(g1_->text_matrix(0, kColumnC + 1), "");
  EXPECT_EQ(window->windowTitle(), "Moniteur de Caisse");
  EXPECT_EQ(window->last_refresh_error(), "");
  // The proposed period runs from the month's first day to 28-02-2024; both boxes are read-only,
  // and no refresh timer runs.
  EXPECT_EQ(text1_->text(), "01-02-2024");
  EXPECT_EQ(text2_->text(), "28-02-2024");
  EXPECT_FALSE(text1_->isEnabled());
  EXPECT_FALSE(text2_->isEnabled());
  EXPECT_FALSE(window->findChild<QTimer*>("Timer1")->isActive());
  // The size chooser offers five sizes and opens on 10 points, the size the font test checks
  // first.
  EXPECT_EQ(combo1_->currentText(), "10");
  EXPECT_EQ(combo1_->count(), 5);
  EXPECT_EQ(window->findChild<QLabel*>("Label7")->text(), " Taille");
  ASSERT_NE(g3_[2], nullptr);
  // Thirty rows: the header, the server row labelled 00, then numbered station rows, with row 17
  // being station 16.
  EXPECT_EQ(g1_->rows(), 30);
  EXPECT_EQ(g1_->cols(), 31);
  // Each total grid is a single data row without a fixed header, so its figures sit in row 0.
  EXPECT_EQ(g3_[0]->rows(), 1);
  EXPECT_EQ(g3_[0]->fixed_rows(), 0);

  const struct {
    int col;
    const char* g1;
    const char* g2;
  } kHeaders[] = {{0, "N°", "N°"},       {1, "Poste", "Poste"}, {2, "", "Nb"},
                  {3, "Total", "Total"}, {4, "", "Marge"}};
  // Columns 2 and 4 are blank in g1 but are headed Nb and Marge in g2.
  for (const auto& h : kHeaders) {
    EXPECT_EQ(g1_->text_matrix(0, h.col), QString::fromUtf8(h.g1)) << h.col;
    EXPECT_EQ(g2_->text_matrix(0, h.col), QString::fromUtf8(h.g2)) << h.col;
  }
  // The server row's label is two digits and station rows use plain numbers: row 1 reads 00 and
  // row 17 reads 16.
  EXPECT_EQ(g1_->text_matrix(1, 0), "00");
  EXPECT_EQ(g1_->text_matrix(1, 1), "Serveur");
  EXPECT_EQ(g1_->text_matrix(17, 0), "16");
  // The sale of 29-02 lies outside the proposed month.
  EXPECT_EQ(g1_->text_matrix(4, kColumnC), "12,50");
  EXPECT_EQ(g3_[2]->text_matrix(0, kTotalColumn), "13,50");
}

TEST_F(Monica2Test, ASaleLineLandsInItsRegisterRowAndTheTotals) {
  journal({sale("05-02-2024", 3, 'C', 12.5), sale("06-02-2024", 12, 'A', 2),
           sale("06-02-2024", 25, 'B', 1)});
  const auto window = open();
  // Station 3 lands one row below its number. Its 12.50 shows in C, in the row total, in the local
  // totals and in the overall totals, while the remote totals stay at 0,00.
  EXPECT_EQ(g1_->text_matrix(4, kColumnC), "12,50");
  EXPECT_EQ(g1_->text_matrix(4, kTotalColumn), "12,50");
  EXPECT_EQ(g3_[0]->text_matrix(0, kColumnC), "12,50");
  EXPECT_EQ(g3_[1]->text_matrix(0, kColumnC), "0,00");
  EXPECT_EQ(g3_[2]->text_matrix(0, kColumnC), "12,50");
  // Station 12 in its own row; register 25 with the server.
  EXPECT_EQ(g1_->text_matrix(13, 5), "2,00");
  EXPECT_EQ(g1_->text_matrix(1, 6), "1,00");
  EXPECT_EQ(g2_->text_matrix(2, 5), "");
  // The local totals come to 15,50: 12.50 at station 3, 2.00 in A at station 12 and 1.00 in B from
  // register 25, which is counted on the server row.
  EXPECT_EQ(g3_[0]->text_matrix(0, kTotalColumn), "15,50");
  EXPECT_EQ(g3_[1]->text_matrix(0, kTotalColumn), "0,00");
}

TEST_F(Monica2Test, ItsReportHoldsEveryGridInOrderWithoutHiddenDepartments) {
  journal({sale("05-02-2024", 3, 'C', 12.5), sale("06-02-2024", 1, 'C', 2)});
  const auto window = open();
  // A period is written as two ten-character dates back to back, start then end; this one covers
  // all of February, the 29th included.
  window->apply_period(QStringLiteral("01-02-202429-02-2024"));
  auto* actions = window->findChild<ui::GridActions*>();
  ASSERT_NE(actions, nullptr);
  // The report's period text and its proposed file name both come from the applied dates; the file
  // name uses ISO dates.
  const ui::Report report = actions->report();
  EXPECT_EQ(report.period, QStringLiteral("Du 01-02-2024 au 29-02-2024"));
  EXPECT_EQ(actions->proposed_name(QStringLiteral(".xlsx")),
            QStringLiteral("Ventes_par_rayon_2024-02-01_2024-02-29.xlsx"));
  QStringList order;
  for (const ui::ReportTable& t : report.tables) order << t.name;
  // Each grid of figures is followed by its own totals, and the overall totals come last.
  EXPECT_EQ(order, (QStringList{"g1", "g3(0)", "g2", "g3(1)", "g3(2)"}));
  // Shown columns only: the one department with sales among the twenty.
  int shown = 0;
  // A column counts as shown when its width is above zero, and the first table must have exactly
  // that many columns.
  for (int c = 0; c < g1_->cols(); ++c) shown += g1_->col_width(c) > 0;
  EXPECT_EQ(report.tables[0].columns.size(), static_cast<std::size_t>(shown));
  EXPECT_LT(shown, 10);
  // The overall total, a number to the cent.
  const ui::ReportTable& overall = report.tables[4];
  ASSERT_EQ(overall.rows.size(), 1u);
  bool found = false;
  for (const ui::ReportCell& cell : overall.rows[0]) {
    // 14.5 is 12.50 from station 3 plus 2.00 from station 1, held as a number and not as text. It
    // is exact in binary, so comparing with == is reliable.
    if (cell.kind == ui::CellKind::kAmount && cell.value == 14.5) found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(Monica2Test, EmptyDepartmentsAreHiddenAndShownAgainWhenTheyHaveSales) {
  journal({sale("05-02-2024", 1, 'C', 12.5), sale("05-03-2024", 1, 'D', 4)});
  // Every department from A to T gets a name, so a blank header can only come from hiding the
  // column, never from a missing name.
  for (int k = 0; k < 20; ++k) {
    ctx_.settings().department_names[static_cast<std::size_t>(k)] =
        std::string(1, static_cast<char>('A' + k)) + " Rayon";
  }
  const auto window = open();
  // The width of g1 in twips, kept to check how the space of hidden departments is handed out.
  const int width = g1_->width_twips();
  for (int d = 0; d < 20; ++d) {
    const int c = 5 + d;
    // In February only C has sales, so in every grid only column 7 has width and a header.
    const bool shown = c == kColumnC;
    for (const Grid* grid : grids()) {
      EXPECT_EQ(grid->col_width(c) > 0, shown) << c;
    }
    EXPECT_EQ(g1_->text_matrix(0, c).isEmpty(), !shown) << c;
  }
  // With one department shown, column 7 takes whatever lies beyond 4200 twips, and the name column
  // gets 4200 minus 1530, which is 2670.
  EXPECT_EQ(g1_->col_width(kColumnC), width - 4200);
  EXPECT_EQ(g1_->col_width(kNameColumn), 4200 - 1530);
  expect_lined_up();

  // In March the only sale is in D, so C's column closes and column 8 opens, in every grid alike.
  window->apply_period(QStringLiteral("01-03-202431-03-2024"));
  EXPECT_EQ(text1_->text(), "01-03-2024");
  EXPECT_EQ(text2_->text(), "31-03-2024");
  EXPECT_EQ(g1_->col_width(kColumnC), 0);
  EXPECT_GT(g1_->col_width(kColumnC + 1), 0);
  EXPECT_EQ(g1_->text_matrix(0, kColumnC), "");
  EXPECT_EQ(g2_->text_matrix(0, kColumnC + 1), "Rayon");
  expect_lined_up();

  // No sale falls on 01-01-2024, so all twenty department columns close and the name column takes
  // the width minus 1530. Rows show no total, yet each total grid still reads 0,00.
  window->apply_period(QStringLiteral("01-01-202401-01-2024"));
  for (int c = 5; c < 25; ++c) EXPECT_EQ(g1_->col_width(c), 0) << c;
  EXPECT_EQ(g1_->col_width(kNameColumn), width - 1530);
  EXPECT_EQ(g1_->text_matrix(2, kTotalColumn), "");
  for (const Grid* total : g3_) {
    EXPECT_EQ(total->text_matrix(0, kTotalColumn), "0,00");
  }
}

TEST_F(Monica2Test, RemoteRowsByFlagAndFolder) {
  // The remote folder holds its own journal with an 8.00 sale in B at station 5; that sale must
  // show only in g2.
  const std::string dir = folder_.file("Boutique");
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(fixtures::write_journal(dir + "/W_CAI028.WDO",
                                      {sale("07-02-2024", 5, 'B', 8)}));
  // Each line holds a name, a folder ending with a slash, two empty fields and a flag. Plage is
  // flagged, Port points at the same folder but is unflagged, and Perdu is flagged but its folder
  // does not exist.
  ASSERT_TRUE(fixtures::write_remote_stations(
      folder_.file("w_posd86.wdo"),
      {{"Plage", dir + "/", "", "", true},
       {"Port", dir + "/", "", "", false},
       {"Perdu", folder_.file("perdu") + "/", "", "", true}}));
  const auto window = open();
  EXPECT_EQ(g2_->text_matrix(1, 1).trimmed(), "Plage");
  EXPECT_EQ(g2_->text_matrix(2, 1).trimmed(), "Port");
  // Port still gets a labelled row although its figures stay empty, so an unflagged line is listed
  // without being read.
  EXPECT_FALSE(g2_->text_matrix(2, 0).isEmpty());
  EXPECT_EQ(g2_->text_matrix(1, 6), "8,00");
  EXPECT_EQ(g2_->text_matrix(1, kTotalColumn), "8,00");
  EXPECT_EQ(g2_->text_matrix(2, 6), "");
  EXPECT_EQ(g2_->text_matrix(3, kTotalColumn), "");
  EXPECT_EQ(g1_->text_matrix(6, 6), "");  // not local station 5
  EXPECT_EQ(g3_[1]->text_matrix(0, 6), "8,00");
  EXPECT_EQ(g3_[2]->text_matrix(0, kTotalColumn), "8,00");
  // Column 0 of Perdu's row, row 3, turns red for its missing folder, while Plage's row keeps the
  // fixed-cell colour.
  g2_->set_col(0);
  g2_->set_row(3);
  EXPECT_EQ(g2_->cell_back_color(), platform::rgb(255, 64, 64));
  g2_->set_row(1);
  EXPECT_EQ(g2_->cell_back_color(), g2_->back_color_fixed());
}

TEST_F(Monica2Test, ThePeriodChooserSetsTheDatesOrChangesNothing) {
  journal({sale("05-02-2024", 1, 'C', 12.5), sale("05-01-2024", 1, 'C', 1)});
  const auto window = open();
  QWidget* label8 = window->findChild<QWidget*>("Label8");
  ASSERT_NE(label8, nullptr);
  {
    // The handler runs on the chooser once it is shown; a pending count of zero afterwards proves
    // that the click opened it.
    test::DialogAnswers answers;
    answers.then([](QWidget* chooser) {
      ASSERT_NE(qobject_cast<ChPerio*>(chooser), nullptr);
      qobject_cast<ChPerio*>(chooser)->cancel();
    });
    // A click anywhere over the dates opens the chooser.
    const QPoint at(label8->width() / 2, label8->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, label8->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label8->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label8, &press);
    QApplication::sendEvent(label8, &release);
    EXPECT_EQ(answers.pending(), 0u);
  }
  // Cancelling keeps February and its 12,50 total.
  EXPECT_EQ(text1_->text(), "01-02-2024");
  EXPECT_EQ(g3_[2]->text_matrix(0, kTotalColumn), "12,50");
  {
    test::DialogAnswers answers;
    answers.then([](QWidget* chooser) {
      chooser->findChild<QLineEdit*>("Text1")->setText("01-01-2024");
      chooser->findChild<QLineEdit*>("Text2")->setText("31-01-2024");
      qobject_cast<ChPerio*>(chooser)->validate();
    });
    // choose_period opens the same chooser directly; validating January reloads the figures, and
    // only the 1.00 sale of 05-01 remains.
    window->choose_period();
  }
  EXPECT_EQ(text1_->text(), "01-01-2024");
  EXPECT_EQ(text2_->text(), "31-01-2024");
  EXPECT_EQ(g3_[2]->text_matrix(0, kTotalColumn), "1,00");
}

TEST_F(Monica2Test, FontSizeReachesEveryCellAndOutlivesARefresh) {
  journal({sale("05-02-2024", 1, 'C', 12.5)});
  const auto window = open();
  // Checks the first header cell, header column 7 and the last cell of each grid; for the one-row
  // total grids, the last row is row 0.
  const auto expect_size = [&](double points) {
    for (Grid* grid : grids()) {
      for (const auto& [r, c] : {std::pair{0, 0}, std::pair{0, 7},
                                std::pair{grid->rows() - 1, 30}}) {
        grid->set_row(r);
        grid->set_col(c);
        EXPECT_EQ(grid->cell_font_size(), points)
            << grid->objectName().toStdString() << " " << r << " " << c;
      }
    }
  };
  expect_size(10);
  // Index 0 is the smallest size, 7 points. The change reaches every cell at once, and refresh()
  // must keep it.
  combo1_->setCurrentIndex(0);  // "7"
  expect_size(7);
  window->refresh();
  expect_size(7);
}

TEST_F(Monica2Test, TheSamePeriodTwiceGivesTheSameFigures) {
  // Station 0 sells in department T, the twentieth, so the last department column, 24, is
  // exercised too.
  journal({sale("05-02-2024", 1, 'C', 12.5), sale("06-02-2024", 0, 'T', 3)});
  const auto window = open();
  // Takes every cell's text and every column's width across all grids, in a fixed order, so two
  // snapshots can be compared whole.
  const auto cells = [&] {
    QStringList texts;
    for (const Grid* grid : grids()) {
      for (int r = 0; r < grid->rows(); ++r) {
        for (int c = 0; c < grid->cols(); ++c) {
          texts << grid->text_matrix(r, c) << QString::number(grid->col_width(c));
        }
      }
    }
    return texts;
  };
  window->apply_period(QStringLiteral("01-02-202428-02-2024"));
  const QStringList first = cells();
  window->apply_period(QStringLiteral("01-02-202428-02-2024"));
  EXPECT_EQ(cells(), first);
  window->apply_period(QStringLiteral("   "));  // as a cancelled choice
  EXPECT_EQ(cells(), first);
}

TEST_F(Monica2Test, OnlyFinClosesTheWindow) {
  const auto window = open();
  window->show();
  // reject(), which QDialog calls on Escape, leaves the window shown.
  window->reject();
  EXPECT_TRUE(window->isVisible());
  // bt_prog(0) is the Fin button, and its caption sits in li_prog(0).
  QWidget* fin = test::find_child(*window, "bt_prog", 0);
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(test::find_child(*window, "li_prog", 0)->property("text").toString(),
            "Fin");
  // Only fin() hides the window, and it does so with an Accepted result.
  window->fin();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(Monica2Test, DamagedFilesGiveACompleteWindowAndAreNeverWritten) {
  // A fixed seed gives the same noise in both files on every run, so a failure can be replayed.
  std::mt19937 random(10);
  std::string noise(192 * 40 + 17, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string journal_path = folder_.file("W_CAI028.WDO");
  ASSERT_TRUE(fixtures::write_file_bytes(journal_path, noise));
  std::string table(51200, '\0');
  for (char& c : table) c = static_cast<char>(random());
  ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("w_posd86.wdo"), table));
  const auto window = open();
  EXPECT_EQ(window->last_refresh_error(), "");
  // An unreadable period must neither raise an error nor blank the totals.
  window->apply_period(QStringLiteral("zz-99-000000-00-0000"));
  EXPECT_EQ(window->last_refresh_error(), "");
  for (const Grid* total : g3_) {
    EXPECT_FALSE(total->text_matrix(0, kTotalColumn).isEmpty());
  }
  for (const Grid* grid : grids()) {
    for (int r = 0; r < grid->rows(); ++r) {
      for (int c = 0; c < grid->cols(); ++c) {
        // No NUL byte read from the noise may reach the text of any cell.
        EXPECT_FALSE(grid->text_matrix(r, c).contains(QChar(0)))
            << grid->objectName().toStdString() << " " << r << " " << c;
      }
    }
  }
  // The window only reads the journal: its bytes are unchanged afterwards.
  EXPECT_EQ(fixtures::read_file_bytes(journal_path), noise);
}

// Tab goes round the screen as it stands: top to bottom, each line left to
// right, from the control the screen opens on (where it was before the order
// followed the screen) back to it; the picture buttons are reached too.
TEST_F(Monica2Test, TabFollowsTheScreenOnScreenOrder) {
  const struct {
    const char* situation;
    const char* order;
  } kCases[] = {
      {"opened", "g1, g3(0), g2, g3(1), g3(2), bt_prog(0), Label8, Combo1"},
  };
  // tab_chain writes the focus chain as names, with indexed controls as name(index); the window
  // opens with focus on g1.
  for (const auto& c : kCases) {
    const auto window = open();
    EXPECT_EQ(test::tab_chain(*window).toStdString(), c.order) << c.situation;
  }
}


}  // namespace
}  // namespace mdc::monitors
