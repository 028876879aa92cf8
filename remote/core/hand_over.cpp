/*
 * Writes the files through which the suite's other programs are asked to act, and starts those
 * programs. Unpacking is a handshake: prepare_unpacking writes the command file and only then sets
 * the signal key in the keyed log, unpacking_done waits for that key to turn blank, and
 * withdraw_unpacking blanks it itself. The point-of-sale start reads the archiver settings, picks
 * the command line from them, resolves its program and then closes every file slot. start_restore
 * writes a command file into the remote folder before starting that folder's restore program.
 */
#include "remote/core/hand_over.h"

#include <algorithm>

#include "data/keyed_log.h"
#include "data/own_files.h"
#include "data/record_file.h"
#include "platform/core/special_folders.h"

namespace mdc::remote {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

constexpr std::size_t kReadBlock = 4096;

}  // namespace

namespace {

// A field as one line of a hand-over file: a line end or another control
// character inside it (a damaged record) would make the program that reads
// the file take another line for it, so each becomes a space.
std::string one_line(std::string text) {
  for (char& c : text) {
    // For example, a field holding "A\r\nB" is written as "A  B", with two spaces, on one line.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return text;
}

}  // namespace

std::string unpacker_command_text(const data::poste_distant& line,
                                  std::string_view desktop) {
  std::string text;
  text += one_line(data::trim(line.chemin()));
  text += kLineEnd;
  text += one_line(std::string(desktop));
  // The desktop folder comes without its final separator, so the second line gets it here.
  text += "\\";
  text += kLineEnd;
  text += one_line(data::trim(line.fichier()) + ".zip");
  text += kLineEnd;
  text += "Poste : " + one_line(line.nom());
  text += kLineEnd;
  return text;
}

std::string consultation_text(const data::poste_distant& line) {
  return one_line(data::trim(line.chemin())) +
         std::string(kConsultationSeparator) + one_line(line.nom()) +
         std::string(kLineEnd);
}

std::string consultation_question(std::string_view nom_utf8) {
  return "ON|Confirmez le passage en mode consultation du poste \r\n\r\n" +
         std::string(nom_utf8) + " ?";
}

bool write_data_text_file(data::Context& ctx, std::string_view name,
                          std::string_view content) {
  return data::write_own_file(ctx, ctx.path_of(name), content);
}

bool prepare_unpacking(data::Context& ctx, const data::poste_distant& line) {
  const std::string desktop =
      platform::dossier_special(ctx.env(), platform::kDesktopFolder);
  // The unpacker reads the command file as it finds it: without a whole
  // one, the signal is left as it was and nothing is asked of it.
  if (!write_data_text_file(ctx, kUnpackerCommandFile,
                            unpacker_command_text(line, desktop))) {
    return false;
  }
  data::ecrit_valeur(ctx, kUnpackerSignalKey, kUnpackerSignalValue);
  return true;
}

bool unpacking_done(data::Context& ctx) {
  // A value made only of blanks also counts as done, not only an empty one.
  return data::trim(data::lit_valeur(ctx, kUnpackerSignalKey)).empty();
}

void withdraw_unpacking(data::Context& ctx) {
  data::ecrit_valeur(ctx, kUnpackerSignalKey, "");
}

std::vector<std::string> first_lines(std::string_view text, std::size_t count) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < count) {
    // Without a newline, end is npos: substr takes the rest and the loop stops after that line. So
    // "a\r\nb" gives "a" and "b", while "a\n" gives only "a", because the text is empty
    // afterwards.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string point_of_sale_command(const std::vector<std::string>& lines) {
  std::string command = lines.size() >= kPointOfSaleLine
                            ? lines[kPointOfSaleLine - 1]
                            : std::string();
  if (data::trim(command).empty()) command = kPointOfSaleDefault;
  // The default also loses its prefix, which leaves "zolvin_caisse.exe".
  if (command.starts_with(kLaunchPrefix)) command.erase(0, kLaunchPrefix.size());
  return command;
}

std::vector<std::string> read_archiver_settings(data::Context& ctx) {
  const std::string path = ctx.path_of(kArchiverSettingsFile);
  auto file = ctx.env().open_file(path, platform::OpenMode::kExistingOnly);
  if (!file) return {};
  std::string text;
  std::string block(kReadBlock, '\0');
  std::size_t line_ends = 0;
  // Reading stops once enough line ends have been seen, so a long file is not read to its end. The
  // checks run once per 4096-byte block, so the text can pass the limit by up to one block; that
  // excess is cut below.
  while (text.size() < kTextReadLimit && line_ends < kArchiverLinesRead) {
    const auto got = file->read_at(text.size(), block);
    // A failed read and the end of the file both stop the reading, and what was read so far is
    // still used.
    if (!got || *got == 0) break;
    const std::string_view read(block.data(), *got);
    line_ends += static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
    text.append(read);
  }
  if (text.size() > kTextReadLimit) text.resize(kTextReadLimit);
  return first_lines(text, kArchiverLinesRead);
}

std::string program_path(data::Context& ctx, std::string_view program) {
  const auto is_file = [&](const std::string& path) {
    return ctx.env().exists(path) && !ctx.env().is_folder(path);
  };
  const auto last = std::find_if(program.rbegin(), program.rend(), is_separator);
  if (last == program.rend()) {
    const std::string local = ctx.path_of(program);
    // With no local file, the bare name is returned as given, for the system's search path.
    return is_file(local) ? local : std::string(program);
  }
  // cut is the length up to and including the last separator. For "DIST01\prog.exe", cut is 7,
  // which gives the folder "DIST01\" and the name "prog.exe".
  const std::size_t cut = static_cast<std::size_t>(program.rend() - last);
  const std::string folder =
      data::remote_folder_path(ctx, program.substr(0, cut));
  const std::string path =
      platform::resolve_suite_path(ctx.env(), folder, program.substr(cut));
  // A folder of the Windows server that this machine does not have
  // ("C:\ZOLVIN\" for the data folder itself): the data folder's program of
  // that name, never one of the search path.
  if (is_file(path) || program.substr(cut).empty()) return path;
  const std::string local = ctx.path_of(program.substr(cut));
  return is_file(local) ? local : path;
}

bool start_command_line(data::Context& ctx, std::string_view command_line) {
  const platform::CommandLine command =
      platform::split_command_line(command_line);
  // A blank command line gives no program, and nothing is started.
  if (command.program.empty()) return false;
  return ctx.env().start_program(program_path(ctx, command.program),
                                 command.arguments, ctx.folder());
}

bool hand_over_to_point_of_sale(data::Context& ctx) {
  const std::string command =
      point_of_sale_command(read_archiver_settings(ctx));
  const bool started = start_command_line(ctx, command);
  // The slots are closed even when the start failed.
  ctx.file_slots().close_all();
  return started;
}

std::string restore_command_text(std::string_view chemin) {
  return std::string(kRestoreDirectory) + one_line(std::string(chemin)) +
         std::string(kLineEnd);
}

RestoreOutcome start_restore(data::Context& ctx, std::string_view chemin) {
  RestoreOutcome outcome;
  const std::string folder_text = data::trim(chemin);
  // For a blank folder both flags stay false, and nothing is written or started.
  if (folder_text.empty()) return outcome;
  const std::string folder = data::remote_folder_path(ctx, folder_text);
  // The command file names the folder as stored and trimmed, not the resolved path.
  outcome.command_written = data::write_own_file(
      ctx, platform::resolve_suite_path(ctx.env(), folder, kRestoreCommandFile),
      restore_command_text(folder_text));
  if (!outcome.command_written) return outcome;
  // The restore program gets no arguments and runs with the remote folder as its working folder.
  outcome.started = ctx.env().start_program(
      platform::resolve_suite_path(ctx.env(), folder, kRestoreProgram), {},
      folder);
  return outcome;
}

}  // namespace mdc::remote
