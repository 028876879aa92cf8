// The analysis screen's year against the same weeks a year before over
// seventeen journals of one million records each (the local journal and
// sixteen remote registers), read from the figures kept per day with their
// day indexes, warm: the indexes and figures built by a first reading, the
// files in the page cache; and the same in a new run that takes them from
// the files kept by an earlier one. Beside it, in the same run: the same
// sums by a reading of the records of both years through the day indexes
// without figures, a plain block read of those bytes, the first builds of
// the indexes and figures, and a plain block read of the whole files.
//
// The contexts' environment knows no cache folder (but in the new run's):
// indexes and figures live in memory only, so that each first build is one.
//
// The seventeen journals are one file written once (the remote journal of
// analysis_bench) linked under seventeen folders; each is read through its
// own path and day index, as seventeen journals would be.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/remote_stations.h"
#include "data/sales_journal.h"
#include "monitors/core/analysis_figures.h"
#include "monitors/core/day_figures.h"
#include "platform/core/env.h"
#include "platform/core/fake_env.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRemoteRegisters = 16;
constexpr int kRecords = 1'000'000;
constexpr int kFiveYears = 5 * 365 + 1;
constexpr year_month_day kLastDay{year(2026), month(12), day(11)};

const monitors::DayRange kYear{year_month_day{year(2025), month(12), day(12)},
                               kLastDay};

// The shop folder: its own journal and "dist01" to "dist16", each a link to
// the one journal of a million records.
const std::string& shop_folder() {
  static const std::string folder = [] {
    const std::string journal =
        bench::cached_journal_folder("mdc-analysis-remote", kRecords, [](int i) {
          return bench::year_of_sales_record(i, kRecords, kFiveYears, kLastDay);
        }) +
        "/" + std::string(data::kJournalFile);
    const std::filesystem::path shop =
        std::filesystem::temp_directory_path() / "mdc-analysis-days";
    const auto place = [&](const std::filesystem::path& dir) {
      std::filesystem::create_directories(dir);
      const auto link = dir / std::string(data::kJournalFile);
      std::error_code ec;
      if (std::filesystem::exists(link)) return;
      std::filesystem::create_hard_link(journal, link, ec);
      if (ec) std::filesystem::copy_file(journal, link);
    };
    place(shop);
    for (int r = 1; r <= kRemoteRegisters; ++r) {
      char name[16];
      std::snprintf(name, sizeof name, "dist%02d", r);
      place(shop / name);
    }
    return shop.string();
  }();
  return folder;
}

std::vector<std::string> journal_paths() {
  std::vector<std::string> paths = {shop_folder() + "/" +
                                    std::string(data::kJournalFile)};
  for (int r = 1; r <= kRemoteRegisters; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "/dist%02d/", r);
    paths.push_back(shop_folder() + name + std::string(data::kJournalFile));
  }
  return paths;
}

// The real files, no cache folder.
platform::Env& env() {
  static platform::FakeEnv fake;
  return fake;
}

monitors::AnalysisSources sources(data::Context& ctx) {
  monitors::AnalysisSources s;
  s.modes = monitors::read_mode_list(ctx);
  for (int r = 1; r <= kRemoteRegisters; ++r) {
    data::poste_distant line;
    char chemin[32];
    std::snprintf(chemin, sizeof chemin, "dist%02d\\", r);
    line.set_chemin(chemin);
    line.set_actif("1");
    line.set_nom("R");
    s.remote_lines.push_back(line);
  }
  return s;
}

// Year against year; with `kept`, from the figures kept per day.
void year_against_year(benchmark::State& state, bool kept) {
  data::Context ctx(env(), shop_folder(), ',');
  if (kept) monitors::keep_day_figures(ctx, 0);
  const monitors::AnalysisSources s = sources(ctx);
  const monitors::DayRange b =
      monitors::comparison_period(kYear, monitors::Comparison::kYearBefore);
  // The first reading builds the journals' indexes (and figures).
  monitors::AnalysisSums sa = monitors::compute_analysis_sums(ctx, kYear, 0, s);
  monitors::AnalysisSums sb = monitors::compute_analysis_sums(ctx, b, 0, s, false);
  for (auto _ : state) {
    sa = monitors::compute_analysis_sums(ctx, kYear, 0, s);
    sb = monitors::compute_analysis_sums(ctx, b, 0, s, false);
  }
  state.counters["records_read"] =
      static_cast<double>(sa.records_read + sb.records_read);
  state.counters["tickets_A"] = static_cast<double>(sa.takings.count);
  state.counters["tickets_B"] = static_cast<double>(sb.takings.count);
  state.counters["remote_read"] =
      sa.remote_state[kRemoteRegisters - 1] == monitors::RemoteRowState::kRead ? 1 : 0;
  state.counters["index_MiB"] =
      static_cast<double>(ctx.journal_indexes().memory_bytes()) / (1 << 20);
}

void BM_YearAgainstYearFromKeptFigures(benchmark::State& state) {
  year_against_year(state, true);
}
BENCHMARK(BM_YearAgainstYearFromKeptFigures)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// A new run whose indexes and figures are taken from the files kept by an
// earlier run, then year against year.
void BM_YearAgainstYearInANewRunFromKeptFiles(benchmark::State& state) {
  const std::string cache =
      (std::filesystem::temp_directory_path() / "mdc-analysis-days-cache").string();
  std::filesystem::remove_all(cache);
  platform::FakeEnv kept_env;
  kept_env.set_special_folder(platform::kLocalAppDataFolder, cache);
  const monitors::DayRange b =
      monitors::comparison_period(kYear, monitors::Comparison::kYearBefore);
  monitors::AnalysisSources s;
  {
    data::Context first(kept_env, shop_folder(), ',');
    monitors::keep_day_figures(first, 0);
    s = sources(first);
    monitors::compute_analysis_sums(first, kYear, 0, s);
  }
  monitors::AnalysisSums sa;
  bool from_kept_files = true;
  for (auto _ : state) {
    data::Context ctx(kept_env, shop_folder(), ',');
    monitors::keep_day_figures(ctx, 0);
    sa = monitors::compute_analysis_sums(ctx, kYear, 0, s);
    monitors::compute_analysis_sums(ctx, b, 0, s, false);
    for (const std::string& path : journal_paths()) {
      from_kept_files = from_kept_files && ctx.journal_indexes().of(path).from_kept_file();
    }
  }
  std::int64_t kept = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(cache + "/moniteur-caisses")) {
    kept += static_cast<std::int64_t>(entry.file_size());
  }
  state.counters["kept_files_MiB"] = static_cast<double>(kept) / (1 << 20);
  state.counters["from_kept_files"] = from_kept_files ? 1 : 0;
  state.counters["records_read"] = static_cast<double>(sa.records_read);
}
BENCHMARK(BM_YearAgainstYearInANewRunFromKeptFiles)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_YearAgainstYearReadingTheRecords(benchmark::State& state) {
  year_against_year(state, false);
}
BENCHMARK(BM_YearAgainstYearReadingTheRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Plain block reads of [begin, end) of each journal, in each iteration.
struct Span {
  std::unique_ptr<platform::File> file;
  std::uint64_t begin, end;
};
void plain_block_read(benchmark::State& state, const std::vector<Span>& spans) {
  std::string buffer(data::JournalScan::kBlockRecords * data::kJournalRecordLength,
                     '\0');
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const Span& s : spans) {
      for (std::uint64_t offset = s.begin; offset < s.end; offset += buffer.size()) {
        benchmark::DoNotOptimize(s.file->read_at(offset, buffer));
      }
      bytes += static_cast<std::int64_t>(s.end - s.begin);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(bytes);
}

// The bytes from B's first record to A's last in every journal.
void BM_PlainBlockReadBothYears(benchmark::State& state) {
  const monitors::DayRange b =
      monitors::comparison_period(kYear, monitors::Comparison::kYearBefore);
  std::vector<Span> spans;
  data::Context ctx(platform::system_env(), "/");
  for (const std::string& path : journal_paths()) {
    std::int64_t first = 0, last = 0;
    data::scan_journal_days(
        data::open_journal_file(ctx, data::kJournalSlot, path),
        data::DaySelection::date_keys(b.keys().start, kYear.keys().end),
        [&](const data::JournalView& v) {
          if (first == 0) first = v.number();
          last = v.number();
        });
    spans.push_back({platform::system_env().open_file(
                         path, platform::OpenMode::kExistingOnly),
                     static_cast<std::uint64_t>(first - 1) * data::kJournalRecordLength,
                     static_cast<std::uint64_t>(last) * data::kJournalRecordLength});
  }
  plain_block_read(state, spans);
}
BENCHMARK(BM_PlainBlockReadBothYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// A first reading in a run without kept files: every index built with
// the figures kept with it (every figure the monitors keep, the analysis
// screen's alone, or none), then the sums read from them.
enum class Kept { kEvery, kAnalysisAlone, kNone };
void first_build(benchmark::State& state, Kept kept) {
  monitors::AnalysisSums sa;
  double memory = 0;
  for (auto _ : state) {
    data::Context ctx(env(), shop_folder(), ',');
    if (kept == Kept::kEvery) monitors::keep_day_figures(ctx, 0);
    if (kept == Kept::kAnalysisAlone) {
      ctx.journal_indexes().keep_figures([] {
        std::vector<std::unique_ptr<data::DayFigures>> figures;
        figures.push_back(std::make_unique<monitors::AnalysisDayFigures>(0));
        return figures;
      });
    }
    const monitors::AnalysisSources s = sources(ctx);
    sa = monitors::compute_analysis_sums(ctx, kYear, 0, s);
    memory = static_cast<double>(ctx.journal_indexes().memory_bytes());
  }
  state.counters["records_read"] = static_cast<double>(sa.records_read);
  state.counters["index_MiB"] = memory / (1 << 20);
}
void BM_FirstBuildOfEveryFigure(benchmark::State& state) {
  first_build(state, Kept::kEvery);
}
BENCHMARK(BM_FirstBuildOfEveryFigure)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_FirstBuildOfAnalysisFiguresAlone(benchmark::State& state) {
  first_build(state, Kept::kAnalysisAlone);
}
BENCHMARK(BM_FirstBuildOfAnalysisFiguresAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// The indexes alone, the year then read through them.
void BM_FirstBuildOfIndexesAlone(benchmark::State& state) {
  first_build(state, Kept::kNone);
}
BENCHMARK(BM_FirstBuildOfIndexesAlone)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlainBlockReadWholeFiles(benchmark::State& state) {
  std::vector<Span> spans;
  for (const std::string& path : journal_paths()) {
    auto file = platform::system_env().open_file(path, platform::OpenMode::kExistingOnly);
    const std::uint64_t size = file->size().value_or(0);
    spans.push_back({std::move(file), 0, size});
  }
  plain_block_read(state, spans);
}
BENCHMARK(BM_PlainBlockReadWholeFiles)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
