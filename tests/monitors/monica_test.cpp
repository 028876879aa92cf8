/*
 * Exercises the monica window, which shows one day's takings for local and remote registers, a
 * per-minute bar graph of that day, and a daily base that scales the graph. Each test writes
 * journals, station tables and remote tables into a temporary folder; open() then builds the
 * window and caches its grids, graph surface, base box and refresh timer. The default fake
 * environment shows 11-12-2026 at 10:30. The base is stored under the CAQUOT key only when it is
 * committed or on Fin, and the refresh timer must keep running whatever the files hold.
 */
#include "monitors/monica.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "data/keyed_values.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "platform/qt/picture_surface.h"
#include "platform/qt/screen_units.h"
#include "ui/frame.h"
#include "tests/support/focus_chain.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"
#include "tools/fixtures/gif_picture.h"

namespace mdc::monitors {
namespace {

using fixtures::RemoteStationLine;
using fixtures::Ticket;
using platform::rgb;

// A ticket paid in cash, without sale lines.
constexpr auto tk = fixtures::cash_ticket;

class MonicaTest : public ::testing::Test {
 protected:
  std::unique_ptr<monica> open() {
    auto window = std::make_unique<monica>(ctx_);
    g1_ = window->findChild<platform::Grid*>("g1");
    g2_ = window->findChild<platform::Grid*>("g2");
    mm1_ = window->findChild<platform::PictureSurface*>("mm1");
    text1_ = window->findChild<QLineEdit*>("Text1");
    timer1_ = window->findChild<QTimer*>("Timer1");
    return window;
  }
  void journal(const std::vector<Ticket>& tickets) {
    ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"), tickets));
  }
  QString label(const monica& window, const char* name) {
    return window.findChild<QLabel*>(name)->text();
  }
  // Sends a press and a release at (2, 2) straight to the control, so the window need not be shown
  // for the click to act.
  static void click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    const QPoint at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, control->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at,
                        control->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QApplication::sendEvent(control, &release);
  }
  // Red in the bar of `minute`, just above the baseline.
  bool bar_at(int minute) const {
    // Samples 2 units into the minute's bar and 60 above the baseline, in the same units as the
    // bars; a bar must be taller than 60 to count as red there.
    const int x = graph::kLeft + graph::kMinuteStep * minute + 2;
    return mm1_->colour_at(x, graph::kBaseline - 60) == QColor(255, 0, 0);
  }

  test::TempFolder folder_;
  platform::FakeEnv env_;
  data::Context ctx_{env_, folder_.path(), ','};
  platform::Grid* g1_ = nullptr;
  platform::Grid* g2_ = nullptr;
  platform::PictureSurface* mm1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QTimer* timer1_ = nullptr;
};

TEST_F(MonicaTest, FirstOpeningShowsTodayTheDefaultBaseAndItsScale) {
  const auto window = open();
  EXPECT_EQ(window->windowTitle(), "Moniteur de Caisse");
  // Opening shows today, the default base of 1000, the current time and a zero day total, and
  // starts the timer at kRefreshIntervalMs.
  EXPECT_EQ(label(*window, "Label7"), "11-12-2026");
  EXPECT_EQ(text1_->text(), "1000");
  EXPECT_EQ(label(*window, "Label1"), "10:30");
  EXPECT_EQ(label(*window, "Label2"), "0,00 ");
  EXPECT_TRUE(timer1_->isActive());
  EXPECT_EQ(timer1_->interval(), monica::kRefreshIntervalMs);
  EXPECT_EQ(window->last_refresh_error(), "");

  // Six scale labels climb from 0 to the base in fifths: 1000 / 5 = 200 per step.
  const char* kScale[] = {"0", "200", "400", "600", "800", "1000"};
  for (int k = 0; k < graph::kScaleLabels; ++k) {
    EXPECT_EQ(window->figures().scale[static_cast<std::size_t>(k)].text,
              kScale[k]);
  }
  // The top label, "1000", ends at x = 650: ink left of it, none between it
  // and the axis at x = 700.
  bool ink_left = false;
  bool ink_right = false;
  // Samples every 15 units over the band of the top label: dark ink must appear left of 660, and
  // none between 660 and the axis.
  for (int x = 300; x < 690; x += 15) {
    for (int y = 110; y < 250; y += 15) {
      if (mm1_->colour_at(x, y).lightness() < 100) (x < 660 ? ink_left : ink_right) = true;
    }
  }
  EXPECT_TRUE(ink_left);
  EXPECT_FALSE(ink_right);
}

TEST_F(MonicaTest, GridsHeadersLabelsAndColours) {
  const auto window = open();
  // g1 has a header, the server row and sixteen station rows; g2 has one column fewer.
  EXPECT_EQ(g1_->rows(), 18);
  EXPECT_EQ(g1_->cols(), 19);
  EXPECT_EQ(g2_->cols(), 18);
  const struct {
    int col;
    const char* g1;
    const char* g2;
    int width;
  } kHeaders[] = {{0, "N°", "N°", 600},          {1, "Nom du Poste", "Nom du Poste", 1800},
                  {2, "Spécificité", "Repertoire", -1}, {5, "C.A.", "C.A.", 1200},
                  {6, "%", "%", 1000},          {7, "", "", 30},
                  {8, "Premier", "Premier", 1000}, {11, "Moyenne", "Moyenne", 1000}};
  // A width of -1 skips the width check for column 2, which takes what is left: the grid's width
  // less 9630 twips.
  for (const auto& h : kHeaders) {
    EXPECT_EQ(g1_->text_matrix(0, h.col), QString::fromUtf8(h.g1)) << h.col;
    EXPECT_EQ(g2_->text_matrix(0, h.col), QString::fromUtf8(h.g2)) << h.col;
    if (h.width >= 0) {
      EXPECT_EQ(g1_->col_width(h.col), h.width) << h.col;
    }
  }
  EXPECT_EQ(g1_->col_width(2), g1_->width_twips() - 9630);
  EXPECT_EQ(g1_->text_matrix(1, 1), "Serveur de Caisse");
  EXPECT_EQ(g1_->text_matrix(2, 0), "1");
  EXPECT_EQ(g1_->text_matrix(2, 1).trimmed(), QString::fromUtf8("Poste N° 01"));
  EXPECT_EQ(g1_->text_matrix(17, 0), "16");
  EXPECT_EQ(g1_->back_color_fixed(), rgb(255, 224, 192));
  const struct {
    int row;
    std::int32_t colour;
  } kColours[] = {{1, rgb(255, 128, 0)}, {2, rgb(255, 255, 128)},
                  {9, rgb(255, 255, 128)}, {10, g1_->back_color()}};
  // Row 1 is orange, rows 2 and 9 are yellow, and row 10 has the grid's plain background, all
  // checked in column 3.
  for (const auto& c : kColours) {
    g1_->set_row(c.row);
    g1_->set_col(3);
    EXPECT_EQ(g1_->cell_back_color(), c.colour) << c.row;
  }
  EXPECT_EQ(g2_->text_matrix(1, 0), "D01");
  EXPECT_EQ(g2_->text_matrix(17, 0), "D17");
}

TEST_F(MonicaTest, FiguresOfLocalAndRemoteRegisters) {
  // Station 1 takes 300 at 00:00 and 100 at 23:59, the day's first and last minutes. Station 20
  // takes 400 at noon, which lands on the server row.
  journal({tk("11-12-2026", "00:00", 300.00, 1), tk("11-12-2026", "23:59", 100.00, 1),
           tk("11-12-2026", "12:00", 400.00, 20)});
  std::filesystem::create_directories(folder_.file("DIST01"));
  ASSERT_TRUE(fixtures::write_journal(folder_.file("DIST01/W_CAI028.WDO"),
                                      {tk("11-12-2026", "09:00", 250.00, 5)}));
  // Nord's folder holds 250 at 09:00, and Absent's folder does not exist. Blank lines pad the
  // table to sixteen, then a seventeenth line, Dix-sept, points at Nord's folder; folders are
  // written with a backslash.
  std::vector<RemoteStationLine> lines = {
      {"Nord", "DIST01\\", "", "", true},
      {"Absent", "NOWHERE\\", "", "", true},
  };
  while (lines.size() < 16) lines.push_back({"", "", "", "", false});
  lines.push_back({"Dix-sept", "DIST01\\", "", "", true});
  ASSERT_TRUE(fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));

  const auto window = open();
  // Station 1 shows 400,00, which is 50 % of the 800 taken locally, first 00:00, last 23:59, two
  // tickets and a 200,00 average.
  EXPECT_EQ(g1_->text_matrix(2, 5), "400,00");
  EXPECT_EQ(g1_->text_matrix(2, 6), "50,00  % ");
  EXPECT_EQ(g1_->text_matrix(2, 8), "00:00");
  EXPECT_EQ(g1_->text_matrix(2, 9), "23:59");
  EXPECT_EQ(g1_->text_matrix(2, 10), "2");
  EXPECT_EQ(g1_->text_matrix(2, 11), "200,00 ");
  g1_->set_row(2);
  g1_->set_col(6);
  EXPECT_EQ(g1_->cell_font_size(), 9);
  EXPECT_EQ(g1_->text_matrix(1, 5), "400,00");  // station 20: the server
  EXPECT_EQ(g1_->text_matrix(6, 5), "");       // local station 5: nothing

  // Remote rows show turnover and count but leave the percent column blank.
  EXPECT_EQ(g2_->text_matrix(1, 1), "Nord");
  EXPECT_EQ(g2_->text_matrix(1, 5), "250,00");
  EXPECT_EQ(g2_->text_matrix(1, 10), "1");
  EXPECT_EQ(g2_->text_matrix(1, 6), "");
  // A missing folder: no figures, a warning colour.
  EXPECT_EQ(g2_->text_matrix(2, 5), "");
  g2_->set_row(2);
  g2_->set_col(3);
  EXPECT_NE(g2_->cell_back_color(), rgb(128, 255, 128));
  // Register 17 is listed without figures.
  EXPECT_EQ(g2_->text_matrix(17, 1), "Dix-sept");
  EXPECT_EQ(g2_->text_matrix(17, 5), "");
  // The day total of 1050,00 is 800 local plus Nord's 250; Dix-sept reads the same folder, yet its
  // takings are not added a second time.
  EXPECT_EQ(label(*window, "Label2"), "1050,00 ");

  EXPECT_TRUE(bar_at(0));
  EXPECT_TRUE(bar_at(1439));
  EXPECT_TRUE(bar_at(9 * 60));  // the remote ticket
  EXPECT_FALSE(bar_at(6 * 60));  // a minute of no takings stays flat
  // A minute is 7 twips, under half a pixel: the geometry tells the minutes
  // apart.
  const std::vector<Bar>& bars = window->figures().bars;
  // There is one bar per minute, 1440 in all. Each left edge steps 7 from 700, and each bar is 5
  // wide. Height is 1.4 units per unit of takings at a base of 1000: 300 gives 420, 100 gives 140
  // and 250 gives 350, while a minute with no takings stays at the 1500 baseline.
  ASSERT_EQ(bars.size(), 1440u);
  EXPECT_EQ(bars[0].left, 700);
  EXPECT_EQ(bars[0].right, 705);
  EXPECT_EQ(bars[0].top, 1500 - 420);
  EXPECT_EQ(bars[1].top, 1500);
  EXPECT_EQ(bars[1439].left, 700 + 7 * 1439);
  EXPECT_EQ(bars[1439].top, 1500 - 140);
  EXPECT_EQ(bars[9 * 60].top, 1500 - 350);
}

TEST_F(MonicaTest, BaseTypedAndFinStoresItAsTyped) {
  {
    // Fin stores the box as typed, 50, which is below the 100 floor that commit_daily_base keeps,
    // and it stops the timer.
    const auto window = open();
    text1_->setText("50");
    click(ui::find_control(*window, "bt_prog", 0));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(timer1_->isActive());
  }
  EXPECT_EQ(data::keyed_value_get(ctx_, "CAQUOT"), "50");
  // Reopening reads the stored base back into the box, and the scale tops out at it.
  const auto again = open();
  EXPECT_EQ(text1_->text(), "50");
  EXPECT_EQ(again->figures().scale[5].text, "50");
}

TEST_F(MonicaTest, OnlyFinLeavesTheWindow) {
  const auto window = open();
  window->show();
  text1_->setText("2000");
  // Escape and close() both leave the window shown, its timer running and nothing stored; only Fin
  // writes 2000.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &escape);
  window->close();  // as the window manager would
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(timer1_->isActive());
  EXPECT_EQ(data::keyed_value_get(ctx_, "CAQUOT"), "");

  click(ui::find_control(*window, "bt_prog", 0));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(data::keyed_value_get(ctx_, "CAQUOT"), "2000");
}

TEST_F(MonicaTest, ABaseThatCannotBeStoredIsNotedAndTheStoredOneShown) {
  journal({tk("11-12-2026", "10:00", 100.0, 1)});
  const auto window = open();
  text1_->setText("300");
  // Writes fail between these two calls. The window records a skipped step instead of failing, and
  // it reloads the stored base, which is still the default 1000.
  env_.fail_write(1, true);
  window->commit_daily_base();
  env_.fail_write(0);
  const std::vector<std::string>& skipped = window->skipped_load_steps();
  EXPECT_NE(std::find(skipped.begin(), skipped.end(), "daily base: not stored"),
            skipped.end());
  // The reload shows the base that is stored, as the next opening would.
  EXPECT_EQ(window->figures().daily_base, 1000);
  EXPECT_NE(text1_->text(), "300");
  EXPECT_EQ(data::keyed_value_get(ctx_, "CAQUOT"), "");
}

TEST_F(MonicaTest, CommittedBaseIsAtLeastOneHundredAndReloads) {
  journal({tk("11-12-2026", "10:00", 100.0, 1)});
  const auto window = open();
  // previous_day moves to 10-12-2026, and committing must keep that date shown.
  window->previous_day();
  text1_->setText("50");
  // 50 is raised to the floor of 100, both in the box and in the stored value.
  window->commit_daily_base();
  EXPECT_EQ(text1_->text(), "100");
  EXPECT_EQ(data::keyed_value_get(ctx_, "CAQUOT"), "100");
  // The reload keeps the shown date.
  EXPECT_EQ(window->shown_date(), "10-12-2026");
  EXPECT_TRUE(timer1_->isActive());

  // Leaving the box for another control commits it too.
  text1_->setText("250");
  // Losing focus commits the box; processEvents runs any events posted meanwhile before the
  // checks.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(text1_, &leave);
  QCoreApplication::processEvents();
  EXPECT_EQ(data::keyed_value_get(ctx_, "CAQUOT"), "250");
  EXPECT_EQ(window->figures().daily_base, 250);

  // Enter in the box commits it as leaving it does, and the window stays.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Return with 300 keeps 300, and Enter with 20 is raised to 100, so both keys commit and both
    // apply the floor.
    const std::string typed = key == Qt::Key_Return ? "300" : "20";
    const std::string kept = key == Qt::Key_Return ? "300" : "100";
    text1_->setText(QString::fromStdString(typed));
    QTest::keyClick(text1_, key);
    EXPECT_EQ(data::keyed_value_get(ctx_, "CAQUOT"), kept) << typed;
    EXPECT_EQ(text1_->text().toStdString(), kept);
    EXPECT_EQ(window->figures().daily_base, std::stoi(kept));
    EXPECT_TRUE(timer1_->isActive());
  }
  // 250 is committed again for the refresh below.
  text1_->setText("250");
  window->commit_daily_base();

  // A box emptied and not yet left: the refresh uses the committed base.
  text1_->setText("");
  window->refresh();
  EXPECT_EQ(window->figures().daily_base, 250);
}

TEST_F(MonicaTest, DayArrowsStepCalendarDaysAndCountThatDay) {
  const struct {
    platform::LocalDateTime today;
    const char* arrow;
    const char* shown;
  } kCases[] = {
      {{2024, 3, 1, 9, 0, 0}, "bt_retour", "29-02-2024"},
      {{2023, 12, 31, 9, 0, 0}, "bt_suite", "01-01-2024"},
  };
  // Each case moves today, rewrites the journal and reopens the window, so the arrows are tested
  // across a leap day and across a year end.
  for (const auto& c : kCases) {
    env_.set_now(c.today);
    // The day shown by the arrow lies before the day of loading in the
    // journal, or after it.
    journal({tk("29-02-2024", "18:00", 7.0, 3), tk("01-03-2024", "08:00", 1.0, 3),
             tk("31-12-2023", "08:00", 2.0, 3), tk("01-01-2024", "10:00", 9.0, 3)});
    const auto window = open();
    click(window->findChild<QWidget*>(c.arrow));
    EXPECT_EQ(label(*window, "Label7"), c.shown);
    EXPECT_EQ(window->shown_date(), c.shown);
    // Station 3 sits in row 4, and the day shown decides whether it reads 7,00 or 9,00.
    const char* amount = std::string(c.shown) == "29-02-2024" ? "7,00" : "9,00";
    EXPECT_EQ(g1_->text_matrix(4, 5), amount) << c.shown;
    EXPECT_TRUE(timer1_->isActive());
  }
}

TEST_F(MonicaTest, DamagedFilesNeverStopTheRefreshNorGetWritten) {
  // Fixed seeds give the same noise on every run, so a failure repeats.
  std::mt19937 random(3);
  std::string noise(192 * 50 + 5, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // A plausible header so the scan walks every record of noise.
  noise.replace(118, 4, std::string("\x32\x00\x00\x00", 4));
  const std::string journal_path = folder_.file("W_CAI028.WDO");
  ASSERT_TRUE(fixtures::write_file_bytes(journal_path, noise));
  std::string table(51200, '\0');
  for (char& c : table) c = static_cast<char>(random());
  ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("w_posd86.wdo"), table));

  const auto window = open();
  EXPECT_EQ(window->last_refresh_error(), "");
  EXPECT_TRUE(timer1_->isActive());
  // A manual refresh and a day change must also get through the noise.
  window->refresh();
  window->next_day();
  EXPECT_TRUE(timer1_->isActive());
  EXPECT_EQ(fixtures::read_file_bytes(journal_path), noise);

  // Then a table naming a remote folder that is missing.
  ASSERT_TRUE(fixtures::write_remote_stations(
      folder_.file("w_posd86.wdo"), {{"Perdu", "PERDU\\", "", "", true}}));
  // The refresh rereads the remote table just rewritten and marks its only line kNoFolder, still
  // without touching the journal.
  window->refresh();
  EXPECT_EQ(window->figures().remote_state[0], RemoteRowState::kNoFolder);
  EXPECT_TRUE(timer1_->isActive());
  EXPECT_EQ(fixtures::read_file_bytes(journal_path), noise);
}

TEST_F(MonicaTest, RecordsBeyondTheEndOfShortTablesShowNoBoxes) {
  // A station table cut after its second station, and a remote table cut
  // inside its first line: what lies beyond reads as zero bytes.
  const std::string stations = folder_.file("W_NUP091.WDO");
  // Two stations are written, then the file is cut to its first 3 * 1024 bytes.
  ASSERT_TRUE(fixtures::write_local_stations(stations, {{"Bar", "Windows", "", ""}, {"Salle", "Windows", "", ""}}));
  ASSERT_TRUE(fixtures::write_file_bytes(
      stations, fixtures::read_file_bytes(stations).substr(0, 3 * 1024)));
  const std::string remote = folder_.file("w_posd86.wdo");
  ASSERT_TRUE(fixtures::write_remote_stations(remote, {{"Plage", "", "", "", false}}));
  ASSERT_TRUE(fixtures::write_file_bytes(
      remote, fixtures::read_file_bytes(remote).substr(0, 600)));

  const auto window = open();
  // Salle, station 2, still shows in row 3, and no cell may carry a NUL from the zero bytes read
  // past the end.
  EXPECT_EQ(g1_->text_matrix(3, 1).trimmed(), "Salle");
  for (const platform::Grid* grid : {g1_, g2_}) {
    for (int r = 0; r < grid->rows(); ++r) {
      for (int c = 0; c < grid->cols(); ++c) {
        EXPECT_FALSE(grid->text_matrix(r, c).contains(QChar(0)))
            << grid->objectName().toStdString() << " " << r << " " << c;
      }
    }
  }
}

TEST_F(MonicaTest, AJournalThatCannotBeOpenedLeavesTheTimerRunning) {
  // A folder where the journal should be.
  std::filesystem::create_directories(folder_.file("W_CAI028.WDO"));
  // A folder in the journal's place must not stop the timer, change its interval or blank the row
  // labels; the server row simply shows no turnover.
  const auto window = open();
  EXPECT_TRUE(timer1_->isActive());
  window->previous_day();
  EXPECT_TRUE(timer1_->isActive());
  EXPECT_EQ(timer1_->interval(), monica::kRefreshIntervalMs);
  EXPECT_EQ(g1_->text_matrix(1, 5), "");
  EXPECT_EQ(g1_->text_matrix(1, 1), "Serveur de Caisse");
}

TEST_F(MonicaTest, LegendPicturesComeFromTheDataFolder) {
  {
    // None in the folder: the legend keeps its captions and swatches.
    const auto window = open();
    // Without pictures the load goes on, naming the three missing files in one skipped step, and
    // Image1 stays empty.
    EXPECT_TRUE(window->findChild<QLabel*>("Image1")->pixmap().isNull());
    EXPECT_EQ(label(*window, "Label6"),
              QString::fromUtf8("Caisses Distantes rapatriées sur Serveur"));
    // The load went on past them, and says which it passed over.
    ASSERT_EQ(window->skipped_load_steps().size(), 1u);
    EXPECT_EQ(window->skipped_load_steps()[0],
              "pictures: fc_img_115.gif fc_img_114.gif fc_img_143.gif not loaded");
    EXPECT_TRUE(timer1_->isActive());
    EXPECT_EQ(window->last_refresh_error(), "");
  }
  // Writes the three legend pictures into the data folder; each then loads at 32 × 32 with a
  // transparent corner pixel.
  ASSERT_TRUE(fixtures::write_legend_pictures(folder_.path()));
  const auto window = open();
  EXPECT_TRUE(window->skipped_load_steps().empty());
  for (const char* image : {"Image1", "Image2", "Image3"}) {
    const QPixmap picture = window->findChild<QLabel*>(image)->pixmap();
    ASSERT_EQ(picture.size(), QSize(32, 32)) << image;
    const QImage pixels = picture.toImage();
    EXPECT_EQ(pixels.pixelColor(0, 0).alpha(), 0) << image;  // transparent
  }
  // The register's outline, exactly as written.
  EXPECT_EQ(window->findChild<QLabel*>("Image2")->pixmap().toImage().pixelColor(1, 25),
            QColor(40, 52, 70));
}

// Tab goes round the screen as it stands: top to bottom, each line left to
// right, from the control the screen opens on (where it was before the order
// followed the screen) back to it; the picture buttons are reached too.
TEST_F(MonicaTest, TabFollowsTheScreenOnScreenOrder) {
  const struct {
    const char* situation;
    const char* order;
  } kCases[] = {
      {"opened", "Text1, g1, g2, bt_prog(1), bt_prog(0), bt_retour, bt_suite"},
  };
  for (const auto& c : kCases) {
    const auto window = open();
    EXPECT_EQ(test::tab_chain(*window).toStdString(), c.order) << c.situation;
  }
}


}  // namespace
}  // namespace mdc::monitors
