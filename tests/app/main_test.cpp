// The program started where it cannot show a window: it stops at once with
// its own message, neither crashing in the toolkit nor touching the folder.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace mdc::app {
namespace {

// The exit code the program must give when it has no display, as opposed to a crash status.
constexpr int kNoDisplayExit = 2;
// Thirty seconds per run: a program that hangs fails the assertion instead of blocking the suite.
constexpr int kWaitMs = 30000;
// A display nobody serves on this machine.
constexpr char kDeadDisplay[] = ":4719";
// The socket an X server for that display would listen on; if it exists, the display may be served
// and the test is skipped.
constexpr char kDeadDisplaySocket[] = "/tmp/.X11-unix/X4719";

TEST(Program, StopsWithItsOwnMessageWhenNoDisplayCanBeOpened) {
  const struct {
    const char* what;
    const char* display;
    const char* platform;
    const char* message;
  } kCases[] = {
      {"no display named", "", "", "aucun affichage disponible"},
      {"display not answering", kDeadDisplay, "",
       "l'affichage ne peut pas être ouvert"},
      {"unknown platform", "", "nowhere",
       "l'affichage ne peut pas être ouvert"},
  };
  if (std::filesystem::exists(kDeadDisplaySocket)) {
    GTEST_SKIP() << "a display is served at " << kDeadDisplay;
  }
  for (const auto& c : kCases) {
    test::TempFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Clears every variable that selects a display or a platform, so only the case's own settings
    // reach the child.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      env.remove(QString::fromLatin1(name));
    }
    // An empty string in the table means the variable is left unset.
    if (*c.display != '\0')
      env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
    if (*c.platform != '\0') {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                 QString::fromLatin1(c.platform));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    // Runs in an empty scratch folder so the last check can tell whether anything was written.
    program.setWorkingDirectory(QString::fromStdString(folder.path()));
    program.start(QStringLiteral(MDC_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(kWaitMs)) << c.what;
    // A normal exit with the chosen code and the expected message on standard error, not a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.what;
    EXPECT_EQ(program.exitCode(), kNoDisplayExit) << c.what;
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message)))
        << c.what << ": " << errors.toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << c.what;
  }
}

}  // namespace
}  // namespace mdc::app
