// Periods of a five-year journal of three million records (about 576 MB,
// kept in the page cache) read through its day index once it was read a
// first time: a week and a whole year, against a whole scan that keeps the
// records of the same week (what reading without the index costs) and a
// plain block read of the year's bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/journal_day_scan.h"
#include "data/sales_journal.h"
#include "platform/core/env.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRecords = 3'000'000;
constexpr int kDays = 5 * 365 + 1;
constexpr year_month_day kLastDay{year(2026), month(12), day(11)};
constexpr const char* kWeekFirst = "20260601";
constexpr const char* kWeekLast = "20260607";
constexpr const char* kYearFirst = "20251212";
constexpr const char* kYearLast = "20261211";

const std::string& journal_path() {
  static const std::string path =
      bench::cached_journal_folder(
          "mdc-days-bench", kRecords,
          [](int i) {
            return bench::year_of_sales_record(i, kRecords, kDays, kLastDay);
          }) +
      "/W_CAI028.WDO";
  return path;
}

// The sale lines of a period, as the period monitors add them up.
struct PeriodSum {
  double total = 0;
  std::int64_t lines = 0;
  void add(const data::JournalView& v) {
    if (!v.is_sale_line()) return;
    total += v.amount();
    ++lines;
  }
};

void period_bench(benchmark::State& state, const char* first_key,
                  const char* last_key) {
  data::Context ctx(platform::system_env(), "/");
  const data::DaySelection period =
      data::DaySelection::date_keys(first_key, last_key);
  const auto read = [&] {
    PeriodSum sum;
    data::scan_journal_days(
        data::open_journal_file(ctx, data::kJournalSlot, journal_path()),
        period, [&](const data::JournalView& v) { sum.add(v); });
    return sum;
  };
  read();  // the first reading builds the index
  PeriodSum sum;
  for (auto _ : state) sum = read();
  state.counters["sale_lines"] = static_cast<double>(sum.lines);
  state.counters["total"] = sum.total;
}

void BM_PeriodWeek(benchmark::State& state) {
  period_bench(state, kWeekFirst, kWeekLast);
}
BENCHMARK(BM_PeriodWeek)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PeriodYear(benchmark::State& state) {
  period_bench(state, kYearFirst, kYearLast);
}
BENCHMARK(BM_PeriodYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same week without the index: the whole journal is scanned.
void BM_PeriodWeekWholeScan(benchmark::State& state) {
  data::Context ctx(platform::system_env(), "/");
  const data::DaySelection week =
      data::DaySelection::date_keys(kWeekFirst, kWeekLast);
  PeriodSum sum;
  journal_path();  // made once, outside the timing
  for (auto _ : state) {
    sum = {};
    data::DayMatcher wanted(week);
    data::scan_journal(
        data::open_journal_file(ctx, data::kJournalSlot, journal_path()),
        [&](const data::JournalView& v) {
          if (wanted(v.date_text())) sum.add(v);
        });
  }
  state.counters["sale_lines"] = static_cast<double>(sum.lines);
  state.counters["total"] = sum.total;
}
BENCHMARK(BM_PeriodWeekWholeScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A plain block read of the bytes of the year's records.
void BM_PlainBlockReadYear(benchmark::State& state) {
  data::Context ctx(platform::system_env(), "/");
  data::RecordFile& journal =
      data::open_journal_file(ctx, data::kJournalSlot, journal_path());
  std::int64_t first = 0;
  std::int64_t last = 0;
  data::scan_journal_days(
      journal, data::DaySelection::date_keys(kYearFirst, kYearLast),
      [&](const data::JournalView& v) {
        if (first == 0) first = v.number();
        last = v.number();
      });
  auto file = platform::system_env().open_file(
      journal_path(), platform::OpenMode::kExistingOnly);
  std::string buffer(
      data::JournalScan::kBlockRecords * data::kJournalRecordLength, '\0');
  const std::uint64_t begin =
      static_cast<std::uint64_t>(first - 1) * data::kJournalRecordLength;
  const std::uint64_t end =
      static_cast<std::uint64_t>(last) * data::kJournalRecordLength;
  for (auto _ : state) {
    for (std::uint64_t offset = begin; offset < end; offset += buffer.size()) {
      benchmark::DoNotOptimize(file->read_at(offset, buffer));
    }
    benchmark::ClobberMemory();
  }
  state.counters["records"] = static_cast<double>(last - first + 1);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(end - begin));
}
BENCHMARK(BM_PlainBlockReadYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
