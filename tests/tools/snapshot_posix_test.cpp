// The snapshot tool, run as a program over a demo shop.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/fixtures/demo_data.h"

#ifdef MDC_SNAPSHOT
namespace mdc::fixtures {
namespace {

constexpr platform::LocalDateTime kNow{2026, 12, 11, 18, 0, 0};

// Runs the tool from `start_folder` with `args`; its exit code.
int run_snapshot(const std::string& start_folder, const std::string& args) {
  const std::string command = "cd '" + start_folder + "' && '" MDC_SNAPSHOT
                              "' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of a section "[name]" of a snapshot text, up to the next one.
std::string section(const std::string& text, const std::string& name) {
  const std::string head = "[" + name + "]\n";
  const std::size_t from = text.find(head);
  if (from == std::string::npos) return {};
  const std::size_t begin = from + head.size();
  const std::size_t end = text.find("\n[", begin);
  return text.substr(begin, end == std::string::npos ? end : end - begin);
}

TEST(SnapshotTest, PeriodLabelsAndARelativeOutputFolder) {
  test::TempFolder shop;
  test::TempFolder start;
  ASSERT_TRUE(make_demo_data(shop.path(), kNow).made);
  ASSERT_EQ(run_snapshot(start.path(), "'" + shop.path() +
                                           "' '2026-12-11 18:00:00' shots"
                                           " --period 01-11-2026 30-11-2026"),
            0);
  // The output lands where the tool was started, not in the data folder.
  EXPECT_FALSE(std::filesystem::exists(shop.file("shots")));
  const std::string monica2 = start.read("shots/monica2.tsv");
  EXPECT_TRUE(std::filesystem::exists(start.file("shots/monica2.png")));
  for (const char* grid : {"g1", "g2", "g3(0)", "g3(1)", "g3(2)"}) {
    EXPECT_FALSE(section(monica2, grid).empty()) << grid;
  }
  EXPECT_EQ(section(monica2, "labels"), "Text1\t01-11-2026\nText2\t30-11-2026\n");
  // The live monitor is no period screen: its day stays today.
  const std::string monica = section(start.read("shots/monica.tsv"), "labels");
  EXPECT_NE(monica.find("Label7\t11-12-2026\n"), std::string::npos) << monica;
  EXPECT_NE(monica.find("Label1\t18:00\n"), std::string::npos) << monica;
}

// The text of a PDF, by pdftotext; empty when it cannot be read.
std::string pdf_text(const std::string& pdf) {
  const std::string command = "pdftotext -layout '" + pdf + "' - 2>/dev/null";
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

TEST(SnapshotTest, ReportsBesideEveryScreenWithGrids) {
  test::TempFolder shop;
  test::TempFolder start;
  ASSERT_TRUE(make_demo_data(shop.path(), kNow).made);
  ASSERT_EQ(run_snapshot(start.path(), "'" + shop.path() +
                                           "' '2026-12-11 18:00:00' shots --reports"
                                           " --period 01-11-2026 30-11-2026"),
            0);
  for (const char* screen : {"monica", "monica2", "monica4", "postdist", "mpdist"}) {
    SCOPED_TRACE(screen);
    EXPECT_EQ(start.read("shots/" + std::string(screen) + ".xlsx").substr(0, 2), "PK");
    EXPECT_EQ(start.read("shots/" + std::string(screen) + ".pdf").substr(0, 5), "%PDF-");
  }
  // The menu has no grid: no report.
  EXPECT_FALSE(std::filesystem::exists(start.file("shots/Form1.pdf")));
  const std::string text = pdf_text(start.file("shots/monica2.pdf"));
  if (text.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_NE(text.find("Du 01-11-2026 au 30-11-2026"), std::string::npos);
  // The overall total of the screen, as its grid shows it.
  const std::string total = section(start.read("shots/monica2.tsv"), "g3(2)");
  const std::size_t name = total.find("Total g");
  ASSERT_NE(name, std::string::npos) << total;
  std::size_t tab = total.find('\t', total.find('\t', name) + 1);
  while (tab != std::string::npos && total[tab + 1] == '\t') ++tab;
  const std::string figure = total.substr(tab + 1, total.find('\t', tab + 1) - tab - 1);
  ASSERT_FALSE(figure.empty());
  EXPECT_NE(text.find(figure), std::string::npos) << figure;
}

TEST(SnapshotTest, WrongArgumentsAreRefusedWithoutWriting) {
  test::TempFolder shop;
  test::TempFolder start;
  const struct {
    const char* args;
  } kCases[] = {
      {"'2026-12-11 18:00:00' out --period 01-11-2026"},
      {"'2026-12-11 18:00:00' out --period 31-02-2026 30-11-2026"},
      {"'2026-12-11 18:00:00' out --periode 01-11-2026 30-11-2026"},
      {"'2026-13-11 18:00:00' out"},
      {"'2026-12-11 18:00:00' out --reports --reports"},
      {"'2026-12-11 18:00:00' out --reports 01-11-2026"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(run_snapshot(start.path(), "'" + shop.path() + "' " + c.args), 2)
        << c.args;
    EXPECT_FALSE(std::filesystem::exists(start.file("out"))) << c.args;
  }
}

}  // namespace
}  // namespace mdc::fixtures
#endif
