// One refresh of the period monitor for a whole year: a local journal of one
// million records and nine remote journals of 200,000 records each (about
// 540 MB together, kept in the page cache), from the refresh to the filled
// grids, offscreen; beside it, a plain block read of the same ten files in
// the same run. The peak resident memory is reported with each, so that a
// refresh whose memory grew with the journals shows.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/dates.h"
#include "data/sales_journal.h"
#include "monitors/monica2.h"
#include "platform/core/fake_env.h"
#include "tools/fixtures/fixtures.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kLocalRecords = 1'000'000;
constexpr int kRemoteRecords = 200'000;
constexpr int kRemoteRegisters = 9;
constexpr int kDays = 366;
constexpr int kDepartments = 20;
constexpr platform::LocalDateTime kNow{2026, 12, 11, 16, 45, 0};
constexpr year_month_day kToday{year(2026), month(12), day(11)};
// The whole year up to today, as the period chooser hands it.
const QString kYear = QStringLiteral("12-12-202511-12-2026");
constexpr std::size_t kBlockBytes = 1024 * data::kJournalRecordLength;

// Every day holds the same share of records: sale lines of every department,
// and one ticket for three lines.
auto journal_of(int records) {
  return [records](int i) {
    const sys_days first = sys_days(kToday) - days(kDays - 1);
    const int per_day = records / kDays + 1;
    const bool ticket = i % 4 == 3;
    const std::string department(1, static_cast<char>('A' + i % kDepartments));
    return fixtures::journal_record(
        {data::format_date(year_month_day(first + days(i / per_day))), "10:00",
         1.5 + i % 100, ticket ? "CB " : department, ticket ? 'T' : 'L', "", 0,
         fixtures::station_text(i % 17)});
  };
}

struct Shop {
  std::string folder;
  std::vector<std::string> journals;
};

const Shop& shop() {
  static const Shop s = [] {
    Shop made;
    made.folder = bench::cached_journal_folder("mdc-monica2-bench", kLocalRecords,
                                               journal_of(kLocalRecords));
    made.journals.push_back(made.folder + "/W_CAI028.WDO");
    std::vector<fixtures::RemoteStationLine> lines;
    for (int r = 1; r <= kRemoteRegisters; ++r) {
      const std::string dir = bench::cached_journal_folder(
          "mdc-monica2-bench-remote-" + std::to_string(r), kRemoteRecords,
          journal_of(kRemoteRecords));
      made.journals.push_back(dir + "/W_CAI028.WDO");
      lines.push_back({"Distante " + std::to_string(r), dir + "/", "", "", true});
    }
    fixtures::write_remote_stations(made.folder + "/w_posd86.wdo", lines);
    return made;
  }();
  return s;
}

double peak_resident_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

void BM_PlainBlockRead(benchmark::State& state) {
  const Shop& s = shop();
  std::vector<char> block(kBlockBytes);
  std::int64_t bytes = 0;
  unsigned sum = 0;
  for (auto _ : state) {
    for (const std::string& path : s.journals) {
      std::FILE* file = std::fopen(path.c_str(), "rb");
      if (!file) continue;
      std::size_t n = 0;
      while ((n = std::fread(block.data(), 1, block.size(), file)) > 0) {
        bytes += static_cast<std::int64_t>(n);
        sum += static_cast<unsigned char>(block[n - 1]);
      }
      std::fclose(file);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(bytes);
  state.counters["peak_MiB"] = peak_resident_mib();
}
BENCHMARK(BM_PlainBlockRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RefreshWholeYear(benchmark::State& state) {
  const Shop& s = shop();
  platform::FakeEnv env(kNow);
  data::Context ctx(env, s.folder, ',');
  const auto window = std::make_unique<monitors::monica2>(ctx);
  window->show();
  for (auto _ : state) {
    window->apply_period(kYear);
    QCoreApplication::processEvents();  // the grids are painted
  }
  const monitors::PeriodSums& sums = window->figures().sums;
  state.counters["records_read"] = static_cast<double>(sums.records_scanned);
  state.counters["overall"] = sums.overall.shown_total();
  state.counters["peak_MiB"] = peak_resident_mib();
}
BENCHMARK(BM_RefreshWholeYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
