// The live monitor of a shop with sixteen active remote registers: seventeen
// journals (the local one and one per remote register) of one million records
// each (a year of sales, about 192 MB each, 3.3 GB in all, kept in the page
// cache). A refresh of the day of loading and of a day a year back, once the
// journals were read a first time; the first reading of the seventeen
// journals in a new run, without and with their day indexes kept between
// runs (the first run building and keeping them, a later one starting from
// them); and a plain block read of the same bytes. Where the page cache can
// be dropped (/proc/sys/vm/drop_caches writable), the start from kept indexes
// and the plain read are also timed with it dropped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_journal.h"
#include "bench/monica_window.h"
#include "data/context.h"
#include "data/dates.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "monitors/core/live_figures.h"
#include "platform/core/env.h"
#include "platform/core/fake_env.h"
#include "tools/fixtures/fixtures.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRecords = 1'000'000;
constexpr int kDays = 366;  // a year back and the day of loading
constexpr int kRemotes = 16;
constexpr platform::LocalDateTime kNow{2026, 12, 11, 16, 45, 0};
constexpr year_month_day kToday{year(2026), month(12), day(11)};
constexpr year_month_day kYearEarlier{year(2025), month(12), day(11)};

std::string remote_folder_name(int k) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "DIST%02d", k);
  return buf;
}

// The data folder: the local journal, and a copy of it in the folder of each
// remote register, all active in the remote station table.
const std::string& shop_folder() {
  static const std::string folder = [] {
    const std::string dir = bench::cached_journal_folder(
        "mdc-live-bench", kRecords, [](int i) {
          return bench::year_of_sales_record(i, kRecords, kDays, kToday);
        });
    const std::filesystem::path local = dir + "/W_CAI028.WDO";
    std::vector<fixtures::RemoteStationLine> lines;
    for (int k = 1; k <= kRemotes; ++k) {
      const std::filesystem::path remote = dir + "/" + remote_folder_name(k);
      std::filesystem::create_directories(remote);
      std::error_code ec;
      if (std::filesystem::file_size(remote / "W_CAI028.WDO", ec) !=
          std::filesystem::file_size(local)) {
        std::filesystem::copy_file(
            local, remote / "W_CAI028.WDO",
            std::filesystem::copy_options::overwrite_existing);
      }
      lines.push_back({"Magasin " + std::to_string(k),
                       remote_folder_name(k) + "\\", "", "", true});
    }
    fixtures::write_remote_stations(dir + "/w_posd86.wdo", lines);
    return dir;
  }();
  return folder;
}

std::vector<std::string> journal_paths() {
  std::vector<std::string> paths = {shop_folder() + "/W_CAI028.WDO"};
  for (int k = 1; k <= kRemotes; ++k) {
    paths.push_back(shop_folder() + "/" + remote_folder_name(k) +
                    "/W_CAI028.WDO");
  }
  return paths;
}

void set_counters(benchmark::State& state, const monitors::LiveFigures& f) {
  state.counters["records_read"] = static_cast<double>(f.records_scanned);
  state.counters["grand_total"] = f.grand_total;
}

void refresh_bench(benchmark::State& state, year_month_day shown) {
  set_counters(state,
               bench::time_refreshes(state, shop_folder(), kNow, shown));
}

void BM_LiveRefreshLoadDay(benchmark::State& state) {
  refresh_bench(state, kToday);
}
BENCHMARK(BM_LiveRefreshLoadDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LiveRefreshYearEarlier(benchmark::State& state) {
  refresh_bench(state, kYearEarlier);
}
BENCHMARK(BM_LiveRefreshYearEarlier)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The figures of a refresh in a new run: every journal is read whole once.
void BM_FirstReading(benchmark::State& state) {
  platform::FakeEnv env(kNow);
  monitors::LiveFigures figures;
  shop_folder();  // made once, outside the timing
  for (auto _ : state) {
    data::Context ctx(env, shop_folder(), ',');
    const monitors::LiveLabels labels = monitors::read_live_labels(ctx);
    monitors::LiveQuery query;
    query.shown_date = data::format_date(kToday);
    query.load_day = query.shown_date;
    figures = monitors::compute_live_figures(ctx, query, labels.remote_lines);
  }
  set_counters(state, figures);
  state.SetBytesProcessed(state.iterations() * (kRemotes + 1) *
                          static_cast<std::int64_t>(kRecords + 1) *
                          static_cast<std::int64_t>(data::kJournalRecordLength));
}
BENCHMARK(BM_FirstReading)->Unit(benchmark::kMillisecond)->Iterations(4);

// The user's cache folder of the runs that keep their day indexes.
const std::string& cache_folder() {
  static const std::string folder =
      (std::filesystem::temp_directory_path() / "mdc-live-bench-cache").string();
  return folder;
}

monitors::LiveFigures live_figures_of_a_run(platform::Env& env) {
  data::Context ctx(env, shop_folder(), ',');
  const monitors::LiveLabels labels = monitors::read_live_labels(ctx);
  monitors::LiveQuery query;
  query.shown_date = data::format_date(kToday);
  query.load_day = query.shown_date;
  return monitors::compute_live_figures(ctx, query, labels.remote_lines);
}

std::int64_t kept_bytes() {
  std::int64_t bytes = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           cache_folder(), ec)) {
    if (entry.is_regular_file()) bytes += static_cast<std::int64_t>(entry.file_size());
  }
  return bytes;
}

constexpr const char* kDropCaches = "/proc/sys/vm/drop_caches";

bool can_drop_page_cache() {
  return std::filesystem::exists(kDropCaches) &&
         std::ofstream(kDropCaches).is_open();
}

// Writes the files out and drops the page cache, outside the timing.
void drop_page_cache(benchmark::State& state) {
  state.PauseTiming();
  [[maybe_unused]] const int synced = std::system("sync");
  std::ofstream(kDropCaches) << "3\n";
  state.ResumeTiming();
}

// The first run with a cache folder: every journal read whole once, its
// index built and written there.
void BM_FirstReadingKeepingIndexes(benchmark::State& state) {
  platform::FakeEnv env(kNow);
  env.set_special_folder(platform::kLocalAppDataFolder, cache_folder());
  shop_folder();
  monitors::LiveFigures figures;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(cache_folder());
    std::filesystem::create_directories(cache_folder());
    state.ResumeTiming();
    figures = live_figures_of_a_run(env);
  }
  set_counters(state, figures);
  state.counters["kept_bytes"] = static_cast<double>(kept_bytes());
  state.SetBytesProcessed(state.iterations() * (kRemotes + 1) *
                          static_cast<std::int64_t>(kRecords + 1) *
                          static_cast<std::int64_t>(data::kJournalRecordLength));
}
BENCHMARK(BM_FirstReadingKeepingIndexes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// A later run: the live figures of the day of loading from the kept indexes.
void start_with_kept_indexes(benchmark::State& state, bool cold) {
  platform::FakeEnv env(kNow);
  env.set_special_folder(platform::kLocalAppDataFolder, cache_folder());
  shop_folder();
  live_figures_of_a_run(env);  // keeps the indexes, outside the timing
  monitors::LiveFigures figures;
  for (auto _ : state) {
    if (cold) drop_page_cache(state);
    figures = live_figures_of_a_run(env);
  }
  set_counters(state, figures);
  state.counters["kept_bytes"] = static_cast<double>(kept_bytes());
}

void BM_StartWithKeptIndexes(benchmark::State& state) {
  start_with_kept_indexes(state, false);
}
BENCHMARK(BM_StartWithKeptIndexes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartWithKeptIndexesCold(benchmark::State& state) {
  if (!can_drop_page_cache()) {
    state.SkipWithError("the page cache cannot be dropped here");
    return;
  }
  start_with_kept_indexes(state, true);
}
BENCHMARK(BM_StartWithKeptIndexesCold)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same bytes read in blocks of the journal scan's size, and nothing more.
void plain_block_read(benchmark::State& state, bool cold) {
  std::string buffer(
      data::JournalScan::kBlockRecords * data::kJournalRecordLength, '\0');
  const std::vector<std::string> paths = journal_paths();
  for (auto _ : state) {
    if (cold) drop_page_cache(state);
    for (const std::string& path : paths) {
      auto file = platform::system_env().open_file(
          path, platform::OpenMode::kExistingOnly);
      const std::uint64_t end = *file->size();
      for (std::uint64_t offset = 0; offset < end; offset += buffer.size()) {
        benchmark::DoNotOptimize(file->read_at(offset, buffer));
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * (kRemotes + 1) *
                          static_cast<std::int64_t>(kRecords + 1) *
                          static_cast<std::int64_t>(data::kJournalRecordLength));
}

void BM_PlainBlockRead(benchmark::State& state) {
  plain_block_read(state, false);
}
BENCHMARK(BM_PlainBlockRead)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_PlainBlockReadCold(benchmark::State& state) {
  if (!can_drop_page_cache()) {
    state.SkipWithError("the page cache cannot be dropped here");
    return;
  }
  plain_block_read(state, true);
}
BENCHMARK(BM_PlainBlockReadCold)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
