/*
 * Checks the monica4 window, which sums tickets per station and per payment mode, against journals
 * and payment-mode files written into a temporary folder. The fake environment puts today on
 * 11-12-2026, the default date of ticket() and the period shown on opening. Below the header row
 * the grid has one row per station and a closing Cumuls row. After four fixed columns it pairs a
 * count column with an amount column for each mode. Files are written before open(), which builds
 * the window and caches its grid and date boxes.
 */
#include "monitors/monica4.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/settings.h"
#include "monitors/ch_perio.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/focus_chain.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using fixtures::Ticket;
using platform::GridAlignment;

// kind is the payment-mode code that picks the column pair. With its default, ESP, and the default
// date of today, a ticket counts as soon as the window opens.
Ticket ticket(double amount, int station, std::string kind = "ESP",
              std::string date = "11-12-2026") {
  Ticket t = fixtures::cash_ticket(std::move(date), "10:00", amount, station);
  t.kind = std::move(kind);
  return t;
}

class Monica4Test : public ::testing::Test {
 protected:
  std::unique_ptr<monica4> open() {
    auto window = std::make_unique<monica4>(ctx_);
    g1_ = window->findChild<platform::Grid*>("g1");
    text1_ = window->findChild<QLineEdit*>("Text1");
    text2_ = window->findChild<QLineEdit*>("Text2");
    return window;
  }
  void journal(const std::vector<Ticket>& tickets) {
    ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"), tickets));
  }
  QString cell(int row, int col) const { return g1_->text_matrix(row, col); }

  test::TempFolder folder_;
  platform::FakeEnv env_{{2026, 12, 11, 18, 0, 0}};
  data::Context ctx_{env_, folder_.path(), ','};
  platform::Grid* g1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
};

TEST_F(Monica4Test, OpeningShowsTodayWithTheDefaultModes) {
  const auto window = open();
  EXPECT_EQ(window->windowTitle(), "Moniteur de Caisse par Modes de règlements");
  EXPECT_EQ(window->findChild<QLabel*>("Label5")->text(),
            "Caisses connectées au réseau Local");
  EXPECT_EQ(text1_->text(), "11-12-2026");
  EXPECT_EQ(text2_->text(), "11-12-2026");
  EXPECT_FALSE(text1_->isEnabled());
  EXPECT_FALSE(window->findChild<QTimer*>("Timer1")->isActive());
  // Eleven rows: the header, the server row 00, stations 1 to 8 and Cumuls. Twenty columns: four
  // fixed ones plus eight count and amount pairs, 4 + 8 × 2.
  EXPECT_EQ(g1_->rows(), 11);
  EXPECT_EQ(g1_->cols(), 20);
  const struct {
    int col;
    const char* header;
    int width;
    GridAlignment cells;
  } kColumns[] = {
      {0, "N°", 500, GridAlignment::kCentre},
      {1, "Poste", 1590, GridAlignment::kLeft},
      {2, "Ticket", 600, GridAlignment::kRight},
      {3, "Total", 1000, GridAlignment::kRight},
      {4, "Nb", 600, GridAlignment::kRight},
      {5, "CB ", 1000, GridAlignment::kRight},
      {9, "ESP", 1000, GridAlignment::kRight},
      {18, "Nb", 600, GridAlignment::kRight},
      {19, "DIV", 1000, GridAlignment::kRight},
  };
  // Each column has its header, width and cell alignment, while every header cell is centred
  // whatever the cells below it use; the CB header keeps its trailing space, since mode codes are
  // three characters.
  for (const auto& c : kColumns) {
    SCOPED_TRACE(c.col);
    EXPECT_EQ(cell(0, c.col), QString::fromUtf8(c.header));
    EXPECT_EQ(g1_->col_width(c.col), c.width);
    EXPECT_EQ(g1_->col_alignment(c.col), c.cells);
    EXPECT_EQ(g1_->fixed_alignment(c.col), GridAlignment::kCentre);
  }
  EXPECT_EQ(cell(1, 0), "00");
  EXPECT_EQ(cell(1, 1), "Serveur");
  EXPECT_EQ(cell(9, 0), "8");
  EXPECT_EQ(cell(10, 1), "Cumuls");
  EXPECT_EQ(cell(10, 2), "");
  EXPECT_EQ(window->last_refresh_error(), "");
  EXPECT_TRUE(window->skipped_load_steps().empty());
  // Record 1401 of the register settings file is made sure of.
  EXPECT_EQ(folder_.read("w_cai020.wdo").substr(1400 * 20, 20),
            "#I#111100000000000  ");
}

TEST_F(Monica4Test, FiguresGoToTheirRowsWithCountsInTheSmallFont) {
  journal({ticket(20, 2), ticket(9, 12, "CB ")});
  const auto window = open();
  // Station 12 is past the eight default station rows, so a row labelled 12 is added for it and
  // Cumuls moves down to row 11.
  ASSERT_EQ(g1_->rows(), 12);  // station 12 before "Cumuls"
  const struct {
    int row, col;
    const char* text;
  } kCells[] = {{3, 2, "1"},        {3, 3, "20,00"},  {3, 8, "1"},
                {3, 9, "20,00"},    {10, 0, "12"},    {10, 5, "9,00"},
                {11, 1, "Cumuls"},  {11, 3, "29,00"}, {11, 9, "20,00"},
                {11, 5, "9,00"},    {11, 7, ""}};
  // Station 2's 20.00 in ESP gives a count of 1 and 20,00 in the ticket and total columns, and
  // again in ESP's pair at columns 8 and 9. Station 12's 9.00 in CB goes to column 5, and Cumuls
  // totals 29,00; column 7, whose mode has no takings, stays blank.
  for (const auto& c : kCells) {
    EXPECT_EQ(cell(c.row, c.col), c.text) << c.row << "," << c.col;
  }
  // Count cells use kCountFontPoints, and the amount cell beside them does not.
  g1_->set_row(3);
  g1_->set_col(8);
  EXPECT_EQ(g1_->cell_font_size(), kCountFontPoints);
  g1_->set_col(9);
  EXPECT_NE(g1_->cell_font_size(), kCountFontPoints);
}

TEST_F(Monica4Test, AChosenPeriodIsShownAndRecomputedTheSameEachTime) {
  journal({ticket(5, 1, "ESP", "01-12-2026"), ticket(20, 2)});
  const auto window = open();
  // Opening shows today only, so station 1's ticket of 01-12 is not counted yet.
  EXPECT_EQ(cell(2, 3), "");
  window->apply_period("01-12-202631-12-2026");
  EXPECT_EQ(text1_->text(), "01-12-2026");
  EXPECT_EQ(text2_->text(), "31-12-2026");
  EXPECT_EQ(cell(2, 3), "5,00");
  // Over December both tickets count: 5.00 plus 20.00 makes 25,00 in Cumuls.
  EXPECT_EQ(cell(10, 3), "25,00");
  window->apply_period("01-12-202631-12-2026");
  EXPECT_EQ(cell(2, 3), "5,00");
  EXPECT_EQ(cell(10, 3), "25,00");
  window->apply_period("   ");  // a cancelled choice changes nothing
  EXPECT_EQ(text1_->text(), "01-12-2026");
  EXPECT_EQ(cell(10, 3), "25,00");
  // As the snapshot tool calls it, by name.
  ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "apply_period",
                                        Q_ARG(QString, "11-12-202611-12-2026")));
  // Calling by name works only while apply_period is registered in the meta-object as a slot or
  // invokable. Back on today, only the 20.00 ticket counts.
  EXPECT_EQ(text1_->text(), "11-12-2026");
  EXPECT_EQ(cell(10, 3), "20,00");
}

TEST_F(Monica4Test, Label8OpensThePeriodChooser) {
  journal({ticket(5, 1, "ESP", "01-02-2026")});
  const auto window = open();
  test::DialogAnswers answers;
  // The handlers answer the two choosers in order: the first is dismissed with Escape, and the
  // second takes preset 5 and validates.
  answers.then(test::DialogAnswers::press(Qt::Key_Escape))
      .then([](QWidget* dialog) {
        auto* chooser = qobject_cast<ChPerio*>(dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->run_preset(5);  // this year
        chooser->validate();
      });
  test::DialogAnswers::click("Label8")(window.get());
  // Escape leaves the shown day unchanged.
  EXPECT_EQ(text1_->text(), "11-12-2026");
  test::DialogAnswers::click("Label8")(window.get());
  // The year preset spans 01-01 to 31-12-2026, so the ticket of 01-02 gives 5,00 in Cumuls on row
  // 10.
  EXPECT_EQ(text1_->text(), "01-01-2026");
  EXPECT_EQ(text2_->text(), "31-12-2026");
  EXPECT_EQ(cell(10, 3), "5,00");
  EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(Monica4Test, FourDistinctCodesGiveTwelveColumns) {
  ASSERT_TRUE(fixtures::write_payment_modes(
      folder_.file("W_CAI064.WDO"),
      {"ESP:a", "CB :b", "ESP:c", "CHQ:d", "CB :e", "ESP:f", "CHQ:g", "ESP:h",
       "CB :i", "ESP:j", "CHQ:k", "TIR:l"}));
  const auto window = open();
  // The twelve entries hold four distinct codes, ESP, CB, CHQ and TIR, so the grid has 4 + 4 × 2 =
  // 12 columns. ESP, listed first, heads column 5, and TIR, listed last, heads column 11.
  EXPECT_EQ(g1_->cols(), 12);
  EXPECT_EQ(cell(0, 5), "ESP");
  EXPECT_EQ(cell(0, 11), "TIR");
}

TEST_F(Monica4Test, OnlyFinClosesTheWindow) {
  const auto window = open();
  window->show();
  window->reject();  // Escape, the window manager
  EXPECT_TRUE(window->isVisible());
  // bt_prog(0) is Fin, the one control that closes the window.
  test::DialogAnswers::click("bt_prog", 0)(window.get());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(Monica4Test, DamagedFilesLeaveTheWindowUsable) {
  const struct {
    const char* name;
    std::function<void(const test::TempFolder&)> damage;
  } kCases[] = {
      {"journal is a folder",
       [](const test::TempFolder& f) {
         std::filesystem::create_directory(f.file("W_CAI028.WDO"));
       }},
      {"short journal",
       [](const test::TempFolder& f) {
         // A journal only 100 bytes long.
         f.write("W_CAI028.WDO", std::string(100, '\x7f'));
       }},
      {"payment modes of random bytes",
       [](const test::TempFolder& f) {
         std::string bytes(3000, '\0');
         for (std::size_t i = 0; i < bytes.size(); ++i) {
           // A fixed byte pattern, so this case repeats exactly on every run.
           bytes[i] = static_cast<char>(i * 37 % 256);
         }
         f.write("W_CAI064.WDO", bytes);
       }},
      {"long detail file is a folder",
       [](const test::TempFolder& f) {
         std::filesystem::create_directory(f.file("W_FIJO33.WDO"));
         ASSERT_TRUE(fixtures::write_journal(
             f.file("W_CAI028.WDO"),
             {[] {
               Ticket t = ticket(20, 1, "#M#");
               t.detail = "##FICA:1";
               return t;
             }()}));
       }},
  };
  // Each case gets its own folder and context, so no damage carries over. The window must keep at
  // least six columns, four fixed plus one mode pair, end with Cumuls, and refresh a wide period
  // without an error.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    data::Context ctx(env_, folder.path(), ',');
    c.damage(folder);
    monica4 window(ctx);
    auto* grid = window.findChild<platform::Grid*>("g1");
    EXPECT_GE(grid->cols(), 6);
    EXPECT_EQ(grid->text_matrix(grid->rows() - 1, 1), "Cumuls");
    window.apply_period("01-01-202031-12-2026");
    EXPECT_EQ(window.last_refresh_error(), "");
    // Closes the file slots the window opened through this context before the context and folder
    // leave scope.
    ctx.file_slots().close_all();
  }
}

// Tab goes round the screen as it stands: top to bottom, each line left to
// right, from the control the screen opens on (where it was before the order
// followed the screen) back to it; the picture buttons are reached too.
TEST_F(Monica4Test, TabFollowsTheScreenOnScreenOrder) {
  const struct {
    const char* situation;
    const char* order;
  } kCases[] = {
      {"opened", "g1, bt_prog(1), bt_prog(0), Label8"},
  };
  for (const auto& c : kCases) {
    const auto window = open();
    EXPECT_EQ(test::tab_chain(*window).toStdString(), c.order) << c.situation;
  }
}


}  // namespace
}  // namespace mdc::monitors
