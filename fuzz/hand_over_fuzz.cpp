// The hand-over files over random contents: the archiver's settings
// "Vex-Zip.ini" that name the point-of-sale program, and the line of the
// remote station table whose fields go into "durnak02.ini", "wfichdir.wdo"
// and "transzip.arc". Properties: a hand-over starts exactly one program
// (none when the command names none), with the arguments the command line
// splits into, each as it is, never through a shell; each file written holds
// exactly its lines, whatever bytes the fields hold; the settings file is
// never written.
#include <algorithm>

#include "data/keyed_log.h"
#include "data/remote_stations.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/command_line.h"
#include "platform/core/fake_env.h"
#include "remote/core/hand_over.h"

using mdc::fuzz::check;
namespace data = mdc::data;
namespace remote = mdc::remote;

namespace {

// Lines of a hand-over file: each ends with CR LF, and no other CR or LF.
std::size_t whole_lines(std::string_view text) {
  std::size_t lines = 0;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return 0;
    if (text.substr(0, end).find_first_of("\r\n") != std::string_view::npos) return 0;
    text.remove_prefix(end + 2);
    ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const std::string settings = in.text(255);
  std::string record = in.rest();
  record.resize(data::kRemoteStationRecordLength, ' ');
  const data::poste_distant line{data::Record(record)};
  mdc::fuzz::clear_scratch_folder();
  mdc::fuzz::write_scratch_file(remote::kArchiverSettingsFile, settings);

  mdc::platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
  env.set_special_folder(mdc::platform::kDesktopFolder, "C:\\Bureau");
  data::Context ctx(env, mdc::fuzz::scratch_folder());

  // The point-of-sale program named by the settings.
  const mdc::platform::CommandLine command = mdc::platform::split_command_line(
      remote::point_of_sale_command(remote::read_archiver_settings(ctx)));
  const bool started = remote::hand_over_to_point_of_sale(ctx);
  const auto& programs = env.started();
  if (command.program.empty()) {
    check(programs.empty() && !started, "no program named, none started");
  } else {
    check(programs.size() == 1, "exactly one program started");
    check(programs[0].program == remote::program_path(ctx, command.program),
          "the program named, found as a file or on the search path");
    check(programs[0].arguments == command.arguments,
          "the arguments as the command line splits them, never a shell's");
    check(programs[0].working_folder == ctx.folder(), "started in the data folder");
  }
  check(mdc::fuzz::read_scratch_file(remote::kArchiverSettingsFile) == settings,
        "the archiver's settings are never written");

  const std::size_t starts = programs.size();

  // The files a line's fields go into.
  const std::string unpacker = remote::unpacker_command_text(line, "C:\\Bureau");
  check(whole_lines(unpacker) == 4, "durnak02.ini holds its four lines");
  check(whole_lines(remote::consultation_text(line)) == 1,
        "wfichdir.wdo holds its one line");
  check(whole_lines(remote::restore_command_text(line.chemin())) == 1,
        "transzip.arc holds its one line");
  check(remote::prepare_unpacking(ctx, line), "durnak02.ini is written");
  check(mdc::fuzz::read_scratch_file(remote::kUnpackerCommandFile) == unpacker,
        "durnak02.ini is written whole");
  check(data::trim(data::lit_valeur(ctx, remote::kUnpackerSignalKey)) == "AUTO",
        "the signal is set once the command file is written");
  check(env.started().size() == starts, "preparing starts nothing");
  return 0;
}
