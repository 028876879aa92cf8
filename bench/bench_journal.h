// A large journal for the benchmarks, written once per machine under the
// temporary folder and reused by later runs while it has the expected size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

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

}  // namespace mdc::bench
