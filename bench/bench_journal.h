// A large journal for the benchmarks, written once per machine under the
// temporary folder and reused by later runs while it has the expected size.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/dates.h"
#include "data/sales_journal.h"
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

}  // namespace mdc::bench
