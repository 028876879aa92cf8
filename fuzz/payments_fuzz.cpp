// The payment-mode figures over a journal made from the input: tickets paid
// in one mode, tickets whose breakdown splits their amount into parts
// (stored in the ticket or in W_FIJO33.WDO behind a "##FICA:" reference),
// and damaged tickets with any breakdown bytes and any amount.
// Properties: for each register of sound tickets, the parts added to the
// mode columns sum to its tickets' total, to the cent; no mode column is
// ever blanked (every mode amount stays a number); the figures through the
// journal's day index equal those of a whole scan, to the bit; the journal
// is never written.
#include <bit>
#include <cmath>
#include <cstdio>

#include "data/context.h"
#include "data/sales_journal.h"
#include "fuzz/fuzz_support.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_scan.h"
#include "platform/core/fake_env.h"
#include "tools/fixtures/fixtures.h"

using mdc::fuzz::check;
namespace data = mdc::data;
namespace monitors = mdc::monitors;
namespace fixtures = mdc::fixtures;

namespace {

constexpr const char* kDates[] = {"10-12-2026", "11-12-2026", "12-12-2026"};
constexpr const char* kCodes[] = {"CB ", "ESP", "CHQ", "TIR"};
constexpr int kSoundRegisters = 4;  // 1 to 4; damaged tickets go to 9 to 16

std::string money(int cents) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d", cents / 100, cents % 100);
  return buf;
}

bool same(const monitors::RegisterPayments& a, const monitors::RegisterPayments& b) {
  if (a.tickets != b.tickets || std::bit_cast<std::uint64_t>(a.total) !=
                                    std::bit_cast<std::uint64_t>(b.total) ||
      a.modes.size() != b.modes.size()) {
    return false;
  }
  for (std::size_t m = 0; m < a.modes.size(); ++m) {
    if (a.modes[m].count != b.modes[m].count ||
        std::bit_cast<std::uint64_t>(a.modes[m].amount) !=
            std::bit_cast<std::uint64_t>(b.modes[m].amount)) {
      return false;
    }
  }
  return true;
}

bool same(const monitors::PaymentFigures& a, const monitors::PaymentFigures& b) {
  for (std::size_t r = 0; r < a.registers.size(); ++r) {
    if (!same(a.registers[r], b.registers[r])) return false;
  }
  return same(a.totals, b.totals) && a.tickets_left_out == b.tickets_left_out &&
         a.entries_left_out == b.entries_left_out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const int period = in.take<std::uint8_t>() % 3;  // which days the period holds
  std::vector<fixtures::Ticket> tickets;
  std::vector<std::string> long_details;
  const auto in_period = [&](int day) { return period == 0 ? day == 1 : day >= period - 1; };
  std::array<std::int64_t, kSoundRegisters + 1> sound_cents{};
  while (!in.empty() && tickets.size() < 64) {
    const std::uint8_t kind = in.take<std::uint8_t>();
    const int day = in.take<std::uint8_t>() % 3;
    fixtures::Ticket t;
    t.date = kDates[day];
    t.time = "10:00";
    if (kind % 4 == 3) {
      // Damaged: any amount, any breakdown bytes, any reference.
      t.station = 9 + kind / 4 % 8;
      t.amount = in.take<double>();
      t.kind = "#M#";
      t.detail = (kind & 0x10) ? "##FICA:" + in.text(6) : in.text(28);
      if (kind & 0x20) long_details.push_back(in.text(80));
      tickets.push_back(std::move(t));
      continue;
    }
    t.station = 1 + kind / 4 % kSoundRegisters;
    const int cents = in.take<std::uint16_t>();
    t.amount = cents / 100.0;
    if (kind % 4 == 0) {
      t.kind = kCodes[kind / 16 % 4];
      t.detail = t.kind + money(cents) + "|";
    } else {
      // Parts in cents that add up to the ticket.
      const int parts = 1 + kind / 16 % 4;
      std::string breakdown;
      int left = cents;
      for (int p = 0; p < parts; ++p) {
        const int part = p + 1 == parts ? left : left * (in.take<std::uint8_t>() % 101) / 100;
        left -= part;
        breakdown += std::string(kCodes[(kind / 64 + p) % 4]) + money(part) + "|";
      }
      t.kind = "#M#";
      if (kind % 4 == 2 || breakdown.size() > data::journal::payment_detail.width) {
        long_details.push_back(breakdown);
        t.detail = "##FICA:" + std::to_string(long_details.size() - 1);
      } else {
        t.detail = breakdown;
      }
    }
    if (in_period(day)) sound_cents[static_cast<std::size_t>(t.station)] += cents;
    tickets.push_back(std::move(t));
  }

  mdc::fuzz::clear_scratch_folder();
  const std::string journal_path = mdc::fuzz::scratch_file(data::kJournalFile);
  if (!fixtures::write_journal(journal_path, tickets) ||
      !fixtures::write_long_details(mdc::fuzz::scratch_file("W_FIJO33.WDO"),
                                    long_details)) {
    return 0;
  }
  const std::string journal_bytes = mdc::fuzz::read_scratch_file(data::kJournalFile);

  mdc::platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
  data::Context ctx(env, mdc::fuzz::scratch_folder(), ',');
  const monitors::ModeList modes = monitors::read_mode_list(ctx);
  const monitors::PeriodKeys keys = period == 0   ? monitors::PeriodKeys{"20261211", "20261211"}
                                    : period == 1 ? monitors::PeriodKeys{"20261210", "20261212"}
                                                  : monitors::PeriodKeys{"20261211", "20261212"};
  // The day index built over the whole journal first, then read for the
  // period; the same period by a whole scan of a journal without an index.
  data::LongDetailReader details(ctx);
  data::RecordFile& indexed = data::open_journal_file(ctx, data::kJournalSlot, journal_path);
  monitors::add_payment_period(indexed, {"00000000", "99999999"}, modes, details);
  const monitors::PaymentFigures through_index =
      monitors::add_payment_period(indexed, keys, modes, details);
  data::RecordFile whole(env.open_file(journal_path, mdc::platform::OpenMode::kExistingOnly),
                         data::kJournalRecordLength, journal_path);
  data::LongDetailReader whole_details(ctx);
  const monitors::PaymentFigures scanned =
      monitors::add_payment_period(whole, keys, modes, whole_details);
  check(same(through_index, scanned), "figures through the day index equal a whole scan");

  for (int r = 1; r <= kSoundRegisters; ++r) {
    const monitors::RegisterPayments& reg = scanned.registers[static_cast<std::size_t>(r)];
    double parts = 0;
    for (const monitors::ModeFigures& m : reg.modes) parts += m.amount;
    check(std::llround(parts * 100) == sound_cents[static_cast<std::size_t>(r)] &&
              std::llround(reg.total * 100) == sound_cents[static_cast<std::size_t>(r)],
          "the parts of sound tickets sum to their total, to the cent");
  }
  for (const auto* reg : {&scanned.totals, &scanned.registers[9], &scanned.registers[16]}) {
    for (const monitors::ModeFigures& m : reg->modes) {
      check(std::isfinite(m.amount), "no mode column is blanked");
    }
  }
  check(mdc::fuzz::read_scratch_file(data::kJournalFile) == journal_bytes,
        "the journal is never written");
  return 0;
}
