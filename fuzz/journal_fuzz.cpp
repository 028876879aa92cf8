// The journal scan and the journal record's fields over any bytes, from any
// start record. Properties: the block scan hands exactly the records that a
// record-by-record reading gives, with the same bytes, and counts the
// announced records the file does not hold; every field decodes within its
// width.
#include <limits>

#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "fuzz/fuzz_support.h"

using mdc::fuzz::check;
namespace data = mdc::data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const std::uint8_t start_kind = in.take<std::uint8_t>();
  const std::int64_t raw_start = in.take<std::int64_t>();
  // Mostly small start records, sometimes any 64-bit number.
  const std::int64_t first =
      (start_kind & 1) ? raw_start : static_cast<std::int64_t>(start_kind >> 1);
  data::RecordFile journal(std::make_unique<mdc::fuzz::MemFile>(in.rest()),
                           data::kJournalRecordLength, "journal");

  const std::int64_t count = data::get_int32(journal.read(1), data::journal::record_count);
  const std::int64_t held = journal.records_held();
  const std::int64_t from = std::max<std::int64_t>(first, data::kFirstJournalDataRecord);
  const std::int64_t last = std::min(count + 1, held);
  std::int64_t expected_next = from;
  std::int64_t visited = 0;
  const data::ScanResult result = data::scan_journal(
      journal,
      [&](const data::JournalView& view) {
        check(view.number() == expected_next, "records come in order, none skipped");
        check(view.number() <= last, "no record past the count or the file");
        const data::Record record = view.record();
        check(record == journal.read(view.number()), "a view holds its record's bytes");
        const data::JournalRecord decoded = view.decode();
        check(decoded.date_text.size() == data::journal::date_text.width,
              "date_text keeps its width");
        const int reg = view.register_number();
        check(reg >= 0 && reg <= data::kLocalStationMax, "register 0 to 16");
        (void)view.minute_of_day();
        check(data::date_key(view.date_text()).size() == 8, "a date key has 8 characters");
        ++expected_next;
        ++visited;
      },
      first);
  const std::int64_t expected_visited = from <= last ? last - from + 1 : 0;
  check(visited == expected_visited, "every record the file holds is visited");
  check(result.visited == visited, "the result counts the visits");
  check(result.record_count == count, "the count is read once, as held");
  const std::int64_t first_not_held = std::max(held + 1, from);
  const std::int64_t not_held =
      count + 1 >= first_not_held ? count + 1 - first_not_held + 1 : 0;
  check(result.not_held == not_held, "announced records not held are counted");
  return 0;
}
