/*
 * Exercises the hand-over steps of the remote stations against a temporary data folder.
 * prepare_unpacking writes the unpacker's four-line command file and raises the signal value that
 * unpacking_done watches. Reading the archiver settings yields the point-of-sale command, and
 * start_command_line splits such a command into a program and plain arguments. start_restore
 * writes a folder's command file and starts its tool there. Each test shares folder_, env_ and
 * ctx_: env_ records every program start, and can instead really start programs or make starts
 * fail.
 */
#include "remote/core/hand_over.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "data/keyed_log.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::remote {
namespace {

using data::poste_distant;
using Started = platform::FakeEnv::StartedProgram;

// Sets only the name, folder and archive name; every other field keeps the default of a new
// poste_distant.
poste_distant line_with(std::string_view nom, std::string_view chemin,
                        std::string_view fichier) {
  poste_distant line;
  line.set_nom(nom);
  line.set_chemin(chemin);
  line.set_fichier(fichier);
  return line;
}

// ctx_ is declared after env_ and folder_ because it is built from both, and members are
// constructed in declaration order.
class HandOverTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  data::Context ctx_{env_, folder_.path()};

  // Waits up to a few seconds for a started program's file.
  std::string wait_for(std::string_view name) {
    // At most 250 tries of 20 ms, about five seconds, before reading whatever is there.
    for (int i = 0; i < 250 && !folder_.exists(name); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The file can appear before the started program has finished writing it, so a short extra
    // wait comes before the read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return folder_.read(name);
  }
  // Copies the named program from the MDC_STANDINS directory into the given folder, replacing any
  // copy already there.
  void copy_standin(const char* program, const std::string& into) {
    std::filesystem::copy_file(std::string(MDC_STANDINS) + "/" + program,
                               into + "/" + program,
                               std::filesystem::copy_options::overwrite_existing);
  }
};

// The file holds the folder, the desktop followed by a backslash, the archive name followed by
// ".zip", and "Poste : " with the name, each ended by CR LF. Every CR or LF inside a field becomes
// a space: "Gare\r\nX" gives "Gare  X", with two spaces. An empty desktop still gets its
// backslash.
TEST_F(HandOverTest, UnpackerCommandFileHasItsFourLines) {
  const struct {
    const char* what;
    poste_distant line;
    std::string desktop;
    std::string expected;
  } kCases[] = {
      {"whole line", line_with("Boutique Gare", "C:\\caisse_15\\", "gare"),
       "/home/shop/Bureau",
       "C:\\caisse_15\\\r\n/home/shop/Bureau\\\r\ngare.zip\r\nPoste : Boutique Gare\r\n"},
      {"blank archive name and name", line_with("", "DIST01\\", ""), "/d",
       "DIST01\\\r\n/d\\\r\n.zip\r\nPoste : \r\n"},
      // A damaged record's line ends would shift the lines the unpacker reads.
      {"line ends inside the fields", line_with("Gare\r\nX", "DIST01\\\n", "ga\rre"),
       "/d", "DIST01\\ \r\n/d\\\r\nga re.zip\r\nPoste : Gare  X\r\n"},
      {"no desktop", line_with("Gare", "", "gare"), "",
       "\r\n\\\r\ngare.zip\r\nPoste : Gare\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The second line of the command file comes from the desktop folder, so it is set again for
    // each case.
    env_.set_special_folder(platform::kDesktopFolder, c.desktop);
    ASSERT_TRUE(prepare_unpacking(ctx_, c.line));
    EXPECT_EQ(folder_.read("durnak02.ini"), c.expected);
    // The signal is "AUTO" padded with 36 blanks to 40 characters, and while it holds that value
    // the unpacking is not done.
    EXPECT_EQ(data::lit_valeur(ctx_, "SIG-DN02"), "AUTO" + std::string(36, ' '));
    EXPECT_FALSE(unpacking_done(ctx_));
  }
}

// The wait ends once the signal trims to nothing, whether it was emptied or filled with blanks;
// withdraw_unpacking also ends it.
TEST_F(HandOverTest, SignalMadeOfSpacesOrEmptiedEndsTheWait) {
  for (const char* emptied : {"", "    "}) {
    data::ecrit_valeur(ctx_, "SIG-DN02", "AUTO");
    EXPECT_FALSE(unpacking_done(ctx_));
    data::ecrit_valeur(ctx_, "SIG-DN02", emptied);
    EXPECT_TRUE(unpacking_done(ctx_));
  }
  data::ecrit_valeur(ctx_, "SIG-DN02", "AUTO");
  withdraw_unpacking(ctx_);
  EXPECT_TRUE(unpacking_done(ctx_));
}

TEST_F(HandOverTest, ConsultationFileAndQuestion) {
  // The folder, "{F}" and the name, then CR LF; the archive name plays no part.
  EXPECT_EQ(consultation_text(line_with("Boutique Gare", "DIST01\\", "x")),
            "DIST01\\{F}Boutique Gare\r\n");
  // The name follows after an empty line and ends with " ?".
  EXPECT_EQ(consultation_question("Gare"),
            "ON|Confirmez le passage en mode consultation du poste \r\n\r\nGare ?");
}

// The command is the third line of the settings. A missing file, fewer than three lines, or an
// empty or blank third line all give zolvin_caisse.exe. A leading "#L#" is removed once, lines may
// end with LF or CR LF, and a last line without any end still counts.
TEST_F(HandOverTest, PointOfSaleCommandFromLineThreeOfTheArchiverSettings) {
  const struct {
    const char* what;
    std::optional<std::string> file;  // none: no file
    std::string command;
  } kCases[] = {
      {"no file", std::nullopt, "zolvin_caisse.exe"},
      {"empty file", "", "zolvin_caisse.exe"},
      {"two lines", "a\r\nb\r\n", "zolvin_caisse.exe"},
      {"empty line 3", "a\r\nb\r\n\r\nd\r\n", "zolvin_caisse.exe"},
      {"blank line 3", "a\r\nb\r\n   \r\n", "zolvin_caisse.exe"},
      {"with the prefix", "a\r\nb\r\n#L#caisse.exe /consult\r\n", "caisse.exe /consult"},
      {"without the prefix", "a\r\nb\r\nC:\\pos\\caisse.exe\r\n", "C:\\pos\\caisse.exe"},
      {"prefix only once", "a\r\nb\r\n#L##L#x\r\n", "#L#x"},
      {"lines ended by LF", "a\nb\n#L#x.exe\n", "x.exe"},
      {"last line without end", "a\r\nb\r\n#L#y.exe", "y.exe"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The cases share folder_, so the file is removed first; otherwise the "no file" case would
    // read the previous case's file.
    std::filesystem::remove(folder_.file("Vex-Zip.ini"));
    // The next test writes the name in capitals, so the settings are found whatever the case of
    // the file name.
    if (c.file) folder_.write("Vex-Zip.ini", *c.file);
    EXPECT_EQ(point_of_sale_command(read_archiver_settings(ctx_)), c.command);
  }
}

TEST_F(HandOverTest, ArchiverSettingsKeepTenLinesAndReadNoFurther) {
  std::string text;
  for (int i = 1; i <= 12; ++i) text += "line " + std::to_string(i) + "\r\n";
  // This tail alone is longer than the read limit, so reading the whole file would go past the
  // limit.
  text += std::string(3 * kTextReadLimit, 'x');
  folder_.write("VEX-ZIP.INI", text);
  const std::vector<std::string> lines = read_archiver_settings(ctx_);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[2], "line 3");
  EXPECT_EQ(lines[9], "line 10");
  // A line longer than the read limit is cut, never read whole.
  folder_.write("VEX-ZIP.INI", "a\r\nb\r\n" + std::string(3 * kTextReadLimit, 'y'));
  const std::vector<std::string> long_line = read_archiver_settings(ctx_);
  ASSERT_EQ(long_line.size(), 3u);
  EXPECT_LE(long_line[2].size(), kTextReadLimit);
}

// The line is cut at blanks: the first part is the program, the rest are arguments, and the
// working folder is the data folder. Shell characters arrive as ordinary arguments, double quotes
// keep "deux mots" together and single quotes do not. When the program's file name exists in the
// data folder, that file is started, even when the line gives it under a drive path. "autre.exe"
// has no such file and stays as typed, and "a;b" stays whole as the program.
TEST_F(HandOverTest, CommandLineIsStartedWithoutShellItsPartsAsArguments) {
  // Written in capitals so that the lookup of "zolvin_caisse.exe" has to bridge a difference of
  // case.
  folder_.write("ZOLVIN_CAISSE.EXE", "");
  // The program found in the data folder: on Windows under the spelling
  // given (the file system ignores case), elsewhere under the file's own.
  const std::string local = folder_.file(
      platform::kSuitePathsAreNative ? "zolvin_caisse.exe" : "ZOLVIN_CAISSE.EXE");
  const struct {
    std::string line;
    Started started;
  } kCases[] = {
      {"zolvin_caisse.exe", {local, {}, folder_.path()}},
      {"zolvin_caisse.exe ; rm -rf /", {local, {";", "rm", "-rf", "/"}, folder_.path()}},
      {"zolvin_caisse.exe | cat && echo $(id) `id`",
       {local, {"|", "cat", "&&", "echo", "$(id)", "`id`"}, folder_.path()}},
      {"zolvin_caisse.exe \"deux mots\" 'a b'",
       {local, {"deux mots", "'a", "b'"}, folder_.path()}},
      {"autre.exe /x", {"autre.exe", {"/x"}, folder_.path()}},
      {"C:\\ZOLVIN\\zolvin_caisse.exe", {local, {}, folder_.path()}},
      // A drive that names a folder this machine lacks: on Windows that
      // very path, elsewhere the server's folder under the data folder.
      {"C:\\ZOLVIN\\autre.exe",
       {platform::kSuitePathsAreNative ? "C:/ZOLVIN/autre.exe"
                                       : folder_.file("ZOLVIN") + "/autre.exe",
        {}, folder_.path()}},
      {folder_.stored_path("ZOLVIN_CAISSE.EXE") + " /x",
       {folder_.file("ZOLVIN_CAISSE.EXE"), {"/x"}, folder_.path()}},
      {"a;b", {"a;b", {}, folder_.path()}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    // The recorded starts pile up over the cases, so each case checks for exactly one more.
    const std::size_t before = env_.started().size();
    EXPECT_TRUE(start_command_line(ctx_, c.line));
    ASSERT_EQ(env_.started().size(), before + 1);
    EXPECT_EQ(env_.started().back(), c.started);
  }
  // A line of blanks names no program: nothing is started and the call reports false.
  EXPECT_FALSE(start_command_line(ctx_, "   "));
}

// The copied program writes its working folder and then each argument on its own line. "$(touch
// pwned2)" splits into two arguments, "\"a b\"" stays one, and the 20000-character argument
// arrives whole. The absence of both files the shell commands would have made shows that no shell
// ran.
TEST_F(HandOverTest, PointOfSaleStartedForRealGetsShellSyntaxAsPlainArguments) {
  copy_standin("zolvin_caisse.exe", folder_.path());
  const std::string long_argument(20000, 'L');
  folder_.write("Vex-Zip.ini", "1\r\n2\r\n#L#zolvin_caisse.exe ; touch pwned && "
                               "$(touch pwned2) | \"a b\" " + long_argument + "\r\n");
  env_.set_starts(platform::FakeEnv::Starts::kReal);
  // The stations table is opened first so that the hand-over can be seen to close its slot.
  data::ouvre_postes_distants(ctx_);
  EXPECT_TRUE(hand_over_to_point_of_sale(ctx_));
  EXPECT_FALSE(ctx_.file_slots().is_open(data::kRemoteStationsSlot));
  EXPECT_EQ(wait_for("zolvin_caisse.exe.started"),
            folder_.path() + "\n;\ntouch\npwned\n&&\n$(touch\npwned2)\n|\na b\n" +
                long_argument + "\n");
  EXPECT_FALSE(folder_.exists("pwned"));
  EXPECT_FALSE(folder_.exists("pwned2"));
}

// With no settings file the default program is tried; the start that fails is still recorded once,
// and the hand-over reports false.
TEST_F(HandOverTest, PointOfSaleThatCannotStartIsReported) {
  env_.set_starts(platform::FakeEnv::Starts::kFail);
  EXPECT_FALSE(hand_over_to_point_of_sale(ctx_));
  ASSERT_EQ(env_.started().size(), 1u);
  EXPECT_EQ(env_.started()[0].program, "zolvin_caisse.exe");
}

// start_restore writes "#DIR#", the folder as given and CR LF into transzip.arc inside that
// folder. It then starts kervadol.exe from that folder with no arguments, using the folder as its
// working folder.
TEST_F(HandOverTest, RestoreWritesTheFoldersCommandFileAndStartsItsTool) {
  std::filesystem::create_directories(folder_.file("caisse_15"));
  const std::string into = folder_.file("caisse_15");
  // A folder with a drive: on Windows the real folder, so this machine's
  // own path of it; elsewhere the server's, found under the data folder.
  const std::string chemin = platform::kSuitePathsAreNative
                                 ? folder_.stored_path("caisse_15") + "\\"
                                 : "C:\\caisse_15\\";
  const RestoreOutcome outcome = start_restore(ctx_, chemin);
  EXPECT_TRUE(outcome.command_written);
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(folder_.read("caisse_15/transzip.arc"), "#DIR#" + chemin + "\r\n");
  ASSERT_EQ(env_.started().size(), 1u);
  EXPECT_EQ(env_.started()[0], (Started{into + "/kervadol.exe", {}, into}));

  // A blank folder does nothing; a folder that does not exist cannot take
  // the command file, and nothing is started.
  EXPECT_FALSE(start_restore(ctx_, "   ").command_written);
  EXPECT_FALSE(start_restore(ctx_, "C:\\absent\\").command_written);
  EXPECT_EQ(env_.started().size(), 1u);
}

// A hand-over file whose name is a link (symbolic or hard) to a journal or
// table of the suite is refused: nothing is written there, the journal is
// left byte for byte as it was, and nothing is started.
TEST_F(HandOverTest, HandOverFilesThatAreLinksToAJournalAreRefused) {
  // Each case builds its own folder, env and ctx, so a link left by one case cannot change
  // another.
  enum class Link { kSymbolic, kHard };
  enum class Write { kUnpacker, kRestore, kConsultation };
  const struct {
    const char* name;
    Link link;
    Write write;
    const char* journal;  // under the data folder
    const char* file;
  } kCases[] = {
      {"durnak02.ini, symbolic", Link::kSymbolic, Write::kUnpacker, "W_CAI028.WDO",
       "durnak02.ini"},
      {"durnak02.ini, hard", Link::kHard, Write::kUnpacker, "W_CAI028.WDO",
       "durnak02.ini"},
      {"transzip.arc, symbolic", Link::kSymbolic, Write::kRestore,
       "DIST01/W_CAI028.WDO", "DIST01/transzip.arc"},
      {"transzip.arc, hard", Link::kHard, Write::kRestore, "DIST01/W_CAI028.WDO",
       "DIST01/transzip.arc"},
      {"transzip.arc to the local journal", Link::kHard, Write::kRestore,
       "W_CAI028.WDO", "DIST01/transzip.arc"},
      {"wfichdir.wdo to a table", Link::kHard, Write::kConsultation,
       "w_posd86.wdo", "wfichdir.wdo"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    platform::FakeEnv env;
    data::Context ctx(env, folder.path());
    std::filesystem::create_directories(folder.file("DIST01"));
    // 18 × 192 = 3456 bytes of 'J', compared whole after the refused write.
    const std::string journal(18 * 192, 'J');
    folder.write(c.journal, journal);
    std::error_code no_link;
    if (c.link == Link::kSymbolic) {
      std::filesystem::create_symlink(folder.file(c.journal), folder.file(c.file),
                                      no_link);
    } else {
      std::filesystem::create_hard_link(folder.file(c.journal), folder.file(c.file),
                                        no_link);
    }
    // A link the system will not make skips the case instead of failing it.
    if (no_link) continue;  // Windows asks for a privilege for symbolic links
    const poste_distant line = line_with("Gare", "DIST01\\", "gare");
    switch (c.write) {
      case Write::kUnpacker:
        EXPECT_FALSE(prepare_unpacking(ctx, line));
        // A refused unpacking leaves the signal blank, so a later wait would not hang on it.
        EXPECT_TRUE(data::trim(data::lit_valeur(ctx, kUnpackerSignalKey)).empty());
        break;
      case Write::kRestore: {
        // The folder is given relative to the data folder, so transzip.arc is looked for in
        // DIST01, where the link sits.
        const RestoreOutcome outcome = start_restore(ctx, "DIST01\\");
        EXPECT_FALSE(outcome.command_written);
        EXPECT_FALSE(outcome.started);
        break;
      }
      case Write::kConsultation:
        EXPECT_FALSE(write_data_text_file(ctx, kConsultationFile,
                                          consultation_text(line)));
        break;
    }
    // Whatever the link points at, not one byte of it may change.
    EXPECT_EQ(folder.read(c.journal), journal);
    EXPECT_TRUE(env.started().empty());
  }
}

// The started file lands inside DIST02 and holds that folder's path, which shows the tool runs
// with its own folder as working folder.
TEST_F(HandOverTest, RestoreToolStartedForRealRunsInItsFolder) {
  std::filesystem::create_directories(folder_.file("DIST02"));
  copy_standin("kervadol.exe", folder_.file("DIST02"));
  env_.set_starts(platform::FakeEnv::Starts::kReal);
  const RestoreOutcome outcome = start_restore(ctx_, "DIST02\\");
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(wait_for("DIST02/kervadol.exe.started"), folder_.file("DIST02") + "\n");
  // Where there is no tool, the start fails and says so.
  std::filesystem::create_directories(folder_.file("DIST03"));
  // DIST03 has no kervadol.exe, so the real start fails and is reported.
  EXPECT_FALSE(start_restore(ctx_, "DIST03\\").started);
  // The command file is written before the start is tried, so it is there even though the start
  // failed.
  EXPECT_TRUE(folder_.exists("DIST03/transzip.arc"));
}

}  // namespace
}  // namespace mdc::remote
