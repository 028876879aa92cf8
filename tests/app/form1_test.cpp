/*
 * Drives the start of the menu window through a scratch folder and a fake environment. A fresh
 * folder gets its settings files. A start command left in the parameter file opens its screen and
 * is then blanked. The buttons open their screens modally, and only "Fin" ends the program. The
 * screens are fake widgets registered by name that log how they were shown and close at once, so
 * each start() or click returns without a user. Damaged, blocked or unwritable folders must still
 * lead to the menu, whose footer says on one line when settings cannot be kept.
 */
#include "app/form1.h"

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "data/settings.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::app {

namespace {

// The first-start test shows the parameter file is 201 records in 4020 bytes, so each record is 20
// characters.
constexpr std::size_t kLength = data::kParameterRecordLength;

// Pads with spaces up to width and also cuts anything longer, since resize shrinks too; padded("")
// is one blank record.
std::string padded(std::string_view text, std::size_t width = kLength) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

// A screen that notes how it was shown and closes itself at once.
class FakeScreen : public QWidget {
 public:
  // Holds a reference to the log, which must outlive the screen; the fixture's opened_ does.
  FakeScreen(std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {}

 protected:
  void showEvent(QShowEvent*) override {
    // The screen counts as modal when it is the active modal widget or when it was flagged modal
    // before being shown.
    const bool modal = QApplication::activeModalWidget() == this || isModal();
    log_.push_back(name_ + (modal ? " modal" : " modeless"));
    // Closing from a zero-delay timer lets the show finish first; a modal loop then returns at
    // once instead of waiting for a user.
    QTimer::singleShot(0, this, &QWidget::close);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class Form1Test : public ::testing::Test {
 protected:
  // Registers only these three names, so any other screen a button or command asks for finds no
  // opener; the nothing-opened cases rely on this.
  Form1Test() {
    for (std::string_view name : {kLiveMonitorScreen, kRemoteRegisterScreen,
                                  kPeriodMonitorScreen}) {
      // name views the constant the loop walks and is copied into a std::string each time a screen
      // is made.
      openers_.add(name, [this, name](data::Context&, QWidget*) {
        return std::make_unique<FakeScreen>(opened_, std::string(name));
      });
    }
  }

  // A parameter file with a valid header and record 195 holding `command`.
  void leave_command(std::string_view command) {
    // A header record followed by 200 blank ones; record n, counted from 1, starts at byte (n - 1)
    // * kLength, where the command is written.
    std::string file = padded("#INIT#01-02-2020");
    file.resize(201 * kLength, ' ');
    file.replace((data::kStartCommandRecord - 1) * kLength, kLength, padded(command));
    folder_.write("WFICH142.WDO", file);
  }
  // The start-command record as the file now holds it, used to check that it was blanked.
  std::string start_command_record() const {
    return folder_.read("WFICH142.WDO")
        .substr((data::kStartCommandRecord - 1) * kLength, kLength);
  }

  // Declared before ctx_, which is built from the folder's path and from env_; members are built
  // in declaration order, so ctx_ must stay below both.
  test::TempFolder folder_;
  platform::FakeEnv env_;
  data::Context ctx_{env_, folder_.path()};
  ScreenOpeners openers_;
  std::vector<std::string> opened_;
};

TEST_F(Form1Test, FirstStartInAnEmptyFolderMakesTheSettingsFilesAndShowsTheMenu) {
  Form1 menu(ctx_, openers_);
  // In an empty folder start() creates the files and stays on the menu without opening any screen.
  EXPECT_EQ(menu.start(), StartOutcome::kMenu);
  EXPECT_TRUE(opened_.empty());

  const std::string parameters = folder_.read("WFICH142.WDO");
  // 201 records of 20 bytes: the header and 200 blank records.
  ASSERT_EQ(parameters.size(), 4020u);
  EXPECT_EQ(parameters.substr(0, kLength), padded("#INIT#12-11-2026"));
  EXPECT_EQ(parameters.substr(kLength), std::string(200 * kLength, ' '));
  const std::string switches = folder_.read("switch63.wdo");
  ASSERT_EQ(switches.size(), 1024u);
  // The switches file opens with 24 characters: the init tag, then a date and a time.
  EXPECT_EQ(switches.substr(0, 24), "#INIT#12-11-202610:30:00");
  // Each switch takes two characters after the 24-character header, so switch n starts at 24 + 2n.
  EXPECT_EQ(switches.substr(24 + 2 * data::kDefaultOnSwitch, 2), "1 ");
  EXPECT_TRUE(folder_.exists("w_cai020.wdo"));
  EXPECT_EQ(folder_.read("w_cai020.wdo"), "");

  // The settings every screen uses are loaded; the two settings files stay open.
  EXPECT_EQ(ctx_.settings().amount_format, "0.00");
  EXPECT_EQ(ctx_.settings().colours.foreground[1], data::kColourNotSet);
  EXPECT_EQ(data::switch_value(ctx_, data::kDefaultOnSwitch), 1);
  // After start the parameter and register-settings slots stay open, while the switch slot is
  // closed again.
  EXPECT_TRUE(ctx_.file_slots().is_open(data::kParameterSlot));
  EXPECT_TRUE(ctx_.file_slots().is_open(data::kRegisterSettingsSlot));
  EXPECT_FALSE(ctx_.file_slots().is_open(data::kSwitchSlot));

  EXPECT_EQ(menu.windowTitle(), QStringLiteral("Moniteur de Caisses "));
  EXPECT_EQ(menu.size(), QSize(1024, 738));
  // There is neither a close button nor minimise and maximise buttons, so the window is left only
  // through "Fin".
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST_F(Form1Test, StartCommandOpensItsScreenOrTheMenuAndIsConsumed) {
  // Only the upper-case tag is a command, with or without surrounding spaces; another case, a
  // longer name or a bare name leaves the menu.
  const struct {
    std::string_view record;
    std::vector<std::string> opened;
    StartOutcome outcome;
  } kCases[] = {
      {"#MONICA#", {"monica modal"}, StartOutcome::kEnded},
      {"  #MONICA#     ", {"monica modal"}, StartOutcome::kEnded},
      {"#POSTDIST#", {"postdist modal"}, StartOutcome::kEnded},
      {"#monica#", {}, StartOutcome::kMenu},
      {"#MONICA2#", {}, StartOutcome::kMenu},
      {"monica", {}, StartOutcome::kMenu},
      {"", {}, StartOutcome::kMenu},
  };
  for (const auto& c : kCases) {
    leave_command(c.record);
    opened_.clear();
    Form1 menu(ctx_, openers_);
    QSignalSpy ended(&menu, &Form1::program_ended);
    EXPECT_EQ(menu.start(), c.outcome) << c.record;
    EXPECT_EQ(opened_, c.opened) << c.record;
    // The record is blanked in every case, recognised or not, so a command acts only once.
    EXPECT_EQ(start_command_record(), padded("")) << c.record;
    const bool ends = c.outcome == StartOutcome::kEnded;
    // program_ended fires exactly once when the command's screen ran, and not at all when the menu
    // is shown.
    EXPECT_EQ(ended.size(), ends ? 1 : 0) << c.record;
    // Ending closes every file slot.
    EXPECT_EQ(ctx_.file_slots().is_open(data::kParameterSlot), !ends) << c.record;
    EXPECT_EQ(ctx_.file_slots().is_open(data::kRegisterSettingsSlot), !ends) << c.record;
  }
}

// The first start consumes the command, so the second, on the same folder and context, shows the
// menu and opens nothing more.
TEST_F(Form1Test, SecondStartAfterACommandShowsTheMenu) {
  leave_command("#MONICA#");
  {
    Form1 first(ctx_, openers_);
    EXPECT_EQ(first.start(), StartOutcome::kEnded);
  }
  // first has been destroyed at the end of its block before second is built.
  Form1 second(ctx_, openers_);
  EXPECT_EQ(second.start(), StartOutcome::kMenu);
  EXPECT_EQ(opened_, std::vector<std::string>{"monica modal"});
}

TEST_F(Form1Test, CommandForAScreenThatDoesNotExistShowsTheMenu) {
  // An empty registry: the command names a screen nobody can make, so start falls back to the
  // menu, yet the record is still blanked.
  ScreenOpeners none;
  leave_command("#POSTDIST#");
  Form1 menu(ctx_, none);
  EXPECT_EQ(menu.start(), StartOutcome::kMenu);
  EXPECT_EQ(start_command_record(), padded(""));
}

TEST_F(Form1Test, MenuButtonsOpenTheirScreensModallyAndTheMenuStays) {
  Form1 menu(ctx_, openers_);
  ASSERT_EQ(menu.start(), StartOutcome::kMenu);
  menu.show();
  // Command4 and Command5 lead to screens this fixture does not register, so clicking them opens
  // nothing and the menu stays.
  const struct {
    const char* button;
    const char* caption;
    std::vector<std::string> opened;
  } kCases[] = {
      {"Command1", "Postes distants", {"postdist modal"}},
      {"Command2", "monica ", {"monica modal"}},
      {"Command3", "monica 2", {"monica2 modal"}},
      {"Command4", "mp dist", {}},   // screen not registered: nothing
      {"Command5", "monica 4", {}},
  };
  for (const auto& c : kCases) {
    opened_.clear();
    auto* button = menu.findChild<QAbstractButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.button;
    // The fake screen closes itself from its timer, so the click returns once the modal screen has
    // been shown.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened_, c.opened) << c.button;
    EXPECT_FALSE(menu.ended()) << c.button;
    EXPECT_TRUE(menu.isVisible()) << c.button;
  }
  EXPECT_EQ(menu.findChild<QAbstractButton*>("Command1")->geometry(), QRect(72, 506, 97, 53));
  EXPECT_EQ(menu.findChild<QAbstractButton*>("Command4")->geometry(), QRect(278, 342, 99, 55));
}

TEST_F(Form1Test, FinClosesEverySlotAndEndsTheProgram) {
  Form1 menu(ctx_, openers_);
  menu.start();
  menu.show();
  // Without "Fin" the window refuses to close.
  EXPECT_FALSE(menu.close());
  EXPECT_TRUE(menu.isVisible());

  QSignalSpy ended(&menu, &Form1::program_ended);
  // The "Fin" button's object name is image1.
  auto* fin = menu.findChild<QAbstractButton*>("image1");
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(fin->text(), QStringLiteral("Fin"));
  EXPECT_EQ(fin->geometry(), QRect(902, 636, 97, 53));
  QTest::mouseClick(fin, Qt::LeftButton);
  // One signal, the window hidden and both settings slots closed.
  EXPECT_EQ(ended.size(), 1);
  EXPECT_TRUE(menu.ended());
  EXPECT_FALSE(menu.isVisible());
  EXPECT_FALSE(ctx_.file_slots().is_open(data::kParameterSlot));
  EXPECT_FALSE(ctx_.file_slots().is_open(data::kRegisterSettingsSlot));
}

// Damaged or unusable data folders: the monitor still starts and shows the
// menu with what it could read.
TEST_F(Form1Test, DamagedFilesNeverStopTheStart) {
  const struct {
    const char* what;
    std::function<void(test::TempFolder&, platform::FakeEnv&)> damage;
  } kCases[] = {
      {"odd length",
       [](test::TempFolder& f, platform::FakeEnv&) {
         // A 20-byte header plus five stray bytes, not a whole number of records; the switches
         // file holds only the init tag.
         f.write("WFICH142.WDO", padded("#INIT#01-02-2020") + "#I#25");
         f.write("switch63.wdo", "#INIT#");
       }},
      {"random bytes",
       [](test::TempFolder& f, platform::FakeEnv&) {
         std::string noise(4020, '\0');
         // A fixed seed makes the noise the same on every run, so a failure repeats; each byte
         // takes bits 16 to 23 of the next state.
         unsigned state = 12345;
         for (char& ch : noise) {
           state = state * 1103515245u + 12345u;
           ch = static_cast<char>(state >> 16);
         }
         f.write("WFICH142.WDO", noise);
         f.write("w_cai020.wdo", noise);
         f.write("switch63.wdo", noise.substr(0, 1024));
       }},
      {"folders where files should be",
       [](test::TempFolder& f, platform::FakeEnv&) {
         for (const char* name : {"WFICH142.WDO", "w_cai020.wdo", "switch63.wdo"}) {
           // A folder under each file's name cannot be opened or written as a file.
           std::filesystem::create_directory(f.file(name));
         }
       }},
      {"writes fail", [](test::TempFolder&, platform::FakeEnv& env) {
         // Writes fail from the first one on, and the sticky flag keeps them failing.
         env.fail_write(1, /*sticky=*/true);
       }},
  };
  for (const auto& c : kCases) {
    // Each case gets its own folder, environment and context, so the damage does not carry over to
    // the next case.
    test::TempFolder folder;
    platform::FakeEnv env;
    c.damage(folder, env);
    data::Context ctx(env, folder.path());
    Form1 menu(ctx, openers_);
    EXPECT_EQ(menu.start(), StartOutcome::kMenu) << c.what;
    EXPECT_TRUE(opened_.empty()) << c.what;
    menu.show();
    EXPECT_TRUE(menu.isVisible()) << c.what;
  }
}

}  // namespace
}  // namespace mdc::app

namespace mdc::app {
namespace {

// Tab goes through the buttons as the guide lists the screens, top to
// bottom, then "Fin", and back to the first.
TEST(Form1Keyboard, TabFollowsTheGuide) {
  test::TempFolder folder;
  platform::FakeEnv env;
  data::Context ctx(env, folder.path());
  ScreenOpeners openers;
  Form1 menu(ctx, openers);
  QStringList seen;
  QWidget* w = menu.nextInFocusChain();
  // Walks the focus chain from the widget after the menu until it comes back round; the guard ends
  // the walk after 100 steps if the chain never returns to the menu.
  for (int guard = 0; w != &menu && guard < 100; ++guard, w = w->nextInFocusChain()) {
    // Only buttons that accept Tab focus count; other widgets in the chain are skipped.
    if (qobject_cast<QAbstractButton*>(w) && (w->focusPolicy() & Qt::TabFocus)) {
      seen << qobject_cast<QAbstractButton*>(w)->text().trimmed();
    }
  }
  EXPECT_EQ(seen.join(QStringLiteral(", ")).toStdString(),
            "monica, monica 2, monica 4, Postes distants, mp dist, Analyse, Fin");
}

// A folder where the settings cannot be written still shows the menu, and
// its footer says in one line that nothing will be kept. (A folder in place
// of a settings file cannot be written even by the system's administrator.)
TEST(Form1Footer, SaysWhenTheSettingsCannotBeKept) {
  const struct {
    const char* name;
    // Null for the case where nothing is blocked.
    const char* blocked;  // a folder in place of this file, or none
    bool notice;
  } kCases[] = {
      {"writable", nullptr, false},
      {"switches", "switch63.wdo", true},
      {"parameters", "WFICH142.WDO", true},
      {"register settings", "W_CAI020.WDO", true},
  };
  for (const auto& c : kCases) {
    test::TempFolder folder;
    // A folder under that file's name makes the file impossible to write.
    if (c.blocked) std::filesystem::create_directory(folder.file(c.blocked));
    platform::FakeEnv env;
    data::Context ctx(env, folder.path());
    ScreenOpeners openers;
    Form1 menu(ctx, openers);
    EXPECT_EQ(menu.start(), StartOutcome::kMenu) << c.name;
    // settings_can_be_kept is false exactly when a file is blocked.
    EXPECT_EQ(settings_can_be_kept(ctx), !c.notice) << c.name;
    const auto* footer = menu.findChild<QLabel*>(QStringLiteral("footer"));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->text().contains(QStringLiteral("ne seront pas conservés")),
              c.notice)
        << c.name << ": " << footer->text().toStdString();
    // The notice stays on a single line.
    EXPECT_FALSE(footer->text().contains(QLatin1Char('\n'))) << c.name;
    // Closes the settings files explicitly before this iteration's context and folder go out of
    // scope.
    ctx.file_slots().close_all();
  }
}

}  // namespace
}  // namespace mdc::app
