// make-demo-data <folder> [<yyyy-mm-dd hh:mm:ss>]: fills a folder with a demo
// shop, with tickets up to now, or up to the time given (the same time gives
// the same shop, byte for byte, on every system).
#include <chrono>
#include <cstdio>
#include <optional>

#include "platform/core/env.h"
#include "tools/fixtures/demo_data.h"

namespace {

std::optional<mdc::platform::LocalDateTime> parse_time(const char* text) {
  mdc::platform::LocalDateTime t;
  char end = 0;
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                  &t.hour, &t.minute, &t.second, &end) != 6 ||
      !std::chrono::year_month_day(std::chrono::year(t.year),
                                   std::chrono::month(t.month),
                                   std::chrono::day(t.day))
           .ok() ||
      t.hour < 0 ||
      t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
      t.second > 59) {
    return std::nullopt;
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<mdc::platform::LocalDateTime> now;
  if (argc == 2) {
    now = mdc::platform::system_env().now();
  } else if (argc == 3) {
    now = parse_time(argv[2]);
  }
  if (!now) {
    std::fprintf(stderr, "usage: make-demo-data <folder> [<yyyy-mm-dd hh:mm:ss>]\n");
    return 2;
  }
  const mdc::fixtures::DemoSummary summary =
      mdc::fixtures::make_demo_data(argv[1], *now);
  if (!summary.made) {
    std::fprintf(stderr, "make-demo-data: %s\n", summary.message.c_str());
    return 1;
  }
  std::printf(
      "%s: %lld local records (%lld tickets), %d remote registers "
      "(%lld records)\n",
      argv[1], static_cast<long long>(summary.local_records),
      static_cast<long long>(summary.local_tickets), summary.remote_registers,
      static_cast<long long>(summary.remote_records));
  return 0;
}
