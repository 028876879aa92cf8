/*
 * Checks the settings files read at start. The parameter file is a header and 200 records, source
 * of the colour table and the start command; the register settings file gives the amount format,
 * department names and payment monitor flags; the switch file is a header then two characters per
 * switch. The ensure, open and load functions create missing files, complete files that were cut
 * short, and copy a foreign file to .bak before rewriting it. The tests drive these paths with the
 * fake environment's failing writes. Loaded values land in ctx_.settings() or are read through
 * switch_value and read_start_command, and new headers carry the fake clock's date.
 */
#include "data/settings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::data {
namespace {

// A new parameter file is 4020 bytes for a header and 200 records, which makes each record 20
// bytes.
constexpr std::size_t kLength = kParameterRecordLength;

std::string padded(std::string_view text, std::size_t width = kLength) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

// A parameter file with a valid header and the given records (1-based).
std::string parameter_file(std::initializer_list<std::pair<int, std::string_view>> records,
                           int count = 201) {
  std::string file = padded("#INIT#01-02-2020");
  file.resize(count * kLength, ' ');
  for (const auto& [n, text] : records) {
    file.replace((n - 1) * kLength, kLength, padded(text));
  }
  return file;
}

// A register settings file holding the given records.
std::string register_file(std::initializer_list<std::pair<int, std::string_view>> records) {
  std::string file;
  for (const auto& [n, text] : records) {
    if (file.size() < n * kLength) file.resize(n * kLength, ' ');
    file.replace((n - 1) * kLength, kLength, padded(text));
  }
  return file;
}

// The header and the switch string are each padded to their own width.
std::string switch_file(std::string_view header, std::string_view switches) {
  return padded(header, kSwitchHeaderWidth) + padded(switches, kSwitchStringWidth);
}

class SettingsTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  Context ctx_{env_, folder_.path()};

  std::string record(std::string_view file, int n) const {
    return folder_.read(file).substr((n - 1) * kLength, kLength);
  }
};

TEST_F(SettingsTest, NewParameterFileHoldsHeaderAndTwoHundredBlankRecords) {
  ensure_parameter_file(ctx_);
  load_colour_table(ctx_);
  const std::string file = folder_.read("WFICH142.WDO");
  ASSERT_EQ(file.size(), 4020u);
  EXPECT_EQ(file.substr(0, kLength), padded("#INIT#12-11-2026"));
  EXPECT_EQ(file.substr(kLength), std::string(200 * kLength, ' '));
  // Colour slots 1 to 9 read as not set when their records are blank, while slots 0 and 10 keep 0.
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(ctx_.settings().colours.foreground[k], kColourNotSet) << k;
    EXPECT_EQ(ctx_.settings().colours.background[k], kColourNotSet) << k;
  }
  EXPECT_EQ(ctx_.settings().colours.foreground[0], 0);
  EXPECT_EQ(ctx_.settings().colours.background[10], 0);
}

// A write that stops on the way (a kill, a full disk) leaves a file that is
// made whole at the next start: a file cut after its header is completed, and
// a header is only written once what it announces is there.
TEST_F(SettingsTest, SettingsFilesCutShortAreCompletedAtTheNextStart) {
  // Record 11 carries text, so a cut at 217 bytes falls inside it: with 20-byte records, it starts
  // at byte 200.
  const std::string parameters = parameter_file({{11, "#COUL01#255"}});
  std::string switches(kSwitchStringWidth, ' ');
  // Each switch takes two characters at twice its number. Here switch 0 gets 7 and the default-on
  // switch gets 1.
  switches.replace(2 * kDefaultOnSwitch, 2, "1 ");
  switches.replace(0, 2, "7 ");
  const std::string switch_record = switch_file("#INIT#01-02-202009:00:00", switches);
  const struct {
    const char* name;
    const char* file;
    std::string before;  // written by an earlier version, cut short
    std::string after;
  } kCases[] = {
      {"parameters cut after the header", "WFICH142.WDO", parameters.substr(0, kLength),
       parameter_file({})},
      {"parameters cut inside a record", "WFICH142.WDO", parameters.substr(0, 217),
       parameters},
      {"switches cut after the header", "switch63.wdo",
       switch_record.substr(0, kSwitchHeaderWidth),
       switch_file("#INIT#01-02-202009:00:00", std::string(2 * kDefaultOnSwitch, ' ') + "1")},
      {"switches cut inside the string", "switch63.wdo", switch_record.substr(0, 30),
       switch_record},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    folder_.write(c.file, c.before);
    ensure_parameter_file(ctx_);
    load_switches(ctx_);
    EXPECT_EQ(folder_.read(c.file), c.after);
    // The default-on switch reads 1 after every repair.
    EXPECT_EQ(switch_value(ctx_, kDefaultOnSwitch), 1);
    // Closing the slots and removing both files makes each case start from nothing.
    ctx_.file_slots().close_all();
    std::filesystem::remove(folder_.file("WFICH142.WDO"));
    std::filesystem::remove(folder_.file("switch63.wdo"));
  }
}

TEST_F(SettingsTest, AWriteThatFailsLeavesNoHeaderAndTheNextStartMakesTheFile) {
  const struct {
    const char* name;
    const char* file;
    void (*start)(Context&);
    std::size_t size;
  } kCases[] = {{"parameters", "WFICH142.WDO", ensure_parameter_file, 4020},
                {"switches", "switch63.wdo", load_switches, 1024}};
  for (const auto& c : kCases) {
    for (int failing = 1; failing <= 2; ++failing) {  // the body, the header
      SCOPED_TRACE(std::string(c.name) + ", write " + std::to_string(failing));
      env_.fail_write(failing);
      c.start(ctx_);
      env_.fail_write(0);
      ctx_.file_slots().close_all();
      EXPECT_FALSE(folder_.read(c.file).starts_with("#INIT#"));
      c.start(ctx_);
      ctx_.file_slots().close_all();
      EXPECT_TRUE(folder_.read(c.file).starts_with("#INIT#"));
      EXPECT_EQ(folder_.read(c.file).size(), c.size);
      std::filesystem::remove(folder_.file(c.file));
      // Any copies a repair set aside are removed too, so the next round starts without them.
      for (const char* copy : {".bak", ".bak2"}) {
        std::filesystem::remove(folder_.file(std::string(c.file) + copy));
      }
    }
  }
}

TEST_F(SettingsTest, ColourRecordsGiveTheirNumberOnlyAfterThePrefix) {
  const struct {
    std::string_view text;
    std::int32_t colour;
  } kCases[] = {
      {"#I#255", 255},
      {"#I#", 0},             // prefix alone: black
      {"255", kColourNotSet},  // no prefix
      {"#i#255", kColourNotSet},
      {" #I#255", kColourNotSet},
      {"#I# 8421504", 8421504},
      {"#I#16777215xyz", 16777215},
      {"#I#1E3", 1000},
      {"#I#abc", 0},
      {"", kColourNotSet},
  };
  for (const auto& c : kCases) {
    folder_.write("WFICH142.WDO", parameter_file({{173, c.text}, {184, c.text}}));
    ensure_parameter_file(ctx_);
    load_colour_table(ctx_);
    EXPECT_EQ(ctx_.settings().colours.foreground[3], c.colour) << c.text;
    EXPECT_EQ(ctx_.settings().colours.background[4], c.colour) << c.text;
  }
}

TEST_F(SettingsTest, ColoursBeyondTheEndOfAShortFileAreNotSet) {
  // Foreground k comes from record 170+k and background k from record 180+k. In a 175-record file,
  // record 181, background 1, lies past the end and is not set.
  folder_.write("WFICH142.WDO", parameter_file({{171, "#I#12"}}, 175));
  ensure_parameter_file(ctx_);
  load_colour_table(ctx_);
  EXPECT_EQ(ctx_.settings().colours.foreground[1], 12);
  EXPECT_EQ(ctx_.settings().colours.background[1], kColourNotSet);
}

TEST_F(SettingsTest, ForeignParameterFileIsReinitialisedAfterACopyIsKept) {
  // A marker in lower case is not the marker: colours and start command go.
  std::string foreign = parameter_file({{171, "#I#255"}, {195, "#MONICA#"}});
  foreign.replace(0, 6, "#init#");
  folder_.write("WFICH142.WDO", foreign);

  ensure_parameter_file(ctx_);
  load_colour_table(ctx_);

  // The copy holds the foreign bytes exactly, and the rewritten file gets a fresh header with the
  // fake clock's date and a blank record 195.
  EXPECT_EQ(folder_.read("WFICH142.WDO.bak"), foreign);
  EXPECT_EQ(record("WFICH142.WDO", 1), padded("#INIT#12-11-2026"));
  EXPECT_EQ(record("WFICH142.WDO", 195), padded(""));
  EXPECT_EQ(ctx_.settings().colours.foreground[1], kColourNotSet);
  EXPECT_EQ(read_start_command(ctx_), "");
}

// A foreign file that keeps its content, because no copy of it could be made
// or its defaults could not be written, is read as holding its defaults and
// never written to: its colours and its start command are not taken.
TEST_F(SettingsTest, ForeignParameterFileLeftAsItWasIsReadAsDefaults) {
  const struct {
    const char* what;
    int failing_write;  // 1: the copy; 2: the defaults
    bool copy_kept;
  } kCases[] = {
      {"copy fails", 1, false},
      {"defaults not written", 2, true},
  };
  std::string foreign = parameter_file({{171, "#I#255"}, {195, "#MONICA#"}});
  foreign.replace(0, 6, "#init#");
  for (const auto& c : kCases) {
    folder_.write("WFICH142.WDO", foreign);
    // Each case starts with no copy on disk, so any copy afterwards was made by that case.
    std::filesystem::remove(folder_.file("WFICH142.WDO.bak"));
    env_.fail_write(c.failing_write);
    ensure_parameter_file(ctx_);
    load_colour_table(ctx_);
    EXPECT_EQ(ctx_.settings().colours.foreground[1], kColourNotSet) << c.what;
    EXPECT_EQ(read_start_command(ctx_), "") << c.what;
    EXPECT_EQ(folder_.read("WFICH142.WDO"), foreign) << c.what;
    EXPECT_EQ(folder_.exists("WFICH142.WDO.bak"), c.copy_kept) << c.what;
  }
}

TEST_F(SettingsTest, ValidParameterFileIsLeftAsItIs) {
  const std::string file = parameter_file({{171, "#I#255"}});
  folder_.write("WFICH142.WDO", file);
  ensure_parameter_file(ctx_);
  EXPECT_EQ(folder_.read("WFICH142.WDO"), file);
  EXPECT_FALSE(folder_.exists("WFICH142.WDO.bak"));
}

TEST_F(SettingsTest, StartCommandIsReadTrimmedAndBlankedWhateverItHolds) {
  const struct {
    std::string_view record;
    std::string_view command;
  } kCases[] = {
      {"#MONICA#", "#MONICA#"},
      {"  #POSTDIST#   ", "#POSTDIST#"},
      {"#monica#", "#monica#"},
      {"rubbish", "rubbish"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    folder_.write("WFICH142.WDO", parameter_file({{195, c.record}}));
    ensure_parameter_file(ctx_);
    EXPECT_EQ(read_start_command(ctx_), c.command) << c.record;
    EXPECT_EQ(record("WFICH142.WDO", 195), padded("")) << c.record;
    EXPECT_EQ(read_start_command(ctx_), "") << "consumed: " << c.record;
  }
}

TEST_F(SettingsTest, AmountFormatNeedsItsPrefix) {
  const struct {
    std::string_view record;
    std::string_view format;
  } kCases[] = {
      {"#.#0.000", "0.000"},
      {"0.000", "0.00"},
      {"#.#  0.0   ", "0.0"},
      {"#.#", ""},
      {"#,#0.000", "0.00"},
  };
  for (const auto& c : kCases) {
    folder_.write("w_cai020.wdo", register_file({{kAmountFormatRecord, c.record}}));
    open_register_settings(ctx_);
    load_amount_format(ctx_);
    EXPECT_EQ(ctx_.settings().amount_format, c.format) << c.record;
  }
}

TEST_F(SettingsTest, MissingRegisterSettingsGiveDefaultsAndAnEmptyFile) {
  open_register_settings(ctx_);
  load_amount_format(ctx_);
  load_department_names(ctx_);
  EXPECT_TRUE(folder_.exists("w_cai020.wdo"));
  EXPECT_EQ(folder_.read("w_cai020.wdo"), "");
  EXPECT_EQ(ctx_.settings().amount_format, "0.00");
  // Records that do not exist read as zero bytes, which trimming keeps.
  EXPECT_EQ(ctx_.settings().department_names[0], "A " + std::string(kLength, '\0'));
  EXPECT_EQ(ctx_.settings().department_names[19], "T " + std::string(kLength, '\0'));
}

TEST_F(SettingsTest, DepartmentNamesAreLetterSpaceAndTrimmedName) {
  // Department k comes from record 100+k and reads as the letter A+k, a space and the trimmed
  // name. Other bytes, such as 0xC9, pass through unchanged.
  folder_.write("w_cai020.wdo", register_file({{100, ""},
                                               {102, "  Boissons  "},
                                               {119, "\xC9picerie fine"}}));
  open_register_settings(ctx_);
  load_department_names(ctx_);
  EXPECT_EQ(ctx_.settings().department_names[0], "A ");
  EXPECT_EQ(ctx_.settings().department_names[2], "C Boissons");
  EXPECT_EQ(ctx_.settings().department_names[19], "T \xC9picerie fine");
}

TEST_F(SettingsTest, NewSwitchFileTurnsOnlySwitch44OnAndIsClosedAfterLoading) {
  // A new switch file is stamped with the fake clock's date and time and turns on only the
  // default-on switch. The values stay in the context after the file is closed.
  load_switches(ctx_);
  const std::string file = folder_.read("switch63.wdo");
  ASSERT_EQ(file.size(), 1024u);
  EXPECT_EQ(file.substr(0, kSwitchHeaderWidth), "#INIT#12-11-202610:30:00");
  std::string switches(kSwitchStringWidth, ' ');
  switches.replace(2 * kDefaultOnSwitch, 2, "1 ");
  EXPECT_EQ(file.substr(kSwitchHeaderWidth), switches);
  EXPECT_FALSE(ctx_.file_slots().is_open(kSwitchSlot));
  EXPECT_EQ(switch_value(ctx_, kDefaultOnSwitch), 1);
  EXPECT_EQ(switch_value(ctx_, kColourThemeSwitch), 0);
}

TEST_F(SettingsTest, SwitchReadsTheLeadingNumberOfItsTwoCharacters) {
  const struct {
    std::string_view value;
    std::int16_t expected;
  } kCases[] = {
      {"1 ", 1}, {" 1", 1}, {"-1", -1}, {"x1", 0}, {"  ", 0}, {"99", 99}, {"1x", 1},
  };
  for (const auto& c : kCases) {
    std::string switches(kSwitchStringWidth, ' ');
    switches.replace(2 * kColourThemeSwitch, 2, c.value);
    folder_.write("switch63.wdo", switch_file("#INIT#01-02-202012:00:00", switches));
    load_switches(ctx_);
    EXPECT_EQ(switch_value(ctx_, kColourThemeSwitch), c.expected) << c.value;
    EXPECT_EQ(switch_value(ctx_, kColourThemeSwitch + 1), 0) << c.value;
  }
}

TEST_F(SettingsTest, SwitchesReadZeroBeforeLoadingAndOutsideTheirRange) {
  // Before any load, every switch reads 0. With every character 9, each switch in range reads 99,
  // while numbers below 0 or from kSwitchCount on read 0.
  EXPECT_EQ(switch_value(ctx_, kColourThemeSwitch), 0);
  std::string switches(kSwitchStringWidth, '9');
  folder_.write("switch63.wdo", switch_file("#INIT#01-02-202012:00:00", switches));
  load_switches(ctx_);
  EXPECT_EQ(switch_value(ctx_, 0), 99);
  EXPECT_EQ(switch_value(ctx_, kSwitchCount - 1), 99);
  EXPECT_EQ(switch_value(ctx_, kSwitchCount), 0);
  EXPECT_EQ(switch_value(ctx_, -1), 0);
}

TEST_F(SettingsTest, ForeignSwitchFileLeftAsItWasIsReadAsDefaults) {
  const std::string foreign = switch_file("SWITCH V2", std::string(kSwitchStringWidth, '1'));
  // Whether the copy or the defaults fail, the foreign file stays byte for byte as it was, yet the
  // values read are the defaults rather than its all-ones content.
  for (int failing_write : {1, 2}) {  // the copy, the defaults
    folder_.write("switch63.wdo", foreign);
    env_.fail_write(failing_write);
    load_switches(ctx_);
    EXPECT_EQ(folder_.read("switch63.wdo"), foreign) << failing_write;
    EXPECT_EQ(switch_value(ctx_, kColourThemeSwitch), 0) << failing_write;
    EXPECT_EQ(switch_value(ctx_, kDefaultOnSwitch), 1) << failing_write;
  }
}

TEST_F(SettingsTest, ForeignSwitchFileIsResetAfterACopyIsKept) {
  const std::string foreign = switch_file("SWITCH V2", std::string(kSwitchStringWidth, '1'));
  folder_.write("switch63.wdo", foreign);
  load_switches(ctx_);
  EXPECT_EQ(folder_.read("switch63.wdo.bak"), foreign);
  EXPECT_EQ(switch_value(ctx_, kDefaultOnSwitch), 1);
  EXPECT_EQ(switch_value(ctx_, kColourThemeSwitch), 0);
  // After a copy is kept, the file is reset, so switch 0, which read 11 in the foreign file, now
  // reads 0.
  EXPECT_EQ(switch_value(ctx_, 0), 0);
}

}  // namespace
}  // namespace mdc::data

namespace mdc::data {
namespace {

TEST_F(SettingsTest, PaymentMonitorFlagsAreMadeSureOf) {
  const std::string kFlags = padded("#I#111100000000000");
  const struct {
    const char* name;
    std::string file;   // w_cai020.wdo before
    FlagsRecord outcome;
    std::string flags;  // record 1401 after
    bool copy_kept;
  } kCases[] = {
      {"missing file", "", FlagsRecord::kWritten, kFlags, false},
      {"short file", register_file({{4, "#.#0.00"}}), FlagsRecord::kWritten, kFlags,
       false},
      {"blank record", register_file({{1401, ""}}), FlagsRecord::kWritten, kFlags,
       false},
      {"own flags kept", register_file({{1401, "#I#0101"}}), FlagsRecord::kKept,
       padded("#I#0101"), false},
      {"foreign record", register_file({{1401, "#i#1111"}}), FlagsRecord::kWritten,
       kFlags, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Closing the slots makes each case open the register file afresh.
    ctx_.file_slots().close_all();
    std::filesystem::remove(folder_.file("w_cai020.wdo.bak"));
    folder_.write("w_cai020.wdo", c.file);
    // The empty case removes the file so that it starts out missing.
    if (c.file.empty()) std::filesystem::remove(folder_.file("w_cai020.wdo"));
    EXPECT_EQ(ensure_payment_monitor_flags(ctx_), c.outcome);
    EXPECT_EQ(record("w_cai020.wdo", kPaymentMonitorFlagsRecord), c.flags);
    EXPECT_EQ(folder_.exists("w_cai020.wdo.bak"), c.copy_kept);
    if (c.copy_kept) {
      EXPECT_EQ(folder_.read("w_cai020.wdo.bak"), c.file);
    }
  }
}

TEST_F(SettingsTest, ForeignFlagsWithoutACopyAreLeftAsTheyAre) {
  const std::string file = register_file({{1401, "foreign"}});
  folder_.write("w_cai020.wdo", file);
  // The copy fails, so the foreign flags are not overwritten and the call reports kNotWritten.
  env_.fail_write(1, true);
  EXPECT_EQ(ensure_payment_monitor_flags(ctx_), FlagsRecord::kNotWritten);
  env_.fail_write(0);
  EXPECT_EQ(folder_.read("w_cai020.wdo"), file);
}

}  // namespace
}  // namespace mdc::data
