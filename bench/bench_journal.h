// A large journal for the benchmarks, written once per machine under the
// temporary folder and reused by later runs while it has the expected size.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/context.h"
#include "data/dates.h"
#include "data/journal_day_scan.h"
#include "data/sales_journal.h"
#include "platform/core/env.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::bench {

// The folder `name` of the temporary folder, holding a W_CAI028.WDO of
// `records` data records, record i (from 0) being make_record(i).
template <typename MakeRecord>
std::string cached_journal_folder(const std::string& name, int records,
                                  MakeRecord&& make_record) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / name).string();
  const std::string path = dir + "/W_CAI028.WDO";
  const std::uintmax_t expected =
      static_cast<std::uintmax_t>(records + 1) * data::kJournalRecordLength;
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != expected) {
    std::filesystem::create_directories(dir);
    fixtures::JournalWriter writer(path);
    for (int i = 0; i < records; ++i) writer.add(make_record(i));
    writer.finish();
  }
  return dir;
}

// A year of sales ending on `last_day`: `records` records spread evenly over
// `days` days, tickets and their sale lines from 07:00 on; record i (from 0).
inline data::Record year_of_sales_record(int i, int records, int days,
                                         std::chrono::year_month_day last_day) {
  using namespace std::chrono;
  const sys_days first = sys_days(last_day) - std::chrono::days(days - 1);
  const int per_day = records / days + 1;
  const int d = i / per_day;
  const int k = i % per_day;
  const bool ticket = k % 4 == 3;
  const int minute = 7 * 60 + k * 12 * 60 / per_day;
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", minute / 60, minute % 60);
  return fixtures::journal_record(
      {data::format_date(year_month_day(first + std::chrono::days(d))), time,
       1.5 + i % 100, ticket ? "CB " : "A", ticket ? 'T' : 'L', "CB 1.50|", 0,
       fixtures::station_text(i % 5)});
}

// The folder of a five-year journal of three million records (about 576 MB)
// ending on 11-12-2026, read by the benchmarks of periods.
inline const std::string& five_year_journal_folder() {
  constexpr int kRecords = 3'000'000;
  constexpr int kDays = 5 * 365 + 1;
  constexpr std::chrono::year_month_day kLastDay{
      std::chrono::year(2026), std::chrono::month(12), std::chrono::day(11)};
  static const std::string folder =
      cached_journal_folder("mdc-days-bench", kRecords, [](int i) {
        return year_of_sales_record(i, kRecords, kDays, kLastDay);
      });
  return folder;
}

// A plain block read, in each iteration of `state`, of the bytes from the
// first to the last record of the journal at `path` whose date key lies
// between `first_key` and `last_key`: what reading those days costs at best.
inline void plain_block_read_of_days(benchmark::State& state,
                                     const std::string& path,
                                     const std::string& first_key,
                                     const std::string& last_key) {
  data::Context ctx(platform::system_env(), "/");
  std::int64_t first = 0;
  std::int64_t last = 0;
  data::scan_journal_days(
      data::open_journal_file(ctx, data::kJournalSlot, path),
      data::DaySelection::date_keys(first_key, last_key),
      [&](const data::JournalView& v) {
        if (first == 0) first = v.number();
        last = v.number();
      });
  auto file =
      platform::system_env().open_file(path, platform::OpenMode::kExistingOnly);
  std::string buffer(
      data::JournalScan::kBlockRecords * data::kJournalRecordLength, '\0');
  const std::uint64_t begin =
      static_cast<std::uint64_t>(first - 1) * data::kJournalRecordLength;
  const std::uint64_t end =
      static_cast<std::uint64_t>(last) * data::kJournalRecordLength;
  for (auto _ : state) {
    for (std::uint64_t offset = begin; offset < end; offset += buffer.size()) {
      benchmark::DoNotOptimize(file->read_at(offset, buffer));
    }
    benchmark::ClobberMemory();
  }
  state.counters["records"] = static_cast<double>(last - first + 1);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(end - begin));
}

}  // namespace mdc::bench
