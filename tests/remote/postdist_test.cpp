/*
 * Tests the postdist window, which shows the remote-station table stored in w_posd86.wdo as
 * 512-byte records in grid g1 and acts on double-clicks of its cells. Each test gets a fresh
 * temporary data folder and a fake environment from the fixture. It writes the table and any
 * journals first, because open() builds the window, which reads them as it is made. Dialogs are
 * answered through DialogAnswers. Results are checked by rereading records from disk, by the
 * reloaded grid, and by what the fake environment records as started or ended.
 */
#include "remote/postdist.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "data/keyed_log.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "ui/image_library.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/focus_chain.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::remote {
namespace {

using fixtures::RemoteStationLine;
using test::DialogAnswers;
using Started = platform::FakeEnv::StartedProgram;

// Short alias so that each journal entry in the tests reads as one call.
constexpr auto tk = fixtures::cash_ticket;

// A null picture never matches, so a cell without a picture cannot pass by comparing equal to an
// icon that failed to load.
bool same_picture(const QPixmap& a, const QPixmap& b) {
  return !a.isNull() && a.toImage() == b.toImage();
}
// Pictures are taken from the same image library the window draws from, so the comparison is by
// image content.
QPixmap icon_picture(int number) {
  return ui::icc().picture(ui::kIconGroup, number);
}

class PostdistTest : public ::testing::Test {
 protected:
  // The desktop is placed inside the temporary folder; the retrieval test expects
  // folder_.file("Bureau") followed by a backslash in durnak02.ini.
  void SetUp() override {
    env_.set_special_folder(platform::kDesktopFolder, folder_.file("Bureau"));
  }
  // ASSERT_TRUE in a void helper only leaves the helper, so a failed write is reported but the
  // calling test carries on.
  void table(const std::vector<RemoteStationLine>& lines) {
    ASSERT_TRUE(fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  }
  // The subfolder is created first so the journal can be written under it; journal("VIDE", {}, 0)
  // writes a journal with no tickets and an explicit count of zero.
  void journal(const std::string& sub, const std::vector<fixtures::Ticket>& tickets,
               std::optional<std::int32_t> count = std::nullopt) {
    std::filesystem::create_directories(folder_.file(sub));
    ASSERT_TRUE(fixtures::write_journal(folder_.file(sub + "/W_CAI028.WDO"),
                                        tickets, count));
  }
  // g1_ points into the returned window, so it is valid only while that window lives, and each
  // call replaces it; the 20 ms pause keeps the waiting tests short.
  std::unique_ptr<postdist> open() {
    auto window = std::make_unique<postdist>(ctx_);
    g1_ = window->findChild<platform::Grid*>("g1");
    window->set_wait_pause_ms(20);
    return window;
  }
  // Double-clicks cell (r, c) of g1.
  void double_click(int r, int c) {
    // Both moves must succeed, since DblClick acts on whatever cell is current.
    ASSERT_TRUE(g1_->set_row(r));
    ASSERT_TRUE(g1_->set_col(c));
    emit g1_->DblClick();
  }
  // Grid row n is record n at offset n * 512; for example, line(2) reads bytes 1024 to 1535 of the
  // file.
  data::poste_distant line(int n) {
    return data::poste_distant(fixtures::read_file_bytes(folder_.file("w_posd86.wdo"))
                                   .substr(n * 512, 512));
  }
  // Polls up to 250 times at 20 ms, about five seconds, for a file written by a separately started
  // program, then allows 50 ms for the write to finish; a file that never appears reads as empty.
  std::string wait_for(std::string_view name) {
    for (int i = 0; i < 250 && !folder_.exists(name); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return folder_.read(name);
  }

  // Declaration order matters: ctx_ is built from folder_.path() and env_, so both must be
  // constructed first, and ctx_ is destroyed before the folder is removed.
  test::TempFolder folder_;
  platform::FakeEnv env_;
  data::Context ctx_{env_, folder_.path()};
  platform::Grid* g1_ = nullptr;
};

TEST_F(PostdistTest, GridShowsLinesInUseWithSummaryPicturesAndWorkingColumns) {
  // Two tickets in DIST01, so row 1's summary reads "NB : 2" and the later date, 03-12-2026.
  journal("DIST01", {tk("01-12-2026", "09:00", 5, 1), tk("03-12-2026", "10:00", 7, 1)});
  // An empty journal with an explicit count of zero gives a blank summary and the warning picture
  // on row 2.
  journal("VIDE", {}, 0);
  // Fields are name, folder, category, archive name and the active flag; "Ici" points at the data
  // folder itself and "Absent" at a folder that does not exist.
  table({{"Boutique Gare", "DIST01\\", "Franchise", "gare", true},
         {"Vide", "VIDE\\", "", "", false},
         {"Ici", folder_.path() + "\\", "", "", true},
         {"Absent", "ABSENT\\", "", "", true}});
  // A free line keeps what its record still holds.
  {
    // Record 5 lies past the four table lines, so it is free; it is given a folder and category
    // directly to show that a free row still displays them but gets no pictures.
    std::string bytes = fixtures::read_file_bytes(folder_.file("w_posd86.wdo"));
    data::poste_distant free_line(bytes.substr(5 * 512, 512));
    free_line.set_chemin("RESTE\\");
    free_line.set_categorie("Ancienne");
    bytes.replace(5 * 512, 512, free_line.record());
    ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("w_posd86.wdo"), bytes));
  }
  // Each case gives texts for columns 0 to 4, 10, 15 and 19, whether column 4 shows the not-read
  // warning, and whether columns 5 to 8 carry pictures; row 99 is the last record.
  auto window = open();
  const struct {
    int row;
    std::vector<QString> texts;  // columns 0 to 4, then 10, 15 and 19
    bool in_use;
    bool warning;
  } kCases[] = {
      {1, {"D01", "Boutique Gare", "Franchise      ", "NB : 2\r\nDate : 03-12-2026",
           "DIST01\\", "gare", "OK", "1"}, true, false},
      {2, {"D02", "Vide", "               ", "", "VIDE\\", "", "NO", "0"}, true, true},
      {3, {"D03", "Ici", "               ", "", QString::fromStdString(folder_.path()) + "\\",
           "", "NO", "1"}, true, true},
      {4, {"D04", "Absent", "               ", "", "ABSENT\\", "", "NO", "1"}, true, true},
      {5, {"D05", "", "Ancienne       ", "", "RESTE\\", "", "", ""}, false, false},
      {99, {"D99", "", "               ", "", "", "", "", ""}, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row);
    // The order of these columns matches the order of each case's texts.
    const int columns[] = {0, 1, 2, 3, 4, 10, 15, 19};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(g1_->text_matrix(c.row, columns[i]), c.texts[i]) << columns[i];
    }
    g1_->set_row(c.row);
    g1_->set_col(4);
    // Column 4 carries the warning picture on rows 2 to 4, whose journal is empty, the data folder
    // itself, or missing.
    EXPECT_EQ(same_picture(g1_->cell_picture(), icon_picture(ui::icon::kNotRead)),
              c.warning);
    for (int col = 5; col <= 8; ++col) {
      g1_->set_col(col);
      EXPECT_EQ(!g1_->cell_picture().isNull(), c.in_use) << col;
    }
  }
  g1_->set_row(1);
  g1_->set_col(5);
  EXPECT_TRUE(same_picture(g1_->cell_picture(), icon_picture(ui::icon::kActive)));
  g1_->set_row(2);
  EXPECT_TRUE(same_picture(g1_->cell_picture(), icon_picture(ui::icon::kInactive)));
  g1_->set_row(1);
  g1_->set_col(3);
  // The summary column uses 8-point text, and the minimum row height must hold two such lines.
  EXPECT_EQ(g1_->cell_font_size(), 8);
  // Working columns are hidden; the summary's two lines fit their row.
  for (int col : {10, 15, 19}) EXPECT_EQ(g1_->col_width(col), 0);
  EXPECT_EQ(g1_->col_width(4), 4475);
  EXPECT_GE(g1_->row_height_min(), g1_->lines_height_twips(2, 8));
  // Loading the table must not create a missing station folder.
  EXPECT_FALSE(folder_.exists("ABSENT"));
}

// Double-clicking column 1 edits the name, 2 the category, 4 the folder, 6 the archive name and 5
// the active flag; column 0 does nothing.
TEST_F(PostdistTest, DoubleClicksEditTheLineThroughTheDialog) {
  const struct {
    const char* what;
    int col;
    std::vector<DialogAnswers::Action> answers;
    std::string nom, categorie, chemin, fichier, actif;
  } kCases[] = {
      {"shorter name", 1, {DialogAnswers::type_into("Text2", "Gare", Qt::Key_Return)},
       "Gare", "Franchise", "DIST01\\", "gare", "1"},
      {"cancelled name", 1, {DialogAnswers::press(Qt::Key_Escape)},
       "Boutique de la Gare", "Franchise", "DIST01\\", "gare", "1"},
      {"name outside the code page", 1,
       {DialogAnswers::type_into("Text2", "Caisse \u2603 été", Qt::Key_Return)},
       "Caisse ? \xE9t\xE9", "Franchise", "DIST01\\", "gare", "1"},
      {"cancelled category blanks it", 2, {DialogAnswers::press(Qt::Key_Escape)},
       "Boutique de la Gare", "", "DIST01\\", "gare", "1"},
      {"folder gets its backslash", 4,
       {DialogAnswers::type_into("Text2", "C:\\caisse_15", Qt::Key_Return)},
       "Boutique de la Gare", "Franchise", "C:\\caisse_15\\", "gare", "1"},
      {"cancelled folder", 4, {DialogAnswers::press(Qt::Key_Escape)},
       "Boutique de la Gare", "Franchise", "DIST01\\", "gare", "1"},
      {"archive name cut", 6,
       {DialogAnswers::type_into("Text2", QString(40, QLatin1Char('a')), Qt::Key_Return)},
       "Boutique de la Gare", "Franchise", "DIST01\\", std::string(30, 'a'), "1"},
      {"cancelled archive name", 6, {DialogAnswers::press(Qt::Key_Escape)},
       "Boutique de la Gare", "Franchise", "DIST01\\", "gare", "1"},
      {"Ok switches 1 to 0", 5, {}, "Boutique de la Gare", "Franchise", "DIST01\\",
       "gare", "0"},
      {"Ref column changes nothing", 0, {}, "Boutique de la Gare", "Franchise",
       "DIST01\\", "gare", "1"},
  };
  // Each case rewrites the table and opens a new window, so no case sees another's edits; the
  // previous window is destroyed at the end of each pass.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    table({{"Boutique de la Gare", "DIST01\\", "Franchise", "gare", true}});
    auto window = open();
    DialogAnswers answers;
    for (const auto& a : c.answers) answers.then(a);
    double_click(1, c.col);
    // No answers remain, so every queued dialog appeared; a case with no answers expects no
    // dialog.
    EXPECT_EQ(answers.pending(), 0u);
    const data::poste_distant l = line(1);
    EXPECT_EQ(l.nom(), c.nom);
    // Category, folder and archive name are fixed-width fields padded with blanks, hence the trim;
    // the name is compared as returned.
    EXPECT_EQ(data::trim(l.categorie()), c.categorie);
    EXPECT_EQ(data::trim(l.chemin()), c.chemin);
    EXPECT_EQ(data::trim(l.fichier()), c.fichier);
    EXPECT_EQ(l.actif(), c.actif);
    // The screen is loaded again from the table.
    EXPECT_EQ(g1_->text_matrix(1, 19).toStdString(), c.actif);
  }
}

TEST_F(PostdistTest, OkSwitchesBlankOrZeroToOneAndFreeLinesAreInert) {
  // The line is written inactive, and a double-click on its Ok column sets it to "1".
  table({{"Gare", "", "", "", false}});
  auto window = open();
  double_click(1, 5);
  EXPECT_EQ(line(1).actif(), "1");
  const std::string before = folder_.read("w_posd86.wdo");
  DialogAnswers none;  // a dialog would fail the test
  // Row 2 is free, so a double-click on any of columns 0 to 8 must leave the file byte for byte
  // the same and show nothing.
  for (int col = 0; col <= 8; ++col) double_click(2, col);
  EXPECT_EQ(folder_.read("w_posd86.wdo"), before);
  EXPECT_TRUE(none.messages().isEmpty());
}

TEST_F(PostdistTest, CreerNamesTheFirstFreeLineOrSaysNoneIsLeft) {
  table({{"Gare", "DIST01\\", "", "", true}});
  auto window = open();
  {
    DialogAnswers answers;
    answers.then(DialogAnswers::type_into("Text2", "Nouveau magasin", Qt::Key_Return));
    window->creer_ligne();
    EXPECT_EQ(answers.messages(), QStringList{"Entrez le nom du magasin ?"});
  }
  EXPECT_EQ(line(2).nom(), "Nouveau magasin");
  EXPECT_EQ(line(2).actif(), " ");
  EXPECT_EQ(g1_->text_matrix(2, 1), "Nouveau magasin");
  // Escape, or a name made only of blanks, writes nothing.
  for (const auto& answer : {DialogAnswers::press(Qt::Key_Escape),
                              DialogAnswers::type_into("Text2", "   ", Qt::Key_Return)}) {
    DialogAnswers answers;
    answers.then(answer);
    const std::string before = folder_.read("w_posd86.wdo");
    window->creer_ligne();
    EXPECT_EQ(folder_.read("w_posd86.wdo"), before);
    EXPECT_EQ(answers.pending(), 0u);
  }

  // Ninety-nine lines fill records 1 to 99. The name is still asked for first, and only then does
  // the window report that no line is left.
  table(std::vector<RemoteStationLine>(99, {"Pleine", "", "", "", true}));
  auto full = open();
  const std::string before = folder_.read("w_posd86.wdo");
  DialogAnswers answers;
  answers.then(DialogAnswers::type_into("Text2", "Encore un", Qt::Key_Return))
      .then(DialogAnswers::press(Qt::Key_Return));
  full->creer_ligne();
  EXPECT_EQ(answers.messages(),
            (QStringList{"Entrez le nom du magasin ?", "Plus de lignes disponibles !"}));
  EXPECT_EQ(folder_.read("w_posd86.wdo"), before);
}

TEST_F(PostdistTest, ALineThatCannotBeWrittenIsNotedAndTheTableShownAsItIs) {
  table({{"Gare", "DIST01\\", "", "", true}});
  auto window = open();
  const std::string before = folder_.read("w_posd86.wdo");
  env_.fail_write(1, true);
  DialogAnswers answers;
  answers.then(DialogAnswers::type_into("Text2", "Nouveau magasin", Qt::Key_Return));
  window->creer_ligne();
  env_.fail_write(0);
  EXPECT_EQ(window->write_errors(), std::vector<std::string>{"w_posd86.wdo line 2"});
  EXPECT_EQ(folder_.read("w_posd86.wdo"), before);
  EXPECT_EQ(g1_->text_matrix(2, 1), "");
}

TEST_F(PostdistTest, RetrievalWritesItsCommandFileAndWaitsForTheSignalToEmpty) {
  table({{"Boutique Gare", "DIST01\\", "", "", true}});
  auto window = open();
  // The unpacking program empties the signal with spaces a moment later.
  QTimer::singleShot(100, [&] {
    EXPECT_TRUE(window->waiting());
    data::ecrit_valeur(ctx_, "SIG-DN02", "     ");
  });
  double_click(1, 7);
  EXPECT_FALSE(window->waiting());
  // Worked example: the line has a blank archive name, so the third line is just ".zip"; the
  // folder, the desktop with a backslash and "Poste : " with the name surround it.
  EXPECT_EQ(folder_.read("durnak02.ini"),
            "DIST01\\\r\n" + folder_.file("Bureau") + "\\\r\n.zip\r\nPoste : Boutique Gare\r\n");
  ASSERT_EQ(env_.started().size(), 1u);
  // The unpacker runs in the data folder with no arguments, and the window does not end the
  // process.
  EXPECT_EQ(env_.started()[0], (Started{"durnak02.exe", {}, folder_.path()}));
  EXPECT_FALSE(env_.ended_with());
}

TEST_F(PostdistTest, WaitCanBeStoppedAndOtherActionsWaitMeanwhile) {
  table({{"Gare", "DIST01\\", "", "", true}});
  auto window = open();
  const std::string before = folder_.read("w_posd86.wdo");
  QTimer::singleShot(100, [&] {
    DialogAnswers none;
    // While the window waits, creating a line and toggling the Ok column leave the table
    // unchanged; the stop button then ends the wait.
    window->creer_ligne();  // does nothing while waiting
    g1_->set_row(1);
    g1_->set_col(5);
    emit g1_->DblClick();
    EXPECT_EQ(folder_.read("w_posd86.wdo"), before);
    window->findChild<QPushButton*>("attente_stop")->click();
  });
  double_click(1, 7);
  EXPECT_FALSE(window->waiting());
  // After a stop, the signal still reads AUTO; stopping does not empty it.
  EXPECT_EQ(data::trim(data::lit_valeur(ctx_, "SIG-DN02")), "AUTO");
}

TEST_F(PostdistTest, UnpackerThatCannotStartIsReportedAndNotWaitedFor) {
  table({{"Gare", "DIST01\\", "", "", true}});
  auto window = open();
  // Starting any program now fails. The window shows one message naming the program, and the
  // signal is left empty.
  env_.set_starts(platform::FakeEnv::Starts::kFail);
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return));
  double_click(1, 7);
  ASSERT_EQ(answers.messages().size(), 1);
  EXPECT_TRUE(answers.messages()[0].contains("durnak02.exe"));
  EXPECT_TRUE(data::trim(data::lit_valeur(ctx_, "SIG-DN02")).empty());
}

// "Récup" with a command file that cannot be written whole (a full disk, a
// folder of its name) says so, starts nothing and leaves the signal and the
// earlier command file as they were.
TEST_F(PostdistTest, RetrievalWithoutAWholeCommandFileStartsNothing) {
  table({{"Gare", "DIST01\\", "", "", true}});
  const struct {
    const char* name;
    bool cut;
  } kCases[] = {{"write cut after 10 bytes", true}, {"a folder of its name", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto window = open();
    // The first case keeps an earlier command file and cuts any whole-file write after 10 bytes;
    // the second replaces the file with a folder of the same name.
    if (c.cut) {
      folder_.write("durnak02.ini", "AUTRE\\\r\nC:\\Bureau\\\r\nautre.zip\r\n");
      env_.cut_whole_file_write(10);
    } else {
      std::filesystem::remove(folder_.file("durnak02.ini"));
      std::filesystem::create_directories(folder_.file("durnak02.ini"));
    }
    // The signal is emptied beforehand so the checks below show that it was never set.
    data::ecrit_valeur(ctx_, "SIG-DN02", "");
    DialogAnswers answers;
    answers.then(DialogAnswers::press(Qt::Key_Return));
    double_click(1, 7);
    // The cut is lifted straight after the click so it cannot affect the next case.
    env_.cut_whole_file_write(std::nullopt);
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_TRUE(answers.messages()[0].contains("durnak02.ini"));
    EXPECT_TRUE(env_.started().empty());
    EXPECT_FALSE(window->waiting());
    EXPECT_TRUE(data::trim(data::lit_valeur(ctx_, "SIG-DN02")).empty());
    if (c.cut) {
      EXPECT_EQ(folder_.read("durnak02.ini"),
                "AUTRE\\\r\nC:\\Bureau\\\r\nautre.zip\r\n");
    }
  }
}

// A name typed after blanks is stored without them; a folder too long for
// its field is refused with a message and the line keeps its folder.
TEST_F(PostdistTest, TypedNamesAndFoldersAreCheckedBeforeTheyAreStored) {
  table({{"Gare", "DIST01\\", "", "", true}});
  auto window = open();
  {
    DialogAnswers answers;
    // Twenty-seven leading blanks are stripped before the name is stored.
    answers.then(DialogAnswers::type_into(
        "Text2", QString(27, QLatin1Char(' ')) + "Boutique Nord", Qt::Key_Return));
    double_click(1, 1);
  }
  EXPECT_EQ(line(1).nom(), "Boutique Nord");
  const std::string before = folder_.read("w_posd86.wdo");
  DialogAnswers answers;
  answers.then(DialogAnswers::type_into("Text2", QString(200, QLatin1Char('d')),
                                        Qt::Key_Return))
      .then(DialogAnswers::press(Qt::Key_Return));
  // The first message is the folder prompt, and the second refuses the 200-character folder.
  double_click(1, 4);
  ASSERT_EQ(answers.messages().size(), 2);
  EXPECT_TRUE(answers.messages()[1].contains("trop long")) << answers.messages()[1].toStdString();
  EXPECT_EQ(folder_.read("w_posd86.wdo"), before);
}

TEST_F(PostdistTest, ConsultationAsksThenHandsOverAndEnds) {
  table({{"Boutique Gare", "DIST01\\", "", "", true}});
  auto window = open();
  {
    DialogAnswers answers;
    answers.then(DialogAnswers::click("bt_prog", 4));  // "Non"
    double_click(1, 8);
    EXPECT_EQ(answers.messages(),
              QStringList{"Confirmez le passage en mode consultation du poste "
                          "\n\nBoutique Gare ?"});
  }
  // Answering "Non" writes no consultation file, starts nothing and does not end the process.
  EXPECT_FALSE(folder_.exists("wfichdir.wdo"));
  EXPECT_FALSE(env_.ended_with());
  EXPECT_TRUE(env_.started().empty());

  // Worked example: the text after "#L#" on the third line gives the program caisse.exe with the
  // single argument /consult.
  folder_.write("Vex-Zip.ini", "1\r\n2\r\n#L#caisse.exe /consult\r\n");
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return));  // "Oui"
  double_click(1, 8);
  // The consultation file holds the station folder, "{F}", the station name and CRLF.
  EXPECT_EQ(folder_.read("wfichdir.wdo"), "DIST01\\{F}Boutique Gare\r\n");
  ASSERT_EQ(env_.started().size(), 1u);
  EXPECT_EQ(env_.started()[0], (Started{"caisse.exe", {"/consult"}, folder_.path()}));
  EXPECT_EQ(env_.ended_with(), 0);
  // Handing over ends with code 0 and closes the remote-station file slot.
  EXPECT_FALSE(ctx_.file_slots().is_open(data::kRemoteStationsSlot));
}

TEST_F(PostdistTest, ConsultationFileThatCannotBeWrittenIsReportedWithoutHandOver) {
  table({{"Gare", "DIST01\\", "", "", true}});
  auto window = open();
  // A folder with the file's name blocks the write; the second message names it, and nothing is
  // started or ended.
  std::filesystem::create_directories(folder_.file("wfichdir.wdo"));  // a folder
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return))
      .then(DialogAnswers::press(Qt::Key_Return));
  double_click(1, 8);
  ASSERT_EQ(answers.messages().size(), 2);
  EXPECT_TRUE(answers.messages()[1].contains("wfichdir.wdo"));
  EXPECT_FALSE(env_.ended_with());
  EXPECT_TRUE(env_.started().empty());
}

TEST_F(PostdistTest, FinStartsThePointOfSaleProgramAndEndsWithoutClosingTheWindow) {
  table({});
  auto window = open();
  window->show();
  // Neither reject nor close hides the window; only ferme_detache starts the point-of-sale
  // program, ends with 0 and frees every file slot.
  window->reject();
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(env_.ended_with());
  window->ferme_detache();
  ASSERT_EQ(env_.started().size(), 1u);
  EXPECT_EQ(env_.started()[0].program, "zolvin_caisse.exe");
  EXPECT_EQ(env_.ended_with(), 0);
  EXPECT_EQ(ctx_.file_slots().first_free_slot(), 1);
}

TEST_F(PostdistTest, HandOversRunEndToEndWithTheStandInPrograms) {
  for (const char* program : {"durnak02.exe", "zolvin_caisse.exe"}) {
    // The programs built from MDC_STANDINS are copied into the data folder and, with
    // Starts::kReal, run as real processes.
    std::filesystem::copy_file(std::string(MDC_STANDINS) + "/" + program,
                               folder_.file(program));
  }
  table({{"Gare", "DIST01\\", "", "gare", true}});
  env_.set_starts(platform::FakeEnv::Starts::kReal);
  auto window = open();
  double_click(1, 7);  // returns once the stand-in emptied the signal
  EXPECT_TRUE(data::trim(data::lit_valeur(ctx_, "SIG-DN02")).empty());
  EXPECT_EQ(folder_.read("durnak02.exe.started"), folder_.path() + "\n");

  // Each argument the started program receives is written on its own line, so ";", "touch" and
  // "pwned" arrive as separate plain arguments; with no "pwned" file created, the line was split
  // into arguments and not run as a shell command.
  folder_.write("Vex-Zip.ini", "1\r\n2\r\n#L#zolvin_caisse.exe ; touch pwned\r\n");
  DialogAnswers answers;
  answers.then(DialogAnswers::press(Qt::Key_Return));
  double_click(1, 8);
  // Consultation does not wait for the program, so the test polls for the file it writes.
  EXPECT_EQ(wait_for("zolvin_caisse.exe.started"),
            folder_.path() + "\n;\ntouch\npwned\n");
  EXPECT_FALSE(folder_.exists("pwned"));
  EXPECT_EQ(env_.ended_with(), 0);
}

// Tab goes round the screen as it stands: top to bottom, each line left to
// right, from the control the screen opens on (where it was before the order
// followed the screen) back to it; the picture buttons are reached too.
TEST_F(PostdistTest, TabFollowsTheScreenOnScreenOrder) {
  const struct {
    const char* situation;
    const char* order;
  } kCases[] = {
      {"opened", "g1, bt_prog(1), bt_prog(0)"},
  };
  for (const auto& c : kCases) {
    const auto window = open();
    // Controls of a numbered set are named with their index, so the button bar shows as bt_prog(1)
    // and bt_prog(0).
    EXPECT_EQ(test::tab_chain(*window).toStdString(), c.order) << c.situation;
  }
}


}  // namespace
}  // namespace mdc::remote
