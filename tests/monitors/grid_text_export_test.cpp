/*
 * Tests exporting a monitor grid as a text file through the export settings dialog. It checks the
 * written lines, how the separator, delimiter and header options shape the file, and how those
 * options are remembered. It also covers the refusals and failures, which must leave the journal
 * and any earlier export untouched. DialogAnswers queues one action per dialog opened during a
 * call, here the settings dialog then a message box answered with a key, and records the messages
 * shown. The fixture writes a one-ticket journal and fixes the fake clock on that ticket's day.
 */
#include "monitors/grid_text_export.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/keyed_values.h"
#include "monitors/export_settings.h"
#include "monitors/monica4.h"
#include "platform/core/fake_env.h"
#include "platform/qt/grid.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using test::DialogAnswers;

// Answers the export settings dialog: the target path, then the separator,
// delimiter and header buttons given (-1 leaves a choice as it is), then
// "Valider".
DialogAnswers::Action settings(const QString& path, int separator = -1,
                               int delimiter = -1, int header = -1) {
  // Captures by copy, so the path and indexes outlive the call that built the action. The ASSERTs
  // inside only end this lambda, which returns void.
  return [=](QWidget* dialog) {
    auto* settings = qobject_cast<ExportSettingsDialog*>(dialog);
    ASSERT_NE(settings, nullptr);
    settings->set_target_path(path);
    // click takes a button group's name and the index of a button within it; index 0 of each group
    // is the choice that leaves the file plain.
    if (separator >= 0) DialogAnswers::click("bt_separateur", separator)(dialog);
    if (delimiter >= 0) DialogAnswers::click("bt_delimiteur", delimiter)(dialog);
    if (header >= 0) {
      // The header choice is a checkable button, not a group, so it is set directly to match the 0
      // or 1 given.
      auto* button = qobject_cast<QPushButton*>(test::find_child(*dialog, "bt_entete", 0));
      ASSERT_NE(button, nullptr);
      button->setChecked(header == 1);
    }
    // Index 1 of "bt_prog" validates the dialog; the cancelling test uses index 0.
    DialogAnswers::click("bt_prog", 1)(dialog);
  };
}

class ExportTest : public ::testing::Test {
 protected:
  // The journal is written before the window is created, so the window is built over a data folder
  // that already holds the 20.00 cash ticket.
  void SetUp() override {
    ASSERT_TRUE(fixtures::write_journal(
        folder_.file("W_CAI028.WDO"),
        {fixtures::cash_ticket("11-12-2026", "10:00", 20, 0)}));
    window_ = std::make_unique<monica4>(ctx_);
  }
  QString target(const char* name) const {
    return QString::fromStdString(out_.file(name));
  }

  test::TempFolder folder_;
  test::TempFolder out_;
  platform::FakeEnv env_{{2026, 12, 11, 18, 0, 0}};
  data::Context ctx_{env_, folder_.path(), ','};
  std::unique_ptr<monica4> window_;
};

// Fields run: number, name, ticket count, total, then a count and an amount per payment mode. The
// cash ticket fills the third mode pair, ESP, after the empty CB and CHQ pairs. Each line ends
// with a separator before CRLF.
constexpr const char* kServerLine = "00;Serveur;1;20.00;;;;;1;20.00;;;;;;;;;;;\r\n";

TEST_F(ExportTest, ThePaymentGridIsWrittenAndCounted) {
  DialogAnswers answers;
  answers.then(settings(target("out.txt"), 0, 0, 0))
      .then(DialogAnswers::press(Qt::Key_Return));
  // Two messages are recorded in this call, and the second is the one that reports the exported
  // line count.
  const ExportResult result = window_->export_uu();
  EXPECT_EQ(result.outcome, ExportOutcome::kWritten);
  // The server, stations 1 to 8 (named by default) and "Cumuls".
  EXPECT_EQ(result.lines, 10);
  ASSERT_EQ(answers.messages().size(), 2);
  EXPECT_EQ(answers.messages()[1], "10 lignes exportées !");
  const std::string file = out_.read("out.txt");
  EXPECT_EQ(file.substr(0, std::string(kServerLine).size()), kServerLine);
  EXPECT_NE(file.find("\r\n;Cumuls;1;20.00;;;;;1;20.00;;;;;;;;;;;\r\n"),
            std::string::npos);
  EXPECT_NE(file.find("1;Poste N\xB0 01;;;"), std::string::npos);  // code page 1252
}

// Separator indexes 1, 2 and 3 are the comma, tab and bar, and delimiter 1 is the double quote.
// The header line shows the mode columns in the order used by the server line.
TEST_F(ExportTest, OptionsOfTheDialogShapeTheFileAndAreRemembered) {
  const struct {
    const char* name;
    int separator, delimiter, header;
    std::string first_line;
  } kCases[] = {
      {"comma, quotes, no header", 1, 1, 0,
       "\"00\",\"Serveur\",\"1\",\"20.00\",\"\",\"\",\"\",\"\",\"1\",\"20.00\","
       "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n"},
      {"tab, header", 2, 0, 1,
       "N\xB0\tPoste\tTicket\tTotal\tNb\tCB \tNb\tCHQ\tNb\tESP\tNb\tMCA\tNb\tAME\t"
       "Nb\tVIR\tNb\tTIR\tNb\tDIV\t\r\n"},
      {"bar, no header", 3, 0, 0, "00|Serveur|1|20.00||||"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DialogAnswers answers;
    answers.then(settings(target("opt.txt"), c.separator, c.delimiter, c.header))
        .then(DialogAnswers::press(Qt::Key_Return));
    ASSERT_EQ(window_->export_uu().outcome, ExportOutcome::kWritten);
    EXPECT_EQ(out_.read("opt.txt").substr(0, c.first_line.size()), c.first_line);

    // The next opening offers the same choices in the same folder.
    ExportSettingsDialog again(ctx_, std::string(kPaymentExportKey),
                               std::string(kPaymentExportFile));
    EXPECT_EQ(again.options(),
              (ExportOptions{kSeparators[c.separator],
                             c.delimiter == 1 ? "\"" : "", c.header == 1}));
    EXPECT_EQ(again.target_path(), target("Caisse_Reglements.txt"));
  }
}

// The first call is cancelled with bt_prog 0, and the window's own button with Escape is the
// second way in. The dialog's title is recorded once per opening. Nothing is written to the output
// folder and no choice is stored under the key.
TEST_F(ExportTest, CancellingWritesNothingAndShowsNothing) {
  DialogAnswers answers;
  answers.then(DialogAnswers::click("bt_prog", 0))
      .then(DialogAnswers::press(Qt::Key_Escape));
  EXPECT_EQ(window_->export_uu().outcome, ExportOutcome::kCancelled);
  // The "Export" button opens the same dialog; Escape cancels it too.
  DialogAnswers::click("bt_prog", 1)(window_.get());
  EXPECT_EQ(answers.messages(),
            QStringList({"Exportation du tableau", "Exportation du tableau"}));
  EXPECT_TRUE(std::filesystem::is_empty(out_.path()));
  EXPECT_EQ(data::keyed_value_get(ctx_, kPaymentExportKey), "");
}

// Each path fails in its own way: a folder that does not exist, a folder standing where the file
// should go, a journal of the suite named in lower case, and a write that the fake environment
// makes fail.
TEST_F(ExportTest, APathThatCannotBeWrittenGivesTheErrorMessage) {
  std::filesystem::create_directory(out_.file("folder.txt"));
  const struct {
    const char* name;
    QString path;
    bool failing_write;
  } kCases[] = {
      {"missing folder", target("none/out.txt"), false},
      {"a folder where the file should be", target("folder.txt"), false},
      {"a record file of the suite", QString::fromStdString(folder_.file("w_cai028.wdo")),
       false},
      {"a write that fails", target("failing.txt"), true},
  };
  const std::string journal = folder_.read("W_CAI028.WDO");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DialogAnswers answers;
    answers.then(settings(c.path)).then(DialogAnswers::press(Qt::Key_Return));
    // fail_write is armed just for this export and reset right after, so the refresh that follows
    // writes normally.
    if (c.failing_write) env_.fail_write(1, true);
    const ExportResult result = window_->export_uu();
    env_.fail_write(0);
    EXPECT_EQ(result.outcome, ExportOutcome::kFailed);
    EXPECT_EQ(result.lines, 0);
    ASSERT_EQ(answers.messages().size(), 2);
    EXPECT_EQ(answers.messages()[1], "Erreur d'exportation, vérifiez le chemin !");
    // The window stays usable.
    window_->apply_period("11-12-202611-12-2026");
    EXPECT_EQ(window_->last_refresh_error(), "");
  }
  EXPECT_EQ(folder_.read("W_CAI028.WDO"), journal);
  // A failed write may leave no file, or an empty one, but never partial content.
  EXPECT_FALSE(out_.exists("failing.txt") && !out_.read("failing.txt").empty());
}

// An export to a name that is a link (symbolic or hard) to the journal, by
// any name, is refused and leaves the journal byte for byte as it was; one
// cut by a full disk leaves the earlier export of that name whole and no
// temporary file beside it.
TEST_F(ExportTest, AnExportNeverReachesAJournalAndAFailedOneKeepsTheEarlierFile) {
  // Links reach the journal through another name; the cut write checks that the earlier export
  // survives an interrupted one.
  enum class Put { kSymbolicLink, kHardLink, kCutWrite };
  const struct {
    const char* name;
    Put put;
    bool in_data_folder;
  } kCases[] = {
      {"symbolic link elsewhere", Put::kSymbolicLink, false},
      {"hard link elsewhere", Put::kHardLink, false},
      {"hard link beside the journal", Put::kHardLink, true},
      {"write cut after 40 bytes", Put::kCutWrite, false},
  };
  const std::string journal = folder_.read("W_CAI028.WDO");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        c.in_data_folder ? folder_.file("export.txt") : out_.file("export.txt");
    // Removing first clears the link or file that the previous case left at the same name.
    std::filesystem::remove(path);
    std::error_code no_link;
    switch (c.put) {
      case Put::kSymbolicLink:
        std::filesystem::create_symlink(folder_.file("W_CAI028.WDO"), path, no_link);
        break;
      case Put::kHardLink:
        std::filesystem::create_hard_link(folder_.file("W_CAI028.WDO"), path, no_link);
        break;
      case Put::kCutWrite:
        out_.write("export.txt", "l'export d'hier\r\n");
        // The fake environment stops the whole-file write after 40 bytes, which is more than the
        // earlier file holds, so the earlier text is known exactly.
        env_.cut_whole_file_write(40);
        break;
    }
    if (no_link) continue;  // Windows asks for a privilege for symbolic links
    DialogAnswers answers;
    answers.then(settings(QString::fromStdString(path)))
        .then(DialogAnswers::press(Qt::Key_Return));
    const ExportResult result = window_->export_uu();
    EXPECT_EQ(result.outcome, ExportOutcome::kFailed);
    ASSERT_EQ(answers.messages().size(), 2);
    EXPECT_EQ(answers.messages()[1], "Erreur d'exportation, vérifiez le chemin !");
    EXPECT_EQ(folder_.read("W_CAI028.WDO"), journal);
    if (c.put == Put::kCutWrite) {
      EXPECT_EQ(out_.read("export.txt"), "l'export d'hier\r\n");
      std::vector<std::string> names;
      // The listing proves that no temporary file from the cut write was left beside the export.
      for (const auto& e : std::filesystem::directory_iterator(out_.path())) {
        names.push_back(e.path().filename().string());
      }
      EXPECT_EQ(names, std::vector<std::string>{"export.txt"});
    }
  }
}

TEST_F(ExportTest, ANameOutsideTheCodePageIsWrittenAsGiven) {
  DialogAnswers answers;
  // The QString is built from UTF-8 bytes and includes characters outside the code page, and the
  // existence check rebuilds the same name with u8path.
  const QString path = target("R\xC3\xA8glements_\xCE\xA9.txt");
  answers.then(settings(path)).then(DialogAnswers::press(Qt::Key_Return));
  const ExportResult result = window_->export_uu();
  EXPECT_EQ(result.outcome, ExportOutcome::kWritten);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(path.toStdString())));
}

// The chooser opens on the desktop folder from the environment, with the default file name. If the
// chooser is cancelled, that starting path stays as the target. A chosen path replaces it.
TEST_F(ExportTest, TheChooserStartsOnTheDesktopWithTheProposedName) {
  const std::string desktop = out_.file("Bureau");
  std::filesystem::create_directory(desktop);
  env_.set_special_folder(platform::kDesktopFolder, desktop);
  ExportSettingsDialog dialog(ctx_, std::string(kPaymentExportKey),
                              std::string(kPaymentExportFile));
  QString started;
  dialog.set_file_chooser([&](QWidget*, const QString& start) {
    started = start;
    return QString();  // the user cancels the chooser
  });
  dialog.choose_file();
  EXPECT_EQ(started, QString::fromStdString(desktop + "/Caisse_Reglements.txt"));
  EXPECT_EQ(dialog.target_path(), started);
  dialog.set_file_chooser([&](QWidget*, const QString&) { return target("x.txt"); });
  dialog.choose_file();
  EXPECT_EQ(dialog.target_path(), target("x.txt"));
}

// Tab goes through the dialog as it stands on screen: the file, its button,
// each row of choices left to right; Space takes the focused choice.
TEST_F(ExportTest, TabFollowsTheDialogOnScreenAndSpaceChooses) {
  ExportSettingsDialog dialog(ctx_, std::string(kPaymentExportKey),
                              std::string(kPaymentExportFile));
  QStringList seen;
  QWidget* w = dialog.nextInFocusChain();
  // The guard stops the walk if the focus chain never returns to the dialog. Only widgets that
  // take Tab focus are listed, buttons by their text and other widgets by their object name.
  for (int guard = 0; w != &dialog && guard < 100; ++guard, w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) {
      const auto* button = qobject_cast<QPushButton*>(w);
      seen << (button ? button->text() : w->objectName());
    }
  }
  EXPECT_EQ(seen.join(QStringLiteral(" / ")).toStdString(),
            "Text1 / Fichier... / ; / , / Tab / | / Aucun / Guillemets \" / "
            "Ligne d'en-tête / bt_prog / bt_prog");
  // The first button is only a fallback; the loop replaces it with the one whose text is "|".
  auto* pipe = dialog.findChildren<QPushButton*>().at(0);
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("|")) pipe = b;
  }
  ASSERT_FALSE(pipe->isChecked());
  pipe->setFocus();
  // Space toggles the focused checkable button, and that alone must change the separator choice.
  QTest::keyClick(pipe, Qt::Key_Space);
  EXPECT_TRUE(pipe->isChecked());
  EXPECT_EQ(dialog.options().separator, '|');
}

TEST_F(ExportTest, ADamagedKeyedValueFileGivesTheDefaultChoices) {
  // The bytes are filled from a fixed formula, so every run sees the same damaged file.
  std::string bytes(144 * 7 + 5, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(i * 131 % 256);
  }
  folder_.write("WFICH_IA.WDO", bytes);
  ExportSettingsDialog dialog(ctx_, std::string(kPaymentExportKey),
                              std::string(kPaymentExportFile));
  const ExportOptions options = dialog.options();
  // Whatever the damaged file holds, the dialog offers a known separator, no delimiter or a quote,
  // and the default file name.
  EXPECT_NE(std::string(std::begin(kSeparators), std::end(kSeparators))
                .find(options.separator),
            std::string::npos);
  EXPECT_TRUE(options.delimiter.empty() || options.delimiter == "\"");
  EXPECT_TRUE(dialog.target_path().endsWith("/Caisse_Reglements.txt"));
}

TEST_F(ExportTest, AGridWithoutExportableRowsReportsZero) {
  QWidget window;
  // The grid is parented to the local window, so Qt deletes it along with the window.
  auto* grid = new platform::Grid(&window);
  grid->setObjectName("g1");
  grid->set_rows(4);
  grid->set_cols(3);
  grid->set_text_matrix(0, 1, "Poste");
  grid->set_text_matrix(2, 0, "7");
  DialogAnswers answers;
  answers.then(settings(target("empty.txt"), 0, 0, 0))
      .then(DialogAnswers::press(Qt::Key_Return));
  ExportRequest request;
  request.last_column = 2;
  request.title = "|TIT|Ventes|";
  const ExportResult result = export_grid(ctx_, window, request);
  EXPECT_EQ(result.outcome, ExportOutcome::kWritten);
  EXPECT_EQ(result.lines, 0);
  EXPECT_EQ(answers.messages()[1], "0 lignes exportées !");
  // With no exportable row, the file still gets the title's text and a line holding a single
  // blank, and reports 0 lines.
  EXPECT_EQ(out_.read("empty.txt"), "Ventes\r\n \r\n");
}

}  // namespace
}  // namespace mdc::monitors
