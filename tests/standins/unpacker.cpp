// Stand-in for the suite's unpacking program: started in the data folder, it
// records its start as the recorder does, waits a moment, then empties the
// value under "SIG-DN02" of the keyed log, as the real program does when it
// has unpacked an archive.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "data/context.h"
#include "data/keyed_log.h"

int main(int, char**) {
  const std::string folder = std::filesystem::current_path().string();
  {
    std::ofstream out("durnak02.exe.started", std::ios::binary | std::ios::app);
    out << folder << '\n';
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  mdc::data::Context ctx(mdc::platform::system_env(), folder);
  mdc::data::ecrit_valeur(ctx, "SIG-DN02", "");
  ctx.file_slots().close_all();
  return 0;
}
