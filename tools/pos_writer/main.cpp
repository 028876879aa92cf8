// pos-writer [--rate <tickets per minute>] [--seconds <n>] [--remote] <folder>
//
// Adds sales to a demonstration folder as the point-of-sale program would,
// until it is stopped (Ctrl-C, SIGTERM) or the given seconds have passed:
// a ticket with its sale lines at the chosen rate (20 a minute by default),
// on the server and the local stations, and with --remote now and then on
// the remote registers whose folders lie inside the folder. It refuses any
// folder that the demo maker (or a test) did not mark.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/env.h"
#include "tools/fixtures/pos_writer.h"

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void request_stop(int) { stop_requested = 1; }

int usage() {
  std::fprintf(stderr,
               "usage: pos-writer [--rate <tickets per minute>] [--seconds <n>] "
               "[--remote] <folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double rate = 20;
  double seconds = 0;  // 0: until stopped
  bool remote = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rate" && i + 1 < argc) {
      rate = std::atof(argv[++i]);
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--remote") {
      remote = true;
    } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
      folder = arg;
    } else {
      return usage();
    }
  }
  if (folder.empty() || !(rate > 0) || rate > 60000 || !(seconds >= 0)) return usage();

  mdc::fixtures::PosWriter writer(folder, remote);
  if (!writer.refusal().empty()) {
    std::fprintf(stderr, "pos-writer: %s\n", writer.refusal().c_str());
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  mdc::platform::Env& env = mdc::platform::system_env();
  mdc::fixtures::TicketMaker maker(static_cast<std::uint64_t>(std::time(nullptr)));
  const auto interval = std::chrono::duration<double>(60.0 / rate);
  const auto start = std::chrono::steady_clock::now();
  auto next = start;
  long long added = 0;
  long long failed = 0;
  const std::size_t journals = writer.journal_paths().size();
  for (std::uint64_t n = 0; !stop_requested; ++n) {
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    if (seconds > 0 &&
        next - start > std::chrono::duration<double>(seconds)) {
      break;
    }
    // Small sleeps, so that a stop request is seen at once.
    while (!stop_requested && std::chrono::steady_clock::now() < next) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (stop_requested) break;
    // Most sales are local; every fourth goes to a remote register.
    std::size_t journal = 0;
    if (journals > 1 && n % 4 == 3) journal = 1 + (n / 4) % (journals - 1);
    const mdc::fixtures::Ticket ticket =
        maker.next(env.now(), journal == 0 ? std::vector<int>{0, 1, 1, 2, 2, 3}
                                           : std::vector<int>{1});
    if (writer.append(journal, ticket)) {
      ++added;
    } else {
      ++failed;
    }
  }
  std::printf("pos-writer: %lld tickets added to %s", added, folder.c_str());
  if (failed > 0) std::printf(", %lld could not be written", failed);
  std::printf("\n");
  return failed > 0 ? 1 : 0;
}
