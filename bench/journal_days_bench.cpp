// Periods of a five-year journal of three million records (about 576 MB,
// kept in the page cache) read through its day index once it was read a
// first time: a week and a whole year, against a whole scan that keeps the
// records of the same week (what reading without the index costs) and a
// plain block read of the year's bytes. And a new run that takes the
// journal's day index from its kept file: the size of that file and the
// index's memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/journal_day_scan.h"
#include "data/sales_journal.h"
#include "platform/core/env.h"
#include "platform/core/fake_env.h"

namespace {

using namespace mdc;

constexpr const char* kWeekFirst = "20260601";
constexpr const char* kWeekLast = "20260607";
constexpr const char* kYearFirst = "20251212";
constexpr const char* kYearLast = "20261211";

const std::string& journal_path() {
  static const std::string path =
      bench::five_year_journal_folder() + "/W_CAI028.WDO";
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

// A new run reading the day of loading, its index taken from the file kept by
// an earlier run (read and checked: the journal's first and last indexed
// records and the day's records are all it reads of the journal).
void BM_StartFromKeptIndex(benchmark::State& state) {
  const std::string cache =
      (std::filesystem::temp_directory_path() / "mdc-days-bench-cache").string();
  std::filesystem::remove_all(cache);
  platform::FakeEnv env;
  env.set_special_folder(platform::kLocalAppDataFolder, cache);
  const data::DaySelection day = data::DaySelection::day("11-12-2026");
  const auto read = [&](data::Context& ctx) {
    PeriodSum sum;
    data::scan_journal_days(
        data::open_journal_file(ctx, data::kJournalSlot, journal_path()), day,
        [&](const data::JournalView& v) { sum.add(v); });
    return sum;
  };
  {
    data::Context first(env, "/");
    read(first);  // builds the index and keeps it
  }
  PeriodSum sum;
  std::size_t memory = 0;
  bool from_kept_file = false;
  for (auto _ : state) {
    data::Context ctx(env, "/");
    sum = read(ctx);
    const data::JournalDayIndex& index = ctx.journal_indexes().of(journal_path());
    memory = index.memory_bytes();
    from_kept_file = index.from_kept_file();
  }
  std::int64_t kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           cache + "/moniteur-caisses")) {
    kept += static_cast<std::int64_t>(entry.file_size());
  }
  state.counters["sale_lines"] = static_cast<double>(sum.lines);
  state.counters["kept_file_bytes"] = static_cast<double>(kept);
  state.counters["index_memory_bytes"] = static_cast<double>(memory);
  state.counters["from_kept_file"] = from_kept_file ? 1 : 0;
}
BENCHMARK(BM_StartFromKeptIndex)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A plain block read of the bytes of the year's records.
void BM_PlainBlockReadYear(benchmark::State& state) {
  bench::plain_block_read_of_days(state, journal_path(), kYearFirst, kYearLast);
}
BENCHMARK(BM_PlainBlockReadYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
