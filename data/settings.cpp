#include "data/settings.h"

#include "data/numbers.h"

#include <algorithm>

namespace mdc::data {
namespace {

constexpr Field kParameterText{"text", 0, kParameterRecordLength, FieldKind::kText};
constexpr std::array<Field, 1> kParameterLayout{kParameterText};
static_assert(covers_record(kParameterLayout, kParameterRecordLength));

constexpr Field kRegisterText{"text", 0, kRegisterSettingsRecordLength,
                              FieldKind::kText};
constexpr std::array<Field, 1> kRegisterLayout{kRegisterText};
static_assert(covers_record(kRegisterLayout, kRegisterSettingsRecordLength));

constexpr Field kSwitchHeader{"header", 0, kSwitchHeaderWidth, FieldKind::kText};
constexpr Field kSwitchString{"switches", kSwitchHeaderWidth, kSwitchStringWidth,
                              FieldKind::kText};
constexpr std::array<Field, 2> kSwitchLayout{kSwitchHeader, kSwitchString};
static_assert(covers_record(kSwitchLayout, kSwitchRecordLength));

Record text_record(std::size_t length, std::string_view text) {
  Record r(length, ' ');
  set_text(r, Field{"text", 0, length, FieldKind::kText}, text);
  return r;
}

bool begins_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The open parameter file when it carries its init marker. A file still
// without it (foreign, and left as it was because no copy could be kept or
// its defaults could not be written) is read as holding its defaults and is
// never written to.
RecordFile* initialised_parameter_file(Context& ctx) {
  RecordFile* file = ctx.file_slots().get(kParameterSlot);
  return file && has_init_marker(file->read(1)) ? file : nullptr;
}

// The switch string of a new switch file: every switch blank but switch 44.
std::string default_switch_string() {
  std::string switches(kSwitchStringWidth, ' ');
  switches[2 * kDefaultOnSwitch] = '1';
  return switches;
}

}  // namespace

void ensure_parameter_file(Context& ctx) {
  RecordFile& file =
      ctx.file_slots().open(kParameterSlot, kParameterFile, kParameterRecordLength);
  constexpr std::uint64_t kWholeSize =
      (1 + kParameterBlankRecords) * kParameterRecordLength;
  if (has_init_marker(file.read(1))) {
    // A marked file cut short (a write of an earlier version stopped after
    // its header) gets the blank records it lacks; nothing held changes.
    const std::uint64_t held = file.size_bytes();
    if (held < kWholeSize) {
      const auto first = static_cast<std::int64_t>(held / kParameterRecordLength);
      const std::size_t kept = held % kParameterRecordLength;
      std::string rest = file.read(first + 1).substr(0, kept);
      rest.resize(kWholeSize - static_cast<std::uint64_t>(first) * kParameterRecordLength,
                  ' ');
      // A completion that fails is tried again at the next start.
      static_cast<void>(file.write_block(first + 1, rest));
    }
    return;
  }
  if (confirm_reinitialise(ctx.env(), file, has_init_marker) ==
      Reinitialise::kNo) {
    return;
  }
  // The blank records first and the header, which marks the file as made,
  // last: a write that stops on the way leaves a file made again next time,
  // never a marked header over foreign or missing records.
  if (!file.write_block(2, std::string(kParameterBlankRecords *
                                           kParameterRecordLength,
                                       ' '))) {
    return;
  }
  const auto now = ctx.now();
  // A header not written leaves the file without its marker: it reads as
  // holding no parameters and is made again next time.
  static_cast<void>(file.write(1, text_record(kParameterRecordLength,
                                              std::string(kInitMarker) + date_stamp(now))));
}

void load_colour_table(Context& ctx) {
  ColourTable& table = ctx.settings().colours;
  table = ColourTable{};
  RecordFile* file = initialised_parameter_file(ctx);
  for (int k = 1; k <= 9; ++k) {
    for (auto [base, entries] :
         {std::pair{kForegroundColourBase, &table.foreground},
          std::pair{kBackgroundColourBase, &table.background}}) {
      const Record r = file ? file->read(base + k)
                            : Record(kParameterRecordLength, '\0');
      const std::string text = get_text(r, kParameterText);
      (*entries)[k] =
          begins_with(text, kColourPrefix)
              ? to_int32(parse_number(std::string_view(text).substr(kColourPrefix.size())))
              : kColourNotSet;
    }
  }
}

std::string read_start_command(Context& ctx) {
  RecordFile* file = initialised_parameter_file(ctx);
  if (!file) return {};
  const std::string command =
      trim(get_text(file->read(kStartCommandRecord), kParameterText));
  // The command is run once: a record that cannot be blanked only runs it
  // again at the next start, which is all a failure here can do.
  static_cast<void>(
      file->write(kStartCommandRecord, Record(kParameterRecordLength, ' ')));
  return command;
}

void open_register_settings(Context& ctx) {
  ctx.file_slots().open(kRegisterSettingsSlot, kRegisterSettingsFile,
                   kRegisterSettingsRecordLength);
}

Record read_register_setting(Context& ctx, int record) {
  RecordFile* file = ctx.file_slots().get(kRegisterSettingsSlot);
  if (!file) return Record(kRegisterSettingsRecordLength, '\0');
  return file->read(record);
}

bool write_register_setting(Context& ctx, int record, std::string_view text) {
  RecordFile* file = ctx.file_slots().get(kRegisterSettingsSlot);
  return file && file->write(record, text_record(kRegisterSettingsRecordLength, text));
}

FlagsRecord ensure_payment_monitor_flags(Context& ctx) {
  if (!ctx.file_slots().is_open(kRegisterSettingsSlot)) {
    open_register_settings(ctx);
  }
  RecordFile& file = *ctx.file_slots().get(kRegisterSettingsSlot);
  const auto is_set = [](const Record& r) {
    return begins_with(r, kPaymentMonitorFlagsPrefix);
  };
  const auto holds_nothing = [](const Record& r) {
    return r.find_first_not_of(std::string_view(" \0", 2)) == Record::npos;
  };
  const Record flags = file.read(kPaymentMonitorFlagsRecord);
  if (is_set(flags)) return FlagsRecord::kKept;
  if (!holds_nothing(flags)) {
    // Read again: a record torn by a concurrent write is not foreign.
    if (is_set(file.read(kPaymentMonitorFlagsRecord))) return FlagsRecord::kKept;
    if (!keep_copy(ctx.env(), file)) {
      return FlagsRecord::kNotWritten;
    }
  }
  return write_register_setting(ctx, kPaymentMonitorFlagsRecord,
                                kPaymentMonitorFlagsDefault)
             ? FlagsRecord::kWritten
             : FlagsRecord::kNotWritten;
}

void load_amount_format(Context& ctx) {
  const std::string text =
      get_text(read_register_setting(ctx, kAmountFormatRecord), kRegisterText);
  ctx.settings().amount_format =
      begins_with(text, kAmountFormatPrefix)
          ? trim(std::string_view(text).substr(kAmountFormatPrefix.size()))
          : std::string(kDefaultAmountFormat);
}

void load_department_names(Context& ctx) {
  for (int k = 0; k < kDepartmentCount; ++k) {
    const std::string name = trim(get_text(
        read_register_setting(ctx, kDepartmentNameBase + k), kRegisterText));
    ctx.settings().department_names[k] =
        std::string(1, static_cast<char>('A' + k)) + " " + name;
  }
}

void ensure_switch_file(Context& ctx) {
  RecordFile& file = ctx.file_slots().open(kSwitchSlot, kSwitchFile, kSwitchRecordLength);
  const Record header = file.read(1);
  if (has_init_marker(header)) {
    // A marked record cut short (a write of an earlier version stopped
    // after its header) gets the default switches it lacks; the bytes it
    // holds are written back as they are.
    const std::uint64_t held = file.size_bytes();
    if (held < kSwitchRecordLength) {
      Record completed = header;
      const std::string defaults = default_switch_string();
      for (std::size_t i = std::max<std::size_t>(held, kSwitchHeaderWidth);
           i < kSwitchRecordLength; ++i) {
        completed[i] = defaults[i - kSwitchHeaderWidth];
      }
      // A completion that fails is tried again at the next start.
      static_cast<void>(file.write(1, completed));
    }
    return;
  }
  if (confirm_reinitialise(ctx.env(), file, has_init_marker) ==
      Reinitialise::kNo) {
    return;
  }
  // The switches first and the header, which marks the file as made, last.
  const auto now = ctx.now();
  Record r(kSwitchRecordLength, ' ');
  set_text(r, kSwitchString, default_switch_string());
  const std::string body = r.substr(kSwitchHeaderWidth);
  Record unmarked = file.read(1);
  unmarked.replace(kSwitchHeaderWidth, body.size(), body);
  if (!file.write(1, unmarked)) return;
  set_text(r, kSwitchHeader,
           std::string(kInitMarker) + date_stamp(now) + time_stamp(now));
  // A header not written leaves the file without its marker: it reads as
  // holding its defaults and is made again next time.
  static_cast<void>(file.write(1, r));
}

void load_switches(Context& ctx) {
  ensure_switch_file(ctx);
  RecordFile* file = ctx.file_slots().get(kSwitchSlot);
  const Record r = file ? file->read(1) : Record(kSwitchRecordLength, '\0');
  // A file still without its marker is read as holding its defaults.
  ctx.settings().switch_string = has_init_marker(r) ? get_text(r, kSwitchString)
                                                    : default_switch_string();
  ctx.file_slots().close(kSwitchSlot);
}

std::int16_t switch_value(const Context& ctx, int n) {
  const std::string& s = ctx.settings().switch_string;
  if (n < 0 || n >= kSwitchCount || s.size() < static_cast<std::size_t>(2 * n + 2)) {
    return 0;
  }
  return to_int16(parse_number(std::string_view(s).substr(2 * n, 2)));
}

}  // namespace mdc::data
