// The demonstration shop's own programs, started for real in a demo folder
// as the monitor starts them: the unpacker through the hand-over of "Récup",
// the point-of-sale stand-in and the restore tool in their folders.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "data/context.h"
#include "data/keyed_log.h"
#include "data/record_layout.h"
#include "data/remote_stations.h"
#include "remote/core/hand_over.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/demo_data.h"
#include "tools/fixtures/pos_writer.h"
#include "tools/fixtures/zip_archive.h"

namespace mdc::fixtures {
namespace {

#ifdef MDC_DEMO_PROGRAMS
const std::string kPrograms = MDC_DEMO_PROGRAMS;
#else
const std::string kPrograms;
#endif

constexpr platform::LocalDateTime kEvening{2026, 12, 11, 18, 0, 0};

// Runs `program` of the demo in `folder`; its exit code, what it printed
// in `out`.
int run_in(const std::string& folder, const std::string& program,
           const std::string& arguments, std::string* out = nullptr) {
  const std::string printed = folder + "/.printed";
  const std::string command = "cd '" + folder + "' && '" + kPrograms + "/" +
                              program + "' " + arguments + " >'" + printed +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  if (out) {
    std::ifstream in(printed, std::ios::binary);
    out->assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(printed);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DemoProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kPrograms.empty()) GTEST_SKIP() << "built without the demo's programs";
    ASSERT_TRUE(make_demo_data(shop_.path(), kEvening).made);
    for (const char* program : {"durnak02.exe", "zolvin_caisse.exe"}) {
      std::filesystem::copy_file(kPrograms + "/" + program, shop_.file(program));
    }
    std::filesystem::copy_file(kPrograms + "/kervadol.exe",
                               shop_.file("DIST02/kervadol.exe"));
  }

  // The command file of "Récup" as the monitor writes it.
  void ask_unpacking(const std::string& chemin, const std::string& archive,
                     const std::string& desktop) {
    shop_.write("durnak02.ini", chemin + "\r\n" + desktop + "\\\r\n" + archive +
                                    "\r\nPoste : Kiosque de la Plage\r\n");
    data::Context ctx(platform::system_env(), shop_.path());
    data::ecrit_valeur(ctx, "SIG-DN02", "AUTO");
    ctx.file_slots().close_all();
  }
  std::string signal() {
    data::Context ctx(platform::system_env(), shop_.path());
    std::string value = data::trim(data::lit_valeur(ctx, "SIG-DN02"));
    ctx.file_slots().close_all();
    return value;
  }

  test::TempFolder shop_;
};

// "Récup" on a remote register: the monitor writes its command file and
// starts the unpacker, which unpacks the desktop's archive into the
// register's folder and empties the signal that the monitor waits on.
TEST_F(DemoProgramsTest, TheUnpackerBringsTheArchiveOfRécupIn) {
  const std::string fresh = "a journal brought back from the register";
  shop_.write("Bureau/dist02.zip",
              stored_zip({{"W_CAI028.WDO", fresh}, {"W_FIJO33.WDO", "notes"}},
                         kEvening));
  ::setenv("XDG_DESKTOP_DIR", shop_.file("Bureau").c_str(), 1);
  data::Context ctx(platform::system_env(), shop_.path());
  data::ouvre_postes_distants(ctx);
  const data::poste_distant line = data::read_poste_distant(ctx, 2);
  ASSERT_EQ(data::trim(line.fichier()), "dist02");
  ASSERT_TRUE(remote::prepare_unpacking(ctx, line));
  ::unsetenv("XDG_DESKTOP_DIR");
  EXPECT_EQ(shop_.read("durnak02.ini").substr(0, 8), "DIST02\\\r");
  ASSERT_TRUE(remote::start_command_line(ctx, remote::kUnpackerProgram));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!remote::unpacking_done(ctx) && std::chrono::steady_clock::now() < deadline) {
    ctx.file_slots().close_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(remote::unpacking_done(ctx));
  ctx.file_slots().close_all();
  EXPECT_EQ(shop_.read("DIST02/W_CAI028.WDO"), fresh);
  EXPECT_EQ(shop_.read("DIST02/W_FIJO33.WDO"), "notes");
}

// The demo's own desktop archive holds the register's journal up to now.
TEST_F(DemoProgramsTest, TheDemoArchiveOnTheDesktopUnpacks) {
  const std::string before = shop_.read("DIST02/W_CAI028.WDO");
  ask_unpacking("DIST02\\", "dist02.zip", shop_.file("Bureau"));
  std::string out;
  EXPECT_EQ(run_in(shop_.path(), "durnak02.exe", "", &out), 0) << out;
  EXPECT_EQ(signal(), "");
  EXPECT_GT(shop_.read("DIST02/W_CAI028.WDO").size(), before.size());
}

// Whatever is wrong, nothing is written, the signal stays for the monitor's
// wait to be stopped, and the message says why.
TEST_F(DemoProgramsTest, TheUnpackerRefusesBadRequestsAndWritesNothing) {
  std::string good = stored_zip({{"W_CAI028.WDO", "new"}}, kEvening);
  std::string flipped = good;
  flipped[good.find("new")] = 'N';  // its CRC no longer matches
  shop_.write("Bureau/good.zip", good);
  shop_.write("Bureau/flipped.zip", flipped);
  shop_.write("Bureau/short.zip", good.substr(0, good.size() / 2));
  shop_.write("Bureau/escape.zip", stored_zip({{"../W_CAI028.WDO", "new"}}, kEvening));
  shop_.write("Bureau/empty.zip", stored_zip({}, kEvening));
  std::filesystem::create_directory(shop_.path() + "/../outside-" +
                                    std::filesystem::path(shop_.path()).filename().string());
  const struct {
    const char* name;
    std::string chemin, archive, desktop, said;
  } kCases[] = {
      {"damaged entry", "DIST02\\", "flipped.zip", shop_.file("Bureau"), "endommagée"},
      {"cut short", "DIST02\\", "short.zip", shop_.file("Bureau"), "ne peut être ouverte"},
      {"missing", "DIST02\\", "dist09.zip", shop_.file("Bureau"), "n'existe pas"},
      {"entry outside", "DIST02\\", "escape.zip", shop_.file("Bureau"), "hors du dossier"},
      {"empty", "DIST02\\", "empty.zip", shop_.file("Bureau"), "vide"},
      {"no desktop", "DIST02\\", "good.zip", shop_.file("Nowhere"), "n'existe pas"},
      {"archive with a folder", "DIST02\\", "../W_CAI028.WDO", shop_.file("Bureau"),
       "simple nom"},
      {"folder outside the demo", "..\\outside-" +
           std::filesystem::path(shop_.path()).filename().string() + "\\",
       "good.zip", shop_.file("Bureau"), "n'est pas un dossier de la démonstration"},
  };
  const std::string journal = shop_.read("W_CAI028.WDO");
  const std::string remote_journal = shop_.read("DIST02/W_CAI028.WDO");
  for (const auto& c : kCases) {
    ask_unpacking(c.chemin, c.archive, c.desktop);
    std::string out;
    EXPECT_EQ(run_in(shop_.path(), "durnak02.exe", "", &out), 1) << c.name;
    EXPECT_NE(out.find(c.said), std::string::npos) << c.name << ": " << out;
    EXPECT_EQ(signal(), "AUTO") << c.name;
    EXPECT_EQ(shop_.read("W_CAI028.WDO"), journal) << c.name;
    EXPECT_EQ(shop_.read("DIST02/W_CAI028.WDO"), remote_journal) << c.name;
  }
  std::filesystem::remove_all(shop_.path() + "/../outside-" +
                              std::filesystem::path(shop_.path()).filename().string());
}

// "Visu" leaves the consultation file and hands over: the stand-in shows the
// register being consulted and takes the file away.
TEST_F(DemoProgramsTest, ThePointOfSaleStandInShowsTheRegisterConsulted) {
  shop_.write("wfichdir.wdo", "DIST02\\{F}March\xE9 couvert\r\n");
  std::string out;
  EXPECT_EQ(run_in(shop_.path(), "zolvin_caisse.exe", "--texte", &out), 0) << out;
  EXPECT_NE(out.find("Programme de caisse — démonstration"), std::string::npos) << out;
  EXPECT_NE(out.find("Consultation du poste : Marché couvert (DIST02\\)"),
            std::string::npos)
      << out;
  EXPECT_FALSE(shop_.exists("wfichdir.wdo"));
  // "Fin" hands over without a consultation.
  EXPECT_EQ(run_in(shop_.path(), "zolvin_caisse.exe", "--texte", &out), 0) << out;
  EXPECT_NE(out.find("a rendu la main"), std::string::npos) << out;
}

// "mp dist" writes the register folder's transzip.arc and starts the
// restore tool there: it notes what it was asked and says so.
TEST_F(DemoProgramsTest, TheRestoreToolRecordsWhatItWasAsked) {
  // Started as the monitor starts it, but told to show no window.
  ::setenv("MDC_DEMO_SANS_FENETRE", "1", 1);
  data::Context ctx(platform::system_env(), shop_.path());
  const remote::RestoreOutcome started = remote::start_restore(ctx, "DIST02\\");
  EXPECT_TRUE(started.command_written);
  EXPECT_TRUE(started.started);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!shop_.exists("DIST02/kervadol.log") &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::unsetenv("MDC_DEMO_SANS_FENETRE");
  EXPECT_NE(shop_.read("DIST02/kervadol.log").find("restauration demandée : #DIR#DIST02\\"),
            std::string::npos);
  std::string out;
  EXPECT_EQ(run_in(shop_.file("DIST02"), "kervadol.exe", "--texte", &out), 0);
  EXPECT_NE(out.find("Restauration demandée : #DIR#DIST02\\"), std::string::npos) << out;
  EXPECT_NE(out.find("rien n'a été restauré"), std::string::npos) << out;
}

// Outside a demonstration shop every program refuses and writes nothing.
TEST_F(DemoProgramsTest, EveryProgramRefusesAFolderWithoutTheMark) {
  test::TempFolder real;
  real.write("W_CAI028.WDO", "a real shop's journal");
  real.write("durnak02.ini", "DIST01\\\r\n" + shop_.file("Bureau") + "\\\r\ndist01.zip\r\n");
  real.write("transzip.arc", "#DIR#\r\n");
  real.write("wfichdir.wdo", "DIST01\\{F}x\r\n");
  for (const char* program : {"durnak02.exe", "zolvin_caisse.exe", "kervadol.exe"}) {
    std::string out;
    EXPECT_EQ(run_in(real.path(), program, "--texte", &out), 1) << program;
    EXPECT_NE(out.find("n'est pas un dossier de démonstration"), std::string::npos)
        << program << ": " << out;
  }
  EXPECT_EQ(real.read("W_CAI028.WDO"), "a real shop's journal");
  EXPECT_TRUE(real.exists("wfichdir.wdo"));
  EXPECT_FALSE(real.exists("kervadol.log"));
  EXPECT_FALSE(real.exists("DIST01"));
}

}  // namespace
}  // namespace mdc::fixtures
