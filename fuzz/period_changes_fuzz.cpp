// The period figures of the local journal while it changes under the
// monitor, as the point-of-sale program and the suite change it: records
// appended with or without their count, the count rewritten (down, past the
// end, negative), the file cut short, its first or last record rewritten,
// or another file put in its place. After each change the monitor refreshes.
// Properties: the figures through the journal's day index, kept from one
// refresh to the next, equal those of a whole scan of the journal as it now
// is, to the bit; the monitor never writes the journal.
#include <bit>
#include <filesystem>
#include <fstream>

#include "data/context.h"
#include "data/sales_journal.h"
#include "fuzz/fuzz_support.h"
#include "monitors/core/period_figures.h"
#include "platform/core/fake_env.h"
#include "tools/fixtures/fixtures.h"

using mdc::fuzz::check;
namespace data = mdc::data;
namespace monitors = mdc::monitors;
namespace fixtures = mdc::fixtures;

namespace {

constexpr const char* kDates[] = {"10-12-2026", "11-12-2026", "12-12-2026",
                                  "31-13-2026"};
const monitors::PeriodKeys kPeriods[] = {{"20261211", "20261211"},
                                         {"20261210", "20261212"},
                                         {"20261212", "20261231"}};

data::Record record_from(mdc::fuzz::Input& in) {
  const std::uint8_t shape = in.take<std::uint8_t>();
  const bool ticket = (shape & 3) == 0;
  const char department[2] = {static_cast<char>('A' + (shape >> 2) % 4), '\0'};
  return fixtures::journal_record(
      {kDates[(shape >> 4) % 4], "10:15", in.take<std::int16_t>() / 100.0,
       ticket ? "ESP" : department, ticket ? 'T' : 'L', "", 0,
       fixtures::station_text((shape >> 6) * 3)});
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes with the header's count set, in place.
void set_count(std::string& bytes, std::int32_t count) {
  if (bytes.size() < data::kJournalRecordLength) {
    bytes.resize(data::kJournalRecordLength, ' ');
  }
  data::Record header = bytes.substr(0, data::kJournalRecordLength);
  data::set_int32(header, data::journal::record_count, count);
  bytes.replace(0, header.size(), header);
}

bool same(const monitors::DepartmentSums& a, const monitors::DepartmentSums& b) {
  for (std::size_t d = 0; d < a.amounts.size(); ++d) {
    if (!(a.amounts[d] == b.amounts[d])) {
      return false;
    }
  }
  return true;
}

bool same(const monitors::PeriodSums& a, const monitors::PeriodSums& b) {
  for (std::size_t r = 0; r < a.local.size(); ++r) {
    if (!same(a.local[r], b.local[r])) return false;
  }
  return same(a.local_total, b.local_total) && a.lines_outside == b.lines_outside &&
         a.lines_unreadable == b.lines_unreadable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  mdc::fuzz::clear_scratch_folder();
  const std::string path = mdc::fuzz::scratch_file(data::kJournalFile);
  std::vector<data::Record> first;
  for (int n = in.take<std::uint8_t>() % 48; n > 0; --n) first.push_back(record_from(in));
  if (!fixtures::write_journal_records(path, first)) return 0;

  mdc::platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
  data::Context ctx(env, mdc::fuzz::scratch_folder(), ',');
  for (int step = 0; step < 6; ++step) {
    // A refresh: the period through the index, then a whole scan.
    const monitors::PeriodKeys& keys = kPeriods[in.take<std::uint8_t>() % 3];
    const std::string before = read_all(path);
    monitors::PeriodSums through_index;
    monitors::add_local_period(data::open_journal_file(ctx, data::kJournalSlot, path),
                               keys, through_index);
    data::RecordFile whole(env.open_file(path, mdc::platform::OpenMode::kExistingOnly),
                           data::kJournalRecordLength, path);
    monitors::PeriodSums scanned;
    monitors::add_local_period(whole, keys, scanned);
    check(same(through_index, scanned), "the day index gives the whole scan's figures");
    check(read_all(path) == before, "the monitor never writes the journal");
    if (in.empty()) break;

    // A change, as the suite makes one.
    std::string journal = read_all(path);
    const std::size_t held = journal.size() / data::kJournalRecordLength;
    switch (in.take<std::uint8_t>() % 7) {
      case 0:  // records appended, then their count
      case 1: {  // records appended, their count not yet written
        const bool counted = journal.size() % data::kJournalRecordLength == 0 &&
                             in.take<std::uint8_t>() % 2 == 0;
        journal.resize(held * data::kJournalRecordLength);
        for (int n = 1 + in.take<std::uint8_t>() % 8; n > 0; --n) journal += record_from(in);
        if (counted) {
          set_count(journal, static_cast<std::int32_t>(
                                 journal.size() / data::kJournalRecordLength - 1));
        }
        write_all(path, journal);
        break;
      }
      case 2:  // the count rewritten to anything
        set_count(journal, in.take<std::int32_t>());
        write_all(path, journal);
        break;
      case 3: {  // cut short, anywhere
        journal.resize(journal.empty() ? 0 : in.take<std::uint16_t>() % journal.size());
        write_all(path, journal);
        break;
      }
      case 4:  // the first data record rewritten
      case 5: {  // the last record rewritten
        if (held < 2) break;
        const std::size_t at =
            (in.take<std::uint8_t>() % 2 == 0 ? 1 : held - 1) * data::kJournalRecordLength;
        journal.replace(at, data::kJournalRecordLength, record_from(in));
        write_all(path, journal);
        break;
      }
      default: {  // another file put in its place
        std::vector<data::Record> other;
        for (int n = in.take<std::uint8_t>() % 48; n > 0; --n) other.push_back(record_from(in));
        const std::string moved = mdc::fuzz::scratch_file("moved.wdo");
        if (!fixtures::write_journal_records(moved, other)) return 0;
        std::error_code ec;
        std::filesystem::rename(moved, path, ec);
        break;
      }
    }
  }
  return 0;
}
