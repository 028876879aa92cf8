// append_tickets <journal> <count>: a second program that appends `count`
// cash tickets of 1.00 to a journal the way the point-of-sale program does
// (the records first, then the header's count), through the same
// environment as the monitor. Used to check that a journal the monitor holds
// open is still open to the other programs of the suite.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/sales_journal.h"
#include "platform/core/env.h"
#include "tools/fixtures/fixtures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: append_tickets <journal> <count>\n");
    return 2;
  }
  const int count = std::atoi(argv[2]);
  auto file = mdc::platform::system_env().open_file(
      argv[1], mdc::platform::OpenMode::kExistingOnly);
  const auto size = file ? file->size() : std::nullopt;
  if (!size || count < 0) {
    std::fprintf(stderr, "append_tickets: cannot open %s\n", argv[1]);
    return 1;
  }
  const std::uint64_t length = mdc::data::kJournalRecordLength;
  const std::uint64_t held = *size / length;  // the header and the data records
  std::vector<mdc::fixtures::Ticket> tickets;
  for (int i = 0; i < count; ++i) {
    tickets.push_back(mdc::fixtures::cash_ticket("11-12-2026", "12:00", 1.0, 1));
  }
  std::uint64_t offset = held * length;
  for (const mdc::data::Record& record : mdc::fixtures::journal_records(tickets)) {
    if (!file->write_at(offset, record)) return 1;
    offset += length;
  }
  const auto records = static_cast<std::int32_t>(offset / length - 1);
  return file->write_at(0, mdc::fixtures::journal_header(records)) ? 0 : 1;
}
