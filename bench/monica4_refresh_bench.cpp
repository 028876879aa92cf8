// One refresh of the payment-mode monitor for a whole year over a journal of
// one million records (about 192 MB, kept in the page cache), beside a plain
// block read of the same bytes in the same run. A quarter of the records are
// tickets, paid by card, cheque, cash or several modes; one ticket in
// twenty-five (10,000 of them) refers to its own record of the long payment
// detail file, whose name is in another letter case than the suite's (so
// finding it lists the folder).
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/dates.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "monitors/core/payment_figures.h"
#include "monitors/monica4.h"
#include "platform/core/env.h"
#include "platform/core/fake_env.h"
#include "tools/fixtures/fixtures.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRecords = 1'000'000;
constexpr int kDays = 365;
constexpr int kLongDetails = 10'000;
constexpr platform::LocalDateTime kNow{2026, 12, 31, 20, 0, 0};
constexpr year_month_day kFirstDay{year(2026), month(1), day(1)};
constexpr const char* kYear = "01-01-202631-12-2026";

data::Record record_of(int i) {
  const int d = static_cast<int>(static_cast<long long>(i) * kDays / kRecords);
  const std::string date = data::format_date(year_month_day(sys_days(kFirstDay) + days(d)));
  const bool ticket = i % 4 == 3;
  const int t = i / 4;
  const char* kind = "A";
  std::string detail;
  if (ticket) {
    switch (t % 5) {
      case 0: kind = "CB "; break;
      case 1: kind = "ESP"; break;
      case 2: kind = "CHQ"; break;
      default:
        kind = "#M#";
        // References follow the order of the tickets, as they are written.
        detail = t % 25 == 3 ? "##FICA:" + std::to_string(t / 25)
                             : "CB 1.50|ESP 2.25|";
        break;
    }
  }
  return fixtures::journal_record({date, "10:15", 3.75, kind, ticket ? 'T' : 'L',
                                   detail, 0, fixtures::station_text(i % 11)});
}

const std::string& journal_folder() {
  static const std::string folder = [] {
    std::error_code ignored;
    const std::string dir =
        bench::cached_journal_folder("mdc-monica4-bench", kRecords, record_of);
    const std::string details = dir + "/w_fijo33.wdo";
    if (std::filesystem::file_size(details, ignored) !=
        static_cast<std::uintmax_t>(kLongDetails) * data::kLongDetailRecordLength) {
      fixtures::write_long_details(
          details, std::vector<std::string>(kLongDetails, "CHQ 1.75|TIR 2.00|"));
    }
    return dir;
  }();
  return folder;
}

void BM_Monica4RefreshYear(benchmark::State& state) {
  platform::FakeEnv env(kNow);
  data::Context ctx(env, journal_folder(), ',');
  const auto window = std::make_unique<monitors::monica4>(ctx);
  window->show();
  window->apply_period(QString::fromLatin1(kYear));
  for (auto _ : state) {
    window->refresh();
    QCoreApplication::processEvents();  // the grid is painted
  }
  state.counters["tickets"] =
      static_cast<double>(window->figures().totals.tickets);
  state.SetBytesProcessed(state.iterations() * kRecords *
                          static_cast<std::int64_t>(data::kJournalRecordLength));
}
BENCHMARK(BM_Monica4RefreshYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaymentFiguresYear(benchmark::State& state) {
  platform::FakeEnv env(kNow);
  data::Context ctx(env, journal_folder(), ',');
  const monitors::ModeList modes = monitors::read_mode_list(ctx);
  const monitors::PeriodKeys keys{"20260101", "20261231"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(monitors::compute_payment_figures(ctx, keys, modes));
  }
  state.SetBytesProcessed(state.iterations() * kRecords *
                          static_cast<std::int64_t>(data::kJournalRecordLength));
}
BENCHMARK(BM_PaymentFiguresYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainBlockRead(benchmark::State& state) {
  auto file = platform::system_env().open_file(
      journal_folder() + "/W_CAI028.WDO", platform::OpenMode::kExistingOnly);
  std::string buffer(
      static_cast<std::size_t>(data::JournalScan::kBlockRecords) *
          data::kJournalRecordLength,
      '\0');
  const std::uint64_t end = *file->size();
  for (auto _ : state) {
    for (std::uint64_t offset = 0; offset < end; offset += buffer.size()) {
      benchmark::DoNotOptimize(file->read_at(offset, buffer));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kRecords *
                          static_cast<std::int64_t>(data::kJournalRecordLength));
}
BENCHMARK(BM_PlainBlockRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
