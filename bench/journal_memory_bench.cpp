// The memory the day index takes, on a journal of one million records (a
// year of sales) and of five million (five years): a first reading of the
// live monitor's figures, then the day a year back and a whole-year period
// through the index. Run each size in its own process, so that the peak
// resident size it reports is its own:
//   journal_memory_bench --benchmark_filter=/1000000
//   journal_memory_bench --benchmark_filter=/5000000
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/dates.h"
#include "data/journal_day_scan.h"
#include "data/sales_journal.h"
#include "monitors/core/live_figures.h"
#include "platform/core/fake_env.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRecordsPerYear = 1'000'000;
constexpr int kDaysPerYear = 366;
constexpr platform::LocalDateTime kNow{2026, 12, 11, 16, 45, 0};
constexpr year_month_day kToday{year(2026), month(12), day(11)};
constexpr year_month_day kYearEarlier{year(2025), month(12), day(11)};
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr double kKiBPerMiB = 1024.0;

const std::string& journal_folder(int years) {
  static std::string folders[6];
  std::string& folder = folders[years];
  if (folder.empty()) {
    const int records = years * kRecordsPerYear;
    const int days = years * kDaysPerYear;
    folder = bench::cached_journal_folder(
        "mdc-memory-bench-" + std::to_string(years), records, [=](int i) {
          return bench::year_of_sales_record(i, records, days, kToday);
        });
  }
  return folder;
}

double peak_resident_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / kKiBPerMiB;
}

void BM_IndexMemory(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0) / kRecordsPerYear);
  const std::string& folder = journal_folder(years);
  const double before = peak_resident_mib();
  platform::FakeEnv env(kNow);
  double ranges = 0;
  double index_bytes = 0;
  for (auto _ : state) {
    data::Context ctx(env, folder, ',');
    monitors::LiveQuery query;
    query.shown_date = data::format_date(kToday);
    query.load_day = query.shown_date;
    benchmark::DoNotOptimize(monitors::compute_live_figures(ctx, query, {}));
    query.shown_date = data::format_date(kYearEarlier);
    benchmark::DoNotOptimize(monitors::compute_live_figures(ctx, query, {}));
    data::RecordFile& journal = data::open_journal_file(
        ctx, data::kJournalSlot, folder + "/W_CAI028.WDO");
    double year_total = 0;
    data::scan_journal_days(
        journal, data::DaySelection::date_keys("20251212", "20261211"),
        [&](const data::JournalView& v) { year_total += v.amount(); });
    benchmark::DoNotOptimize(year_total);
    const data::JournalDayIndex& index =
        ctx.journal_indexes().of(folder + "/W_CAI028.WDO");
    ranges = static_cast<double>(index.range_count());
    index_bytes = static_cast<double>(ctx.journal_indexes().memory_bytes());
  }
  state.counters["ranges"] = ranges;
  state.counters["index_KiB"] = index_bytes / 1024.0;
  state.counters["peak_rss_MiB"] = peak_resident_mib();
  state.counters["rss_before_MiB"] = before;
  state.counters["journal_MiB"] =
      static_cast<double>(state.range(0) + 1) * data::kJournalRecordLength /
      kBytesPerMiB;
}
BENCHMARK(BM_IndexMemory)
    ->Arg(kRecordsPerYear)
    ->Arg(5 * kRecordsPerYear)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
