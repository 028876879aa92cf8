// The figures kept per day with the day indexes, kept between runs in the
// user's cache folder (a private temporary folder here, never the user's
// own), each against a plain block read of the same bytes in the same run:
// - a start of a shop of seventeen journals of one million records (a year of
//   sales each, about 192 MB, 3.3 GB in all) whose indexes and day figures
//   were kept by an earlier run: from a new context to the first live
//   figures, against a plain read of the seventeen journals;
// - the first run of that shop, which builds and keeps every index and its
//   figures, against the same plain read;
// - a whole year in the period monitor over the local journal and nine
//   remote journals, and in the payment-mode monitor over the local journal,
//   of one million records over five years each, against a plain read of the
//   year's records of those journals;
// - the analysis screen's year against the year before over seventeen such
//   journals, against a plain read from B's first record to A's last;
// - the memory and kept file of the index and figures of a five-year journal.
// Each figure read through the kept figures is also computed once by a whole
// scan (a context that keeps none) and compared: equal_to_scan is 1 when
// every compared sum is equal.
//
// The journals are richer than those of the other benchmarks, so that each
// day holds many tallies: tickets of three sale lines from 07:00 to 19:00
// over the server and sixteen stations, twenty departments, six payment
// modes, one ticket in eight split between two. The year's shop holds real
// copies (they are also read with the page cache dropped, where
// /proc/sys/vm/drop_caches is writable); the five-year shop's seventeen
// journals are links to one file (read with the page cache warm only).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_journal.h"
#include "data/context.h"
#include "data/dates.h"
#include "data/journal_day_scan.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "monitors/core/analysis_figures.h"
#include "monitors/core/analysis_periods.h"
#include "monitors/core/day_figures.h"
#include "monitors/core/live_figures.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"
#include "platform/core/env.h"
#include "platform/core/fake_env.h"
#include "tools/fixtures/fixtures.h"

namespace {

using namespace mdc;
using namespace std::chrono;

constexpr int kRecords = 1'000'000;
constexpr int kRemotes = 16;
constexpr int kPeriodRemotes = 9;
constexpr int kYearDays = 366;  // a year back and the day of loading
constexpr int kFiveYearDays = 5 * 365 + 1;
constexpr platform::LocalDateTime kNow{2026, 12, 11, 16, 45, 0};
constexpr year_month_day kToday{year(2026), month(12), day(11)};
const monitors::PeriodKeys kYearKeys{"20251212", "20261211"};
const monitors::DayRange kYear{year_month_day{year(2025), month(12), day(12)},
                               kToday};

// Record i of `records` spread evenly over `days` days ending on kToday: each
// day tickets of three sale lines and their ticket record, from 07:00 on,
// every day holding records.
data::Record shop_record(int i, int records, int days) {
  const sys_days first = sys_days(kToday) - std::chrono::days(days - 1);
  // Day d holds records ceil(d * records / days) on.
  const std::int64_t d = static_cast<std::int64_t>(i) * days / records;
  const int k = i - static_cast<int>((d * records + days - 1) / days);
  const int per_day = records / days + 1;
  const int ticket_number = i / 4;
  const bool ticket = k % 4 == 3;
  const int minute = 7 * 60 + k * 12 * 60 / per_day;
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", minute / 60, minute % 60);
  static constexpr const char* kModes[] = {"ESP", "CB ", "CB ", "CHQ",
                                           "MCA", "AME", "TIR", "#M#"};
  const char* mode = kModes[ticket_number % 8];
  const double amount = 1.25 + (i * 37 % 5000) * 0.01;
  std::string kind = ticket ? mode : std::string(1, static_cast<char>('A' + (i * 7) % 20));
  char detail[40] = "";
  if (ticket && kind == "#M#") {
    std::snprintf(detail, sizeof detail, "CB %.2f|ESP 1.25|", amount - 1.25);
  }
  return fixtures::journal_record(
      {data::format_date(year_month_day(first + std::chrono::days(d))), time,
       amount, kind, ticket ? 'T' : 'L', detail, 0,
       fixtures::station_text(ticket_number % 17)});
}

std::string remote_folder_name(int r) {
  char name[16];
  std::snprintf(name, sizeof name, "DIST%02d", r);
  return name;
}

struct Shop {
  std::string folder;
  std::vector<std::string> journals;  // the local one first
};

// A shop of a local journal of one million records, record i being
// make_record(i), and sixteen active remote registers "DIST01" to "DIST16"
// holding the same journal, as copies or as links to the local journal.
template <typename MakeRecord>
Shop make_shop(const std::string& name, MakeRecord&& make_record, bool copies) {
  Shop shop;
  shop.folder = bench::cached_journal_folder(name, kRecords, make_record);
  const std::filesystem::path local =
      shop.folder + "/" + std::string(data::kJournalFile);
  shop.journals.push_back(local.string());
  std::vector<fixtures::RemoteStationLine> lines;
  for (int r = 1; r <= kRemotes; ++r) {
    const std::filesystem::path dir = shop.folder + "/" + remote_folder_name(r);
    std::filesystem::create_directories(dir);
    const std::filesystem::path journal = dir / std::string(data::kJournalFile);
    std::error_code ec;
    const bool same = std::filesystem::equivalent(local, journal, ec);
    if (std::filesystem::file_size(journal, ec) !=
            std::filesystem::file_size(local) ||
        copies == same) {
      std::filesystem::remove(journal, ec);
      ec.clear();
      if (!copies) std::filesystem::create_hard_link(local, journal, ec);
      if (copies || ec) std::filesystem::copy_file(local, journal);
    }
    shop.journals.push_back(journal.string());
    lines.push_back(
        {"Magasin " + std::to_string(r), remote_folder_name(r) + "\\", "", "", true});
  }
  fixtures::write_remote_stations(shop.folder + "/w_posd86.wdo", lines);
  return shop;
}

// The journals' records: those above (many tallies a day), or those of the
// other benchmarks (bench::year_of_sales_record: one department, five
// registers, one mode; a few tallies a day).
enum class Data { kRich, kSparse };

// Seventeen journals of a year of sales, each a file of its own; the sparse
// shop is live_refresh_bench's.
const Shop& year_shop(Data data) {
  static const Shop rich = make_shop(
      "mdc-figures-bench",
      [](int i) { return shop_record(i, kRecords, kYearDays); }, true);
  static const Shop sparse = make_shop(
      "mdc-live-bench",
      [](int i) {
        return bench::year_of_sales_record(i, kRecords, kYearDays, kToday);
      },
      true);
  return data == Data::kRich ? rich : sparse;
}

// Seventeen journals of five years of sales, links to one file.
const Shop& five_year_shop(Data data) {
  static const Shop rich = make_shop(
      "mdc-figures-bench-years",
      [](int i) { return shop_record(i, kRecords, kFiveYearDays); }, false);
  static const Shop sparse = make_shop(
      "mdc-figures-bench-sparse-years",
      [](int i) {
        return bench::year_of_sales_record(i, kRecords, kFiveYearDays, kToday);
      },
      false);
  return data == Data::kRich ? rich : sparse;
}

// ---- The user's cache folder ----------------------------------------------

// A private cache folder under the temporary folder, removed at the end.
struct CacheRoot {
  std::string path =
      (std::filesystem::temp_directory_path() /
       ("mdc-figures-bench-cache-" + std::to_string(::getpid())))
          .string();
  ~CacheRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& cache_root() {
  static const CacheRoot root;
  return root.path;
}

// An env whose user's cache folder is `name` of the private cache folder,
// emptied first.
class BenchEnv {
 public:
  explicit BenchEnv(const std::string& name) : folder_(cache_root() + "/" + name) {
    empty_cache();
    env_.set_special_folder(platform::kLocalAppDataFolder, folder_);
  }
  platform::FakeEnv& env() { return env_; }
  void empty_cache() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_);
  }
  // Bytes of the kept files.
  std::int64_t kept_bytes() const {
    std::int64_t bytes = 0;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(folder_, ec)) {
      if (entry.is_regular_file()) {
        bytes += static_cast<std::int64_t>(entry.file_size());
      }
    }
    return bytes;
  }

 private:
  std::string folder_;
  platform::FakeEnv env_{kNow};
};

// ---- The page cache --------------------------------------------------------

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

// ---- Plain block reads ----------------------------------------------------

// Bytes begin to end - 1 of a journal.
struct Span {
  std::string path;
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

std::vector<Span> whole_files(const std::vector<std::string>& paths) {
  std::vector<Span> spans;
  for (const std::string& path : paths) {
    spans.push_back({path, 0, std::filesystem::file_size(path)});
  }
  return spans;
}

// The bytes from the first to the last record of each journal whose date
// key lies between `first_key` and `last_key` (found by a reading that keeps
// no index).
std::vector<Span> days_of(const std::vector<std::string>& paths,
                          const std::string& first_key,
                          const std::string& last_key) {
  platform::FakeEnv env(kNow);
  data::Context ctx(env, "/");
  std::vector<Span> spans;
  for (const std::string& path : paths) {
    std::int64_t first = 0;
    std::int64_t last = 0;
    data::scan_journal_days(
        data::open_journal_file(ctx, data::kJournalSlot, path),
        data::DaySelection::date_keys(first_key, last_key),
        [&](const data::JournalView& v) {
          if (first == 0) first = v.number();
          last = v.number();
        });
    spans.push_back(
        {path, static_cast<std::uint64_t>(first - 1) * data::kJournalRecordLength,
         static_cast<std::uint64_t>(last) * data::kJournalRecordLength});
  }
  return spans;
}

std::int64_t bytes_of(const std::vector<Span>& spans) {
  std::int64_t bytes = 0;
  for (const Span& span : spans) {
    bytes += static_cast<std::int64_t>(span.end - span.begin);
  }
  return bytes;
}

// The spans read in blocks of the journal scan's size, and nothing more.
void read_spans(const std::vector<Span>& spans) {
  std::string buffer(
      data::JournalScan::kBlockRecords * data::kJournalRecordLength, '\0');
  for (const Span& span : spans) {
    auto file = platform::system_env().open_file(
        span.path, platform::OpenMode::kExistingOnly);
    for (std::uint64_t offset = span.begin; offset < span.end;
         offset += buffer.size()) {
      benchmark::DoNotOptimize(file->read_at(offset, buffer));
    }
  }
  benchmark::ClobberMemory();
}

void plain_block_read(benchmark::State& state, const std::vector<Span>& spans,
                      bool cold) {
  if (!cold) read_spans(spans);  // brings the bytes into the page cache
  for (auto _ : state) {
    if (cold) drop_page_cache(state);
    read_spans(spans);
  }
  state.SetBytesProcessed(state.iterations() * bytes_of(spans));
  state.counters["MB"] = static_cast<double>(bytes_of(spans)) / 1e6;
}

// ---- 1. A start from the kept indexes and figures -------------------------

// What a run keeps between runs: the indexes and the day figures, or the
// indexes alone (as before the figures).
enum class Kept { kFigures, kIndexOnly };

// A run of the live monitor: a new context, to the live figures of the day
// of loading.
monitors::LiveFigures live_figures_of_a_run(platform::Env& env, Data data,
                                            Kept kept) {
  data::Context ctx(env, year_shop(data).folder, ',');
  if (kept == Kept::kFigures) monitors::keep_day_figures(ctx);
  const monitors::LiveLabels labels = monitors::read_live_labels(ctx);
  monitors::LiveQuery query;
  query.shown_date = data::format_date(kToday);
  query.load_day = query.shown_date;
  return monitors::compute_live_figures(ctx, query, labels.remote_lines);
}

void start_from_kept(benchmark::State& state, Data data, Kept kept, bool cold) {
  if (cold && !can_drop_page_cache()) {
    state.SkipWithError("the page cache cannot be dropped here");
    return;
  }
  BenchEnv bench_env("start");
  const monitors::LiveFigures first = live_figures_of_a_run(bench_env.env(), data, kept);
  const int writes = bench_env.env().writes();
  monitors::LiveFigures figures;
  for (auto _ : state) {
    if (cold) drop_page_cache(state);
    figures = live_figures_of_a_run(bench_env.env(), data, kept);
  }
  state.counters["records_read"] = static_cast<double>(figures.records_scanned);
  state.counters["equal_to_first_run"] =
      figures.grand_total == first.grand_total ? 1 : 0;
  // 0 when every start took its indexes as kept, and kept nothing anew.
  state.counters["writes"] = bench_env.env().writes() - writes;
  state.counters["kept_MB"] = static_cast<double>(bench_env.kept_bytes()) / 1e6;
}

void BM_StartFromKeptFigures(benchmark::State& state, Data data) {
  start_from_kept(state, data, Kept::kFigures, false);
}
BENCHMARK_CAPTURE(BM_StartFromKeptFigures, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_StartFromKeptFigures, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_StartFromKeptFiguresCold(benchmark::State& state, Data data) {
  start_from_kept(state, data, Kept::kFigures, true);
}
BENCHMARK_CAPTURE(BM_StartFromKeptFiguresCold, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartFromKeptFiguresCold, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same start with the indexes kept without figures: what the figures add.
void BM_StartFromKeptIndexOnly(benchmark::State& state) {
  start_from_kept(state, Data::kRich, Kept::kIndexOnly, false);
}
BENCHMARK(BM_StartFromKeptIndexOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- 4. The first run: every index and its figures built and kept ---------

void first_build(benchmark::State& state, Data data, Kept kept, bool cold) {
  if (cold && !can_drop_page_cache()) {
    state.SkipWithError("the page cache cannot be dropped here");
    return;
  }
  BenchEnv bench_env("first");
  const std::vector<Span> files = whole_files(year_shop(data).journals);
  if (!cold) read_spans(files);  // brings the journals into the page cache
  monitors::LiveFigures figures;
  for (auto _ : state) {
    state.PauseTiming();
    bench_env.empty_cache();
    state.ResumeTiming();
    if (cold) drop_page_cache(state);
    figures = live_figures_of_a_run(bench_env.env(), data, kept);
  }
  state.counters["kept_MB"] = static_cast<double>(bench_env.kept_bytes()) / 1e6;
  state.SetBytesProcessed(state.iterations() * bytes_of(files));
}

void BM_FirstBuild(benchmark::State& state, Data data) {
  first_build(state, data, Kept::kFigures, false);
}
BENCHMARK_CAPTURE(BM_FirstBuild, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstBuild, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_FirstBuildCold(benchmark::State& state, Data data) {
  first_build(state, data, Kept::kFigures, true);
}
BENCHMARK_CAPTURE(BM_FirstBuildCold, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_FirstBuildCold, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The indexes alone built and kept: what the figures add.
void BM_FirstBuildIndexOnly(benchmark::State& state) {
  first_build(state, Data::kRich, Kept::kIndexOnly, false);
}
BENCHMARK(BM_FirstBuildIndexOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// The seventeen journals read whole: what a start without kept indexes reads.
void BM_PlainReadSeventeenJournals(benchmark::State& state, Data data) {
  plain_block_read(state, whole_files(year_shop(data).journals), false);
}
BENCHMARK_CAPTURE(BM_PlainReadSeventeenJournals, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PlainReadSeventeenJournals, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_PlainReadSeventeenJournalsCold(benchmark::State& state, Data data) {
  if (!can_drop_page_cache()) {
    state.SkipWithError("the page cache cannot be dropped here");
    return;
  }
  plain_block_read(state, whole_files(year_shop(data).journals), true);
}
BENCHMARK_CAPTURE(BM_PlainReadSeventeenJournalsCold, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_PlainReadSeventeenJournalsCold, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// ---- 2. A year in the period and payment-mode monitors --------------------

bool same_rows(const monitors::PeriodFigures& a,
               const monitors::PeriodFigures& b) {
  for (std::size_t t = 0; t < a.total_rows.size(); ++t) {
    if (a.total_rows[t].total != b.total_rows[t].total ||
        a.total_rows[t].departments != b.total_rows[t].departments) {
      return false;
    }
  }
  for (std::size_t r = 0; r < a.local_rows.size(); ++r) {
    if (a.local_rows[r].departments != b.local_rows[r].departments) return false;
  }
  for (std::size_t r = 0; r < a.remote_rows.size(); ++r) {
    if (a.remote_rows[r].departments != b.remote_rows[r].departments) return false;
  }
  return true;
}

monitors::PeriodFigures period_year(data::Context& ctx) {
  const monitors::PeriodLabels labels = monitors::read_period_labels(ctx);
  return monitors::compute_period_figures(ctx, kYearKeys, labels.remote_lines);
}

void period_year_bench(benchmark::State& state, Data data, Kept kept) {
  BenchEnv bench_env("period");
  const std::string& folder = five_year_shop(data).folder;
  data::Context ctx(bench_env.env(), folder, ',');
  if (kept == Kept::kFigures) monitors::keep_day_figures(ctx);
  const monitors::PeriodLabels labels = monitors::read_period_labels(ctx);
  // The first reading builds the indexes and their figures.
  monitors::PeriodFigures figures =
      monitors::compute_period_figures(ctx, kYearKeys, labels.remote_lines);
  for (auto _ : state) {
    figures = monitors::compute_period_figures(ctx, kYearKeys, labels.remote_lines);
  }
  platform::FakeEnv scan_env(kNow);
  data::Context scan_ctx(scan_env, folder, ',');
  state.counters["equal_to_scan"] = same_rows(figures, period_year(scan_ctx)) ? 1 : 0;
  state.counters["records_read"] = static_cast<double>(figures.sums.records_scanned);
}

void BM_PeriodYearTenJournals(benchmark::State& state, Data data) {
  period_year_bench(state, data, Kept::kFigures);
}
BENCHMARK_CAPTURE(BM_PeriodYearTenJournals, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_PeriodYearTenJournals, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The same without kept figures: each day's records read (the way before).
void BM_PeriodYearTenJournalsRecords(benchmark::State& state) {
  period_year_bench(state, Data::kRich, Kept::kIndexOnly);
}
BENCHMARK(BM_PeriodYearTenJournalsRecords)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_PlainReadYearTenJournals(benchmark::State& state) {
  const std::vector<std::string>& all = five_year_shop(Data::kRich).journals;
  plain_block_read(
      state,
      days_of({all.begin(), all.begin() + 1 + kPeriodRemotes}, kYearKeys.start,
              kYearKeys.end),
      false);
}
BENCHMARK(BM_PlainReadYearTenJournals)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

bool same_payments(const monitors::PaymentFigures& a,
                   const monitors::PaymentFigures& b) {
  const auto same = [](const monitors::RegisterPayments& x,
                       const monitors::RegisterPayments& y) {
    if (x.tickets != y.tickets || x.total != y.total ||
        x.modes.size() != y.modes.size()) {
      return false;
    }
    for (std::size_t m = 0; m < x.modes.size(); ++m) {
      if (x.modes[m].count != y.modes[m].count ||
          x.modes[m].amount != y.modes[m].amount) {
        return false;
      }
    }
    return true;
  };
  if (!same(a.totals, b.totals)) return false;
  for (std::size_t r = 0; r < a.registers.size(); ++r) {
    if (!same(a.registers[r], b.registers[r])) return false;
  }
  return a.tickets_left_out == b.tickets_left_out &&
         a.entries_left_out == b.entries_left_out;
}

void payment_year_bench(benchmark::State& state, Data data, Kept kept) {
  BenchEnv bench_env("payment");
  const std::string& folder = five_year_shop(data).folder;
  data::Context ctx(bench_env.env(), folder, ',');
  if (kept == Kept::kFigures) monitors::keep_day_figures(ctx);
  const monitors::ModeList modes = monitors::read_mode_list(ctx);
  monitors::PaymentFigures figures =
      monitors::compute_payment_figures(ctx, kYearKeys, modes);
  for (auto _ : state) {
    figures = monitors::compute_payment_figures(ctx, kYearKeys, modes);
  }
  platform::FakeEnv scan_env(kNow);
  data::Context scan_ctx(scan_env, folder, ',');
  state.counters["equal_to_scan"] =
      same_payments(figures, monitors::compute_payment_figures(
                                 scan_ctx, kYearKeys, modes))
          ? 1
          : 0;
  state.counters["records_read"] = static_cast<double>(figures.scan.visited);
}

void BM_PaymentYearLocal(benchmark::State& state, Data data) {
  payment_year_bench(state, data, Kept::kFigures);
}
BENCHMARK_CAPTURE(BM_PaymentYearLocal, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_PaymentYearLocal, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_PaymentYearLocalRecords(benchmark::State& state) {
  payment_year_bench(state, Data::kRich, Kept::kIndexOnly);
}
BENCHMARK(BM_PaymentYearLocalRecords)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PlainReadYearLocal(benchmark::State& state) {
  plain_block_read(state,
                   days_of({five_year_shop(Data::kRich).journals[0]},
                           kYearKeys.start, kYearKeys.end),
                   false);
}
BENCHMARK(BM_PlainReadYearLocal)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- 3. The analysis screen's year against the year before ---------------

bool same_counts(const monitors::CentsCount& a, const monitors::CentsCount& b) {
  return a.cents == b.cents && a.count == b.count;
}

bool same_analysis(const monitors::AnalysisSums& a,
                   const monitors::AnalysisSums& b) {
  if (!same_counts(a.takings, b.takings) || a.sale_lines != b.sale_lines ||
      !same_counts(a.other_modes, b.other_modes) || a.per_day != b.per_day ||
      a.by_hour != b.by_hour || a.gaps.size() != b.gaps.size() ||
      a.modes.size() != b.modes.size()) {
    return false;
  }
  for (std::size_t d = 0; d < a.departments.size(); ++d) {
    if (!same_counts(a.departments[d], b.departments[d])) return false;
  }
  for (std::size_t m = 0; m < a.modes.size(); ++m) {
    if (!same_counts(a.modes[m], b.modes[m])) return false;
  }
  for (std::size_t r = 0; r < a.remote_registers.size(); ++r) {
    if (!same_counts(a.remote_registers[r], b.remote_registers[r])) return false;
  }
  for (std::size_t r = 0; r < a.local_registers.size(); ++r) {
    if (!same_counts(a.local_registers[r], b.local_registers[r])) return false;
  }
  return true;
}

struct YearAgainstYear {
  monitors::AnalysisSums a;
  monitors::AnalysisSums b;
};

YearAgainstYear year_against_year(data::Context& ctx,
                                  const monitors::AnalysisSources& sources) {
  const monitors::DayRange b =
      monitors::comparison_period(kYear, monitors::Comparison::kYearBefore);
  return {monitors::compute_analysis_sums(ctx, kYear, 0, sources),
          monitors::compute_analysis_sums(ctx, b, 0, sources, false)};
}

void analysis_bench(benchmark::State& state, Data data, Kept kept) {
  BenchEnv bench_env("analysis");
  const std::string& folder = five_year_shop(data).folder;
  data::Context ctx(bench_env.env(), folder, ',');
  if (kept == Kept::kFigures) monitors::keep_day_figures(ctx);
  const monitors::AnalysisSources sources = monitors::read_analysis_sources(ctx);
  YearAgainstYear sums = year_against_year(ctx, sources);  // builds
  for (auto _ : state) sums = year_against_year(ctx, sources);
  platform::FakeEnv scan_env(kNow);
  data::Context scan_ctx(scan_env, folder, ',');
  const YearAgainstYear scanned = year_against_year(scan_ctx, sources);
  state.counters["equal_to_scan"] =
      same_analysis(sums.a, scanned.a) && same_analysis(sums.b, scanned.b) ? 1 : 0;
  state.counters["records_read"] =
      static_cast<double>(sums.a.records_read + sums.b.records_read);
  int read = 0;
  for (const monitors::RemoteRowState s : sums.a.remote_state) {
    if (s == monitors::RemoteRowState::kRead) ++read;
  }
  state.counters["remotes_read"] = read;
}

void BM_AnalysisYearAgainstYearBefore(benchmark::State& state, Data data) {
  analysis_bench(state, data, Kept::kFigures);
}
BENCHMARK_CAPTURE(BM_AnalysisYearAgainstYearBefore, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_AnalysisYearAgainstYearBefore, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_AnalysisYearAgainstYearBeforeRecords(benchmark::State& state) {
  analysis_bench(state, Data::kRich, Kept::kIndexOnly);
}
BENCHMARK(BM_AnalysisYearAgainstYearBeforeRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// From B's first record to A's last in every journal.
void BM_PlainReadBothYearsSeventeenJournals(benchmark::State& state) {
  const monitors::DayRange b =
      monitors::comparison_period(kYear, monitors::Comparison::kYearBefore);
  plain_block_read(state,
                   days_of(five_year_shop(Data::kRich).journals, b.keys().start,
                           kYear.keys().end),
                   false);
}
BENCHMARK(BM_PlainReadBothYearsSeventeenJournals)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// ---- 5. Memory ------------------------------------------------------------

// The index and figures of one five-year journal, built in a new run and
// kept: their memory (JournalDayIndex::memory_bytes, figures included) and
// the kept file's size.
void five_year_memory(benchmark::State& state, const std::string& folder) {
  BenchEnv bench_env("memory");
  std::size_t memory = 0;
  std::size_t days = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench_env.empty_cache();
    state.ResumeTiming();
    data::Context ctx(bench_env.env(), folder, ',');
    monitors::keep_day_figures(ctx);
    const std::string path = folder + "/" + std::string(data::kJournalFile);
    data::scan_journal_days(data::open_journal_file(ctx, data::kJournalSlot, path),
                            data::DaySelection::none(),
                            [](const data::JournalView&) {});
    const data::JournalDayIndex& index = ctx.journal_indexes().of(path);
    memory = index.memory_bytes();
    days = index.date_count();
  }
  state.counters["days"] = static_cast<double>(days);
  state.counters["memory_MiB"] = static_cast<double>(memory) / (1 << 20);
  state.counters["kept_MiB"] =
      static_cast<double>(bench_env.kept_bytes()) / (1 << 20);
}

void BM_MemoryFiveYears(benchmark::State& state, Data data) {
  five_year_memory(state, five_year_shop(data).folder);
}
BENCHMARK_CAPTURE(BM_MemoryFiveYears, rich, Data::kRich)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MemoryFiveYears, sparse, Data::kSparse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The other benchmarks' five-year journal: three million records, about
// 1,640 a day, sparse.
void BM_MemoryFiveYearsThreeMillion(benchmark::State& state) {
  five_year_memory(state, bench::five_year_journal_folder());
}
BENCHMARK(BM_MemoryFiveYearsThreeMillion)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
