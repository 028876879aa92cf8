// One refresh of the live monitor on a journal of one million records (a
// year of sales, about 192 MB, kept in the page cache): from the timer event
// to the filled grids and the drawn graph, offscreen. The day of loading and
// any other day, here the same day a year earlier, are read through the
// journal's day index.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_journal.h"
#include "bench/monica_window.h"
#include "data/context.h"
#include "data/dates.h"
#include "data/sales_journal.h"
#include "monitors/monica.h"
#include "platform/core/fake_env.h"
#include "tools/fixtures/fixtures.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRecords = 1'000'000;
constexpr int kDays = 366;  // a year back and the day of loading
constexpr platform::LocalDateTime kNow{2026, 12, 11, 16, 45, 0};
constexpr year_month_day kToday{year(2026), month(12), day(11)};
constexpr year_month_day kYearEarlier{year(2025), month(12), day(11)};

const std::string& journal_folder() {
  static const std::string folder = bench::cached_journal_folder(
      "mdc-monica-bench", kRecords, [](int i) {
        return bench::year_of_sales_record(i, kRecords, kDays, kToday);
      });
  return folder;
}

void refresh_bench(benchmark::State& state, year_month_day shown) {
  const monitors::LiveFigures figures =
      bench::time_refreshes(state, journal_folder(), kNow, shown);
  state.counters["records_read"] = static_cast<double>(figures.records_scanned);
  state.counters["tickets"] = static_cast<double>(figures.stations[1].count +
                                                  figures.stations[0].count);
}

void BM_RefreshLoadDay(benchmark::State& state) {
  refresh_bench(state, kToday);
}
BENCHMARK(BM_RefreshLoadDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RefreshYearEarlier(benchmark::State& state) {
  refresh_bench(state, kYearEarlier);
}
BENCHMARK(BM_RefreshYearEarlier)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
