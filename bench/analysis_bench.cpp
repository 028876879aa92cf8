// The analysis screen's figures: a year against the same weeks a year
// before, and a week against the week before, over the five-year journal of
// three million records of journal_days_bench and sixteen remote registers
// whose journals hold one million records each. The sixteen remote journals
// are one file written once and linked under sixteen folders, so that making
// them costs one journal; each is read through its own path and day index,
// as sixteen journals would be. Against a plain block read, in the same run,
// of the bytes from the first record of B to the last of A in every journal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/remote_stations.h"
#include "data/sales_journal.h"
#include "monitors/core/analysis_figures.h"
#include "platform/core/env.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRemoteRegisters = 16;
constexpr int kRemoteRecords = 1'000'000;
constexpr int kFiveYears = 5 * 365 + 1;
constexpr year_month_day kLastDay{year(2026), month(12), day(11)};

const monitors::DayRange kYear{year_month_day{year(2025), month(12), day(12)},
                               kLastDay};
const monitors::DayRange kWeek{year_month_day{year(2026), month(6), day(1)},
                               year_month_day{year(2026), month(6), day(7)}};

// The shop: the five-year journal's folder, holding the remote registers'
// folders "dist01" to "dist16", each a link to one remote journal.
const std::string& shop_folder() {
  static const std::string folder = [] {
    const std::string shop = bench::five_year_journal_folder();
    const std::string remote = bench::cached_journal_folder(
        "mdc-analysis-remote", kRemoteRecords, [](int i) {
          return bench::year_of_sales_record(i, kRemoteRecords, kFiveYears,
                                             kLastDay);
        });
    for (int r = 1; r <= kRemoteRegisters; ++r) {
      char name[16];
      std::snprintf(name, sizeof name, "dist%02d", r);
      const std::filesystem::path dir = std::filesystem::path(shop) / name;
      std::filesystem::create_directories(dir);
      const auto link = dir / std::string(data::kJournalFile);
      std::error_code ec;
      if (!std::filesystem::exists(link)) {
        std::filesystem::create_hard_link(
            std::filesystem::path(remote) / std::string(data::kJournalFile), link, ec);
        if (ec) {
          std::filesystem::copy_file(
              std::filesystem::path(remote) / std::string(data::kJournalFile), link);
        }
      }
    }
    return shop;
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

monitors::AnalysisSources sources() {
  monitors::AnalysisSources s;
  data::Context ctx(platform::system_env(), shop_folder(), ',');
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

void analysis(benchmark::State& state, const monitors::DayRange& a) {
  data::Context ctx(platform::system_env(), shop_folder(), ',');
  const monitors::AnalysisSources s = sources();
  const monitors::DayRange b =
      monitors::comparison_period(a, monitors::Comparison::kYearBefore);
  // The first reading builds the journals' indexes.
  monitors::AnalysisSums sa = monitors::compute_analysis_sums(ctx, a, 0, s);
  monitors::AnalysisSums sb = monitors::compute_analysis_sums(ctx, b, 0, s, false);
  for (auto _ : state) {
    sa = monitors::compute_analysis_sums(ctx, a, 0, s);
    sb = monitors::compute_analysis_sums(ctx, b, 0, s, false);
  }
  state.counters["records_read"] = static_cast<double>(sa.records_read + sb.records_read);
  state.counters["tickets_A"] = static_cast<double>(sa.takings.count);
  state.counters["remote_read"] =
      sa.remote_state[0] == monitors::RemoteRowState::kRead ? 1 : 0;
}

void BM_AnalysisYearAgainstYearBefore(benchmark::State& state) {
  analysis(state, kYear);
}
BENCHMARK(BM_AnalysisYearAgainstYearBefore)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_AnalysisWeekAgainstWeekBefore(benchmark::State& state) {
  analysis(state, kWeek);
}
BENCHMARK(BM_AnalysisWeekAgainstWeekBefore)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The bytes from B's first record to A's last in every journal, in blocks.
void BM_PlainBlockReadBothYears(benchmark::State& state) {
  const monitors::DayRange b =
      monitors::comparison_period(kYear, monitors::Comparison::kYearBefore);
  struct Span {
    std::unique_ptr<platform::File> file;
    std::uint64_t begin, end;
  };
  std::vector<Span> spans;
  double records = 0;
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
    records += static_cast<double>(last - first + 1);
    spans.push_back({platform::system_env().open_file(
                         path, platform::OpenMode::kExistingOnly),
                     static_cast<std::uint64_t>(first - 1) * data::kJournalRecordLength,
                     static_cast<std::uint64_t>(last) * data::kJournalRecordLength});
  }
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
  state.counters["records"] = records;
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PlainBlockReadBothYears)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
