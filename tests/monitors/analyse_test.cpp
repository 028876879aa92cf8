/*
 * Tests the sales-analysis window, which opens on a period A and a comparison period B, fills
 * tables named Headline, Modes, Registers, Departments, Gaps and GapTotals, and rebuilds them when
 * the period, the comparison or the day-start hour changes. Each test writes journal and
 * remote-station files into a temporary folder, then opens the window on a fake clock set to 11
 * December 2026 at 18:00. The tests then read the window's line edits and grids by object name.
 * Other tests cover the grid actions' report, header sorting, cash gaps, damaged input, the live
 * monitor's button that opens the analysis, that monitor's last-week overlay and the tab order.
 */
#include "monitors/analyse.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data/keyed_values.h"
#include "monitors/monica.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "platform/qt/picture_surface.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/focus_chain.h"
#include "tests/support/temp_folder.h"
#include "ui/frame.h"
#include "ui/grid_actions.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using fixtures::Ticket;

// Builds a cash ticket with a single line in one department for the whole amount, so department,
// register and takings figures all equal `amount`.
Ticket sale(std::string day, std::string time, int station, double amount,
            char department = 'A') {
  Ticket t = fixtures::cash_ticket(std::move(day), std::move(time), amount, station);
  t.lines.push_back({department, amount});
  return t;
}

class AnalyseTest : public ::testing::Test {
 protected:
  // Each call builds a fresh window on the fixture's context, so it reads whatever files the test
  // has written up to that point.
  std::unique_ptr<analyse> open() {
    auto window = std::make_unique<analyse>(ctx_);
    return window;
  }
  static platform::Grid* grid(const QWidget& w, const char* name) {
    return w.findChild<platform::Grid*>(name);
  }
  // The row of a grid whose first cell is `key`, or -1.
  static int row_of(const platform::Grid& g, const QString& key) {
    // Starts at row 1 because row 0 holds the column headers.
    for (int r = 1; r < g.rows(); ++r) {
      if (g.text_matrix(r, 0) == key) return r;
    }
    return -1;
  }

  test::TempFolder folder_;
  // Fixed "now" of 11-12-2026 18:00, from which the default period A (first of the month up to
  // today) is derived.
  platform::FakeEnv env_{{2026, 12, 11, 18, 0, 0}};
  // The ',' decimal separator is why the grids show amounts such as "17,50".
  data::Context ctx_{env_, folder_.path(), ','};
};

TEST_F(AnalyseTest, OpensOnTheMonthUpToTodayAgainstThePeriodBefore) {
  const std::string far = folder_.file("d57");
  std::filesystem::create_directories(far);
  ASSERT_TRUE(fixtures::write_journal(far + "/W_CAI028.WDO",
                                      {sale("05-12-2026", "12:00", 1, 7.5)}));
  // Fifty-six blank, inactive lines come before the active remote station, so it is the 57th line
  // and shows as the row keyed "D57".
  std::vector<fixtures::RemoteStationLine> lines(
      56, fixtures::RemoteStationLine{"", "", "", "", false});
  lines.push_back({"Boutique 57", far + "/", "", "", true});
  ASSERT_TRUE(fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  ASSERT_TRUE(fixtures::write_journal(
      folder_.file("W_CAI028.WDO"),
      {sale("01-12-2026", "10:00", 1, 10), sale("20-11-2026", "10:00", 2, 4)}));
  // The remote sale of 7.50 and the local sale of 10 fall in period A (01-12 to 11-12). The sale
  // of 4 from 20-11 falls in B, which is the 11 days just before A (20-11 to 30-11).
  const auto window = open();
  EXPECT_EQ(window->findChild<QLineEdit*>("Text1")->text(), "01-12-2026");
  EXPECT_EQ(window->findChild<QLineEdit*>("Text2")->text(), "11-12-2026");
  EXPECT_EQ(window->findChild<QLineEdit*>("Text3")->text(), "20-11-2026");
  EXPECT_EQ(window->findChild<QLineEdit*>("Text4")->text(), "30-11-2026");
  const platform::Grid& headline = *grid(*window, "Headline");
  EXPECT_EQ(headline.text_matrix(1, analysis_col::kA), "17,50");
  EXPECT_EQ(headline.text_matrix(1, analysis_col::kB), "4,00");
  // The change is (A − B) / B: (17.50 − 4.00) / 4.00 = 3.375, shown as "337,5 %".
  EXPECT_EQ(headline.text_matrix(1, analysis_col::kChange), "337,5 %");
  const platform::Grid& registers = *grid(*window, "Registers");
  const int d57 = row_of(registers, "D57");
  ASSERT_GT(d57, 0);
  EXPECT_EQ(registers.text_matrix(d57, analysis_col::kA), "7,50");

  // The previous year's same weeks, then a chosen period.
  window->set_comparison(Comparison::kYearBefore);
  // The same weeks a year before go back 364 days rather than a calendar year: 01-12-2026 minus 52
  // weeks is 02-12-2025, which keeps the weekdays aligned.
  EXPECT_EQ(window->findChild<QLineEdit*>("Text3")->text(), "02-12-2025");
  // A period is passed as one text, a ten-character start followed by a ten-character end.
  window->apply_period("20-11-202620-11-2026");
  window->set_comparison(Comparison::kChosen,
                         DayRange{data::CalendarDate{std::chrono::year(2026),
                                                     std::chrono::month(12),
                                                     std::chrono::day(1)},
                                  data::CalendarDate{std::chrono::year(2026),
                                                     std::chrono::month(12),
                                                     std::chrono::day(1)}});
  // A is now 20-11 alone, which holds the sale of 4. The chosen comparison day 01-12 holds the
  // sale of 10.
  EXPECT_EQ(headline.text_matrix(1, analysis_col::kA), "4,00");
  EXPECT_EQ(headline.text_matrix(1, analysis_col::kB), "10,00");
}

// The grid actions serve the analysis too: its report holds the tables in
// the order shown, period A as its period, and the charts as its drawing.
TEST_F(AnalyseTest, ItsReportHoldsItsTablesAndPeriodAndItsChartsPrint) {
  ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"),
                                      {sale("01-12-2026", "10:00", 1, 10)}));
  const auto window = open();
  window->apply_period(QStringLiteral("01-12-202610-12-2026"));
  auto* actions = window->findChild<ui::GridActions*>();
  ASSERT_NE(actions, nullptr);
  const ui::Report report = actions->report();
  // The report's period names period A as set by apply_period.
  EXPECT_EQ(report.period, QStringLiteral("Du 01-12-2026 au 10-12-2026"));
  EXPECT_EQ(actions->proposed_name(QStringLiteral(".pdf")),
            QStringLiteral("Analyse_des_ventes_2026-12-01_2026-12-10.pdf"));
  QStringList order;
  for (const ui::ReportTable& t : report.tables) order << t.name;
  EXPECT_TRUE(order.startsWith(QStringLiteral("Headline"))) << order.join(' ').toStdString();
  EXPECT_TRUE(order.contains(QStringLiteral("Departments")));
  EXPECT_TRUE(order.contains(QStringLiteral("Registers")));
  // Only the signature at the very start of the output is checked, not its content.
  const std::string pdf = actions->pdf();
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
}

TEST_F(AnalyseTest, HeaderClickSortsAndTheDayStartIsStored) {
  ASSERT_TRUE(fixtures::write_journal(
      folder_.file("W_CAI028.WDO"),
      {sale("05-12-2026", "10:00", 1, 1, 'A'), sale("05-12-2026", "10:00", 1, 3, 'B'),
       sale("06-12-2026", "01:30", 1, 2, 'C')}));
  const auto window = open();
  platform::Grid& departments = *grid(*window, "Departments");
  // The department totals are A 1, B 3 and C 2. The first click on column A sorts descending (B,
  // C, A), so B is first and A third.
  window->sort_table(analyse::kDepartments, analysis_col::kA);
  EXPECT_EQ(departments.text_matrix(1, 0), "B");
  EXPECT_EQ(departments.text_matrix(3, 0), "A");
  // A second click on the same column reverses the order, so A now comes first. The Total row
  // stays below the three departments, in row 4.
  window->sort_table(analyse::kDepartments, analysis_col::kA);
  EXPECT_EQ(departments.text_matrix(1, 0), "A");
  EXPECT_EQ(departments.text_matrix(4, 1), "Total");

  auto* hour = window->findChild<QLineEdit*>("Text5");
  window->apply_period("06-12-202606-12-2026");
  // With the day starting at midnight, 06-12 holds only the 01:30 sale of 2.
  EXPECT_EQ(grid(*window, "Headline")->text_matrix(1, analysis_col::kA), "2,00");
  hour->setText("4:00");
  // Committing normalises "4:00" to "04:00" and stores it under kDayStartKey. The 01:30 sale then
  // belongs to 05-12, so 06-12 drops to 0.
  window->commit_day_start();
  EXPECT_EQ(hour->text(), "04:00");
  EXPECT_EQ(data::keyed_value_get(ctx_, kDayStartKey), "04:00");
  EXPECT_EQ(grid(*window, "Headline")->text_matrix(1, analysis_col::kA), "0,00");
  hour->setText("25:00");
  // An hour out of range such as "25:00" falls back to "00:00".
  window->commit_day_start();
  EXPECT_EQ(hour->text(), "00:00");
}

TEST_F(AnalyseTest, GapsAreListedWithTheirTotals) {
  Ticket t = sale("05-12-2026", "10:00", 2, 10);
  t.kind = "#M#";
  // The mixed-payment breakdown adds up to 9.99 against a ticket of 10, which leaves a gap of
  // 0.01.
  t.detail = "CB 5.00|ESP 4.99|";
  ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"), {t}));
  const auto window = open();
  const platform::Grid& gaps = *grid(*window, "Gaps");
  // Row 0 holds the headers, so two rows means exactly one gap. Its date is in column 0, its
  // register ("02", station 2 padded) in column 2 and the difference in column 6.
  ASSERT_EQ(gaps.rows(), 2);
  EXPECT_EQ(gaps.text_matrix(1, 0), "05-12-2026");
  EXPECT_EQ(gaps.text_matrix(1, 2), "02");
  EXPECT_EQ(gaps.text_matrix(1, 6), "0,01");
  const platform::Grid& totals = *grid(*window, "GapTotals");
  EXPECT_EQ(totals.rows(), 1 + 1 + 2);  // register 02; CB and ESP
}

TEST_F(AnalyseTest, DamagedFilesGiveACompleteScreen) {
  std::mt19937 random(7);
  for (const char* name : {"W_CAI028.WDO", "w_posd86.wdo", "W_FIJO33.WDO"}) {
    // Each of the three files gets the same count of pseudo-random bytes from a fixed seed, so
    // every run damages them in the same way.
    std::string bytes(192 * 30 + 11, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    ASSERT_TRUE(fixtures::write_file_bytes(folder_.file(name), bytes));
  }
  // Reading the journal before opening the window lets the last check prove that opening and
  // refreshing leave the journal byte for byte as it was.
  const std::string journal = fixtures::read_file_bytes(folder_.file("W_CAI028.WDO"));
  // An impossible stored day start must be shown as "00:00" rather than break the refresh.
  ASSERT_TRUE(data::keyed_value_set(ctx_, kDayStartKey, "99:99"));
  const auto window = open();
  EXPECT_EQ(window->last_refresh_error(), "");
  EXPECT_EQ(window->findChild<QLineEdit*>("Text5")->text(), "00:00");
  EXPECT_EQ(grid(*window, "Registers")->text_matrix(1, 0), "00");
  EXPECT_EQ(fixtures::read_file_bytes(folder_.file("W_CAI028.WDO")), journal);
}

TEST_F(AnalyseTest, TheLiveMonitorsAnalyseButtonOpensIt) {
  monica live(ctx_);
  test::DialogAnswers answers;
  bool opened = false;
  // The queued answer records whether the dialog that comes up is the analysis window, then closes
  // it through its bt_prog(0) button so that open_analysis returns.
  answers.then([&](QWidget* dialog) {
    opened = dialog->objectName() == "analyse";
    test::DialogAnswers::click("bt_prog", 0)(dialog);
  });
  live.open_analysis();
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace mdc::monitors

namespace mdc::monitors {
namespace {

TEST(MonicaLastWeekTest, OffByDefaultThenRememberedAndDrawn) {
  test::TempFolder folder;
  platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
  data::Context ctx(env, folder.path(), ',');
  ASSERT_TRUE(fixtures::write_journal(
      folder.file("W_CAI028.WDO"),
      {fixtures::cash_ticket("04-12-2026", "10:00", 20, 1),
       fixtures::cash_ticket("11-12-2026", "10:00", 3, 1)}));
  QImage off;
  {
    monica live(ctx);
    EXPECT_FALSE(live.last_week_shown());
    // A snapshot of the chart with the overlay off, which is compared again after the overlay is
    // switched off in a second monitor.
    off = live.findChild<platform::PictureSurface*>("mm1")->image();
    live.set_last_week_shown(true);
    EXPECT_EQ(live.last_week().cents_to_minute, 2000);
    EXPECT_NE(live.findChild<platform::PictureSurface*>("mm1")->image(), off);
    // The setting is checked only after fin(), and is then expected under kLastWeekOverlayKey as
    // "1".
    live.fin();
  }
  EXPECT_EQ(data::keyed_value_get(ctx, kLastWeekOverlayKey), "1");
  monica again(ctx);
  EXPECT_TRUE(again.last_week_shown());
  again.set_last_week_shown(false);
  // Switching the overlay off must redraw exactly the picture drawn before it was ever switched
  // on.
  EXPECT_EQ(again.findChild<platform::PictureSurface*>("mm1")->image(), off);
  again.fin();
}

// Tab goes round the screen as it stands: top to bottom, each line left to
// right, from the control the screen opens on (where it was before the order
// followed the screen) back to it; the picture buttons are reached too.
TEST_F(AnalyseTest, TabFollowsTheScreenOnScreenOrder) {
  const struct {
    const char* situation;
    const char* order;
  } kCases[] = {
      {"opened", "Combo1, Text5, Headline, Modes, Registers, Departments, Gaps, "
                  "GapTotals, bt_prog(0), Label2"},
  };
  for (const auto& c : kCases) {
    const auto window = open();
    EXPECT_EQ(test::tab_chain(*window).toStdString(), c.order) << c.situation;
  }
}


}  // namespace
}  // namespace mdc::monitors
