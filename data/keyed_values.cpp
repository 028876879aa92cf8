/*
 * Keeps key and value pairs in a record file opened in slot 25: record 1 is a header whose count
 * field gives the entries, held in records 2 to count + 1. Both routines open the file, keep the
 * count to the records held, and compare each entry's padded key in order; setting either rewrites
 * the matching entry's value or raises the count and writes a new entry after the last.
 */
#include "data/keyed_values.h"

namespace mdc::data {
namespace {

RecordFile& open_file(Context& ctx) {
  return ctx.file_slots().open(kKeyedValuesSlot, kKeyedValuesFile,
                          kKeyedValueRecordLength);
}

// The header's count of entries, kept to the records the file holds.
std::int64_t entry_count(RecordFile& file, const Record& header) {
  return entries_held(file, get_int32(header, keyed_value::count));
}

}  // namespace

std::string normalise_value_key(std::string_view key) {
  // Cut before padding: a 30-character key keeps its first 25, "ab" gains 23 spaces; matching is
  // then exact, case included.
  std::string out(key.substr(0, keyed_value::key.width));
  out.resize(keyed_value::key.width, ' ');
  return out;
}

std::string keyed_value_get(Context& ctx, std::string_view key) {
  RecordFile& file = open_file(ctx);
  const std::string wanted = normalise_value_key(key);
  const std::int64_t count = entry_count(file, file.read(1));
  // Entry i is record i + 1; the first match wins, so a later duplicate is never read.
  for (std::int64_t i = 1; i <= count; ++i) {
    const Record r = file.read(i + 1);
    if (get_text(r, keyed_value::key) == wanted) {
      return trim(get_text(r, keyed_value::value));
    }
  }
  return {};
}

bool keyed_value_set(Context& ctx, std::string_view key,
                     std::string_view value) {
  RecordFile& file = open_file(ctx);
  const std::string wanted = normalise_value_key(key);
  Record header = file.read(1);
  const std::int64_t count = entry_count(file, header);
  for (std::int64_t i = 1; i <= count; ++i) {
    Record r = file.read(i + 1);
    if (get_text(r, keyed_value::key) == wanted) {
      set_text(r, keyed_value::value, value);
      return file.write(i + 1, r);
    }
  }
  header = file.read(1);
  set_int32(header, keyed_value::count, static_cast<std::int32_t>(count + 1));
  // The count is written before the entry: a failed header write returns with no entry added.
  if (!file.write(1, header)) return false;
  // The new entry is built in the header's buffer: its last character stays.
  Record& entry = header;
  set_text(entry, keyed_value::value, value);
  set_text(entry, keyed_value::key, wanted);
  // These numbers, count included, come from the header's buffer and are cleared so the entry does
  // not carry them.
  set_int32(entry, keyed_value::int_106, 0);
  set_int32(entry, keyed_value::count, 0);
  set_int32(entry, keyed_value::int_114, 0);
  // With a count of 3 the header now says 4 and the entry goes to record 5.
  return file.write(count + 2, entry);
}

}  // namespace mdc::data
