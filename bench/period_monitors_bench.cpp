// The figures of the period monitor (monica2) and of the payment-mode monitor
// (monica4) over a five-year journal of three million records (about 576 MB,
// kept in the page cache, the journal of journal_days_bench): a week and a
// whole year once the journal was read a first time, the same week read by a
// whole scan (a journal without its day index), and a plain block read of
// the year's bytes, all in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/long_details.h"
#include "data/sales_journal.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"
#include "platform/core/env.h"

namespace {

using namespace mdc;

const monitors::PeriodKeys kWeek{"20260601", "20260607"};
const monitors::PeriodKeys kYear{"20251212", "20261211"};

const std::string& journal_folder() { return bench::five_year_journal_folder(); }

std::string journal_path() {
  return journal_folder() + "/" + std::string(data::kJournalFile);
}

void period_figures(benchmark::State& state,
                    const monitors::PeriodKeys& keys) {
  data::Context ctx(platform::system_env(), journal_folder(), ',');
  const std::vector<data::poste_distant> no_remote;
  // The first reading builds the journal's index.
  monitors::PeriodFigures figures =
      monitors::compute_period_figures(ctx, keys, no_remote);
  for (auto _ : state) {
    figures = monitors::compute_period_figures(ctx, keys, no_remote);
  }
  state.counters["total"] = figures.sums.overall.shown_total();
  state.counters["records_read"] =
      static_cast<double>(figures.sums.records_scanned);
}

void BM_PeriodFiguresWeek(benchmark::State& state) {
  period_figures(state, kWeek);
}
BENCHMARK(BM_PeriodFiguresWeek)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PeriodFiguresYear(benchmark::State& state) {
  period_figures(state, kYear);
}
BENCHMARK(BM_PeriodFiguresYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void payment_figures(benchmark::State& state,
                     const monitors::PeriodKeys& keys) {
  data::Context ctx(platform::system_env(), journal_folder(), ',');
  const monitors::ModeList modes = monitors::read_mode_list(ctx);
  monitors::PaymentFigures figures =
      monitors::compute_payment_figures(ctx, keys, modes);
  for (auto _ : state) {
    figures = monitors::compute_payment_figures(ctx, keys, modes);
  }
  state.counters["tickets"] = static_cast<double>(figures.totals.tickets);
}

void BM_PaymentFiguresWeek(benchmark::State& state) {
  payment_figures(state, kWeek);
}
BENCHMARK(BM_PaymentFiguresWeek)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaymentFiguresYear(benchmark::State& state) {
  payment_figures(state, kYear);
}
BENCHMARK(BM_PaymentFiguresYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The journal opened without its day index: every reading scans it whole.
data::RecordFile whole_journal() {
  return data::RecordFile(
      platform::system_env().open_file(journal_path(),
                                       platform::OpenMode::kExistingOnly),
      data::kJournalRecordLength, journal_path());
}

void BM_PeriodFiguresWeekWholeScan(benchmark::State& state) {
  data::RecordFile journal = whole_journal();
  monitors::PeriodSums sums;
  for (auto _ : state) {
    sums = {};
    monitors::add_local_period(journal, kWeek, sums);
  }
  state.counters["records_read"] = static_cast<double>(sums.records_scanned);
}
BENCHMARK(BM_PeriodFiguresWeekWholeScan)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_PaymentFiguresWeekWholeScan(benchmark::State& state) {
  data::Context ctx(platform::system_env(), journal_folder(), ',');
  const monitors::ModeList modes = monitors::read_mode_list(ctx);
  data::LongDetailReader details(ctx);
  data::RecordFile journal = whole_journal();
  std::int64_t tickets = 0;
  for (auto _ : state) {
    tickets =
        monitors::add_payment_period(journal, kWeek, modes, details).totals.tickets;
  }
  state.counters["tickets"] = static_cast<double>(tickets);
}
BENCHMARK(BM_PaymentFiguresWeekWholeScan)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A plain block read of the bytes from the year's first record to its last.
void BM_PlainBlockReadYear(benchmark::State& state) {
  bench::plain_block_read_of_days(state, journal_path(), kYear.start, kYear.end);
}
BENCHMARK(BM_PlainBlockReadYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
