#include "remote/mpdist.h"

#include <random>

#include "remote/postdist.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "platform/qt/system_text.h"
#include "ui/frame.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/focus_chain.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::remote {
namespace {

using test::DialogAnswers;
using Started = platform::FakeEnv::StartedProgram;

bool same_picture(const QPixmap& a, const QPixmap& b) {
  return !a.isNull() && a.toImage() == b.toImage();
}

class MpdistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_system_error_box(
        [this](const QString& text) { errors_.push_back(text); });
  }
  void TearDown() override { platform::set_system_error_box({}); }
  std::unique_ptr<mpdist> open() {
    auto window = std::make_unique<mpdist>(ctx_);
    g1_ = window->findChild<platform::Grid*>("g1");
    return window;
  }

  test::TempFolder folder_;
  platform::FakeEnv env_;
  data::Context ctx_{env_, folder_.path()};
  platform::Grid* g1_ = nullptr;
  QStringList errors_;
};

TEST_F(MpdistTest, EachLineShowsWhetherAnUpdateArchiveWaits) {
  std::filesystem::create_directories(folder_.file("AVEC"));
  folder_.write("AVEC/vexchier.zip", "PK");
  std::filesystem::create_directories(folder_.file("SANS"));
  folder_.write("FICHIER", "x");
  ASSERT_TRUE(fixtures::write_remote_stations(
      folder_.file("w_posd86.wdo"),
      {{"Avec", "AVEC\\", "", "", true},
       {"Sans", "SANS\\", "", "", true},
       {"Absent", "ABSENT\\", "", "", true},
       {"Fichier", "FICHIER\\", "", "", false}}));
  auto window = open();
  const auto when = env_.modified(folder_.file("AVEC/vexchier.zip"));
  ASSERT_TRUE(when);
  const QString date = platform::general_date_time_text(*when).left(16);
  const struct {
    int row;
    QString name;
    QString restored;
    int picture;
  } kCases[] = {
      {1, "Avec", date, 0},
      {2, "Sans", "Pas de fichier", 3},
      {3, "Absent", "Pas de fichier", 3},
      {4, "Fichier", "Pas de fichier", 3},
      {5, "", "Pas de fichier", 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(g1_->text_matrix(c.row, 0), QStringLiteral("D%1").arg(c.row, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(g1_->text_matrix(c.row, 1),
              (QString(10, QLatin1Char(' ')) + c.name).leftJustified(37));
    EXPECT_EQ(g1_->text_matrix(c.row, 3), c.restored);
    g1_->set_row(c.row);
    g1_->set_col(2);
    EXPECT_TRUE(same_picture(g1_->cell_picture(), bt_valid_picture(c.picture)));
  }
  EXPECT_EQ(date.size(), 16);
  // No line ever shows the picture of an unpacked archive.
  for (int r = 1; r <= 99; ++r) {
    g1_->set_row(r);
    g1_->set_col(2);
    EXPECT_FALSE(same_picture(g1_->cell_picture(), bt_valid_picture(1))) << r;
  }
  // The two folders that cannot be listed, each told once; the fill went on.
  EXPECT_EQ(errors_.size(), 2);
  EXPECT_EQ(g1_->text_matrix(1, 13), "AVEC\\");
  EXPECT_EQ(g1_->col_width(13), 0);
  EXPECT_EQ(g1_->col_width(4), 6675);
}

TEST_F(MpdistTest, DoubleClickOnColumnFourHandsTheFolderToTheRestoreTool) {
  std::filesystem::create_directories(folder_.file("caisse_15"));
  ASSERT_TRUE(fixtures::write_remote_stations(
      folder_.file("w_posd86.wdo"), {{"Quinze", "C:\\caisse_15\\", "", "", true}}));
  auto window = open();
  for (int col : {0, 1, 2, 3, 5, 13}) {
    g1_->set_row(1);
    g1_->set_col(col);
    window->double_click();
  }
  EXPECT_FALSE(folder_.exists("caisse_15/transzip.arc"));
  EXPECT_TRUE(env_.started().empty());
  // A free line has no folder to restore.
  g1_->set_row(2);
  g1_->set_col(4);
  window->double_click();
  EXPECT_TRUE(env_.started().empty());
  EXPECT_FALSE(folder_.exists("transzip.arc"));

  g1_->set_row(1);
  window->double_click();
  EXPECT_EQ(folder_.read("caisse_15/transzip.arc"), "#DIR#C:\\caisse_15\\\r\n");
  const std::string into = folder_.file("caisse_15");
  ASSERT_EQ(env_.started().size(), 1u);
  EXPECT_EQ(env_.started()[0], (Started{into + "/kervadol.exe", {}, into}));

  env_.set_starts(platform::FakeEnv::Starts::kFail);
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return));
  window->double_click();
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages()[0].contains("kervadol.exe"));
}

TEST_F(MpdistTest, ErrorBoxIsAModalBoxWithTheSystemsText) {
  platform::set_system_error_box({});
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return));
  platform::system_error_box(nullptr, "No such file or directory");
  EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(MpdistTest, ExitPictureClosesTheScreen) {
  auto window = open();
  window->show();
  auto* exit = window->findChild<QWidget*>("Image3");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->toolTip(), "Sortie");
  DialogAnswers none;
  QMetaObject::invokeMethod(exit, "clicked");
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace mdc::remote

namespace mdc::remote {
namespace {

// Both screens over tables that are short, damaged or not a table at all:
// every line is filled, nothing fails, and a table with its marker is never
// written by merely opening a screen.
TEST_F(MpdistTest, BothScreensFillTheirGridsFromShortDamagedAndForeignTables) {
  std::mt19937 random(7);
  const auto random_bytes = [&](std::size_t size) {
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
  };
  std::string marked = random_bytes(51200);
  marked.replace(0, 6, "#INIT#");
  const struct {
    const char* what;
    std::string bytes;
    bool kept;  // the file is left as it was
  } kCases[] = {
      {"random bytes with the marker", marked, true},
      {"short table", marked.substr(0, 700), true},
      {"random bytes without the marker", random_bytes(51200), false},
      {"foreign text", "hello, not a table\r\n", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    folder_.write("w_posd86.wdo", c.bytes);
    errors_.clear();
    {
      auto window = open();
      for (int r = 1; r <= 99; ++r) EXPECT_FALSE(g1_->text_matrix(r, 3).isEmpty()) << r;
    }
    {
      DialogAnswers none;
      postdist register_screen(ctx_);
      auto* grid = register_screen.findChild<platform::Grid*>("g1");
      // Every line is there; lines past the end of a short table hold zero
      // bytes, which show as nothing rather than as boxes.
      ASSERT_EQ(grid->rows(), 100);
      for (int r = 1; r <= 99; ++r) {
        EXPECT_FALSE(grid->text_matrix(r, 0).contains(QChar(0))) << r;
        EXPECT_FALSE(grid->text_matrix(r, 1).contains(QChar(0))) << r;
      }
    }
    EXPECT_EQ(folder_.read("w_posd86.wdo") == c.bytes, c.kept);
    ctx_.file_slots().close_all();
  }
}

// Tab goes round the screen as it stands: top to bottom, each line left to
// right, from the control the screen opens on (where it was before the order
// followed the screen) back to it; the picture buttons are reached too.
TEST_F(MpdistTest, TabFollowsTheScreenOnScreenOrder) {
  const struct {
    const char* situation;
    const char* order;
  } kCases[] = {
      {"opened", "g1, File1, Image3"},
  };
  for (const auto& c : kCases) {
    const auto window = open();
    EXPECT_EQ(test::tab_chain(*window).toStdString(), c.order) << c.situation;
  }
}


}  // namespace
}  // namespace mdc::remote
