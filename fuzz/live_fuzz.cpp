// The live figures over a random local journal. Properties: the journal is
// never written; each register's count and total equal a plain sum of its
// readable tickets of the shown day, in journal order; a register whose sum
// is not finite is marked unreadable and left out of the local total; the
// graph has one bar per minute, inside the picture.
#include <cmath>

#include "data/context.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "fuzz/fuzz_support.h"
#include "monitors/core/live_figures.h"
#include "platform/core/fake_env.h"

using mdc::fuzz::check;
namespace data = mdc::data;
namespace monitors = mdc::monitors;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const std::uint8_t selector = in.take<std::uint8_t>();
  const std::string journal_bytes = in.rest();
  mdc::fuzz::clear_scratch_folder();
  mdc::fuzz::write_scratch_file(data::kJournalFile, journal_bytes);

  mdc::platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
  data::Context ctx(env, mdc::fuzz::scratch_folder(), ',');
  monitors::LiveQuery query;
  query.shown_date = (selector & 1) ? "10-12-2026" : "11-12-2026";
  query.load_day = "11-12-2026";
  query.load_day_start = monitors::find_local_start_record(ctx, query.load_day);
  query.daily_base = (selector & 2) ? 1000 : 0.01;
  const monitors::LiveFigures f = monitors::compute_live_figures(ctx, query, {});
  check(mdc::fuzz::read_scratch_file(data::kJournalFile) == journal_bytes,
        "the journal is never written");

  // A plain sum over the records the scan may see, from its start.
  data::RecordFile journal(std::make_unique<mdc::fuzz::MemFile>(journal_bytes),
                           data::kJournalRecordLength, "journal");
  std::array<double, monitors::kLocalRows> totals{};
  std::array<std::int64_t, monitors::kLocalRows> counts{};
  data::scan_journal(
      journal,
      [&](const data::JournalView& r) {
        if (!monitors::is_ticket_of(r, query.shown_date) || !std::isfinite(r.amount())) {
          return;
        }
        const int s = r.register_number();
        const auto row = static_cast<std::size_t>(s >= 1 && s <= 16 ? s : 0);
        totals[row] += r.amount();
        ++counts[row];
      },
      f.scan_start);
  double local_total = 0;
  for (std::size_t s = 0; s < monitors::kLocalRows; ++s) {
    check(f.stations[s].count == counts[s], "each register counts its readable tickets");
    const bool finite = std::isfinite(totals[s]);
    check(f.local[s].unreadable == !finite, "a sum that is not finite is unreadable");
    if (!finite) {
      check(f.local[s].amount.empty() && f.local[s].share.empty(),
            "an unreadable register shows no figure");
      continue;
    }
    check(f.stations[s].total == totals[s], "each register's total is its plain sum");
    // The day shows its texts unless its total shows zero with "0.00".
    const bool day_shown = !std::isfinite(f.local_total) || std::fabs(f.local_total) > 0.0051;
    if (counts[s] > 0 && day_shown) {
      check(!f.local[s].count.empty(), "a readable register with tickets shows its count");
    }
    local_total += totals[s];
  }
  check(f.local_total == local_total || (std::isnan(f.local_total) && std::isnan(local_total)),
        "the local total adds the readable registers");
  check(f.bars.size() == static_cast<std::size_t>(monitors::kMinutesPerDay),
        "one bar per minute");
  for (const monitors::Bar& bar : f.bars) {
    check(bar.top >= 0 && bar.top <= monitors::graph::kHeight, "bars stay in the picture");
  }
  return 0;
}
