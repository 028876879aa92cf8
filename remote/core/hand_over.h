// What the remote-station register hands to the suite's other programs: the
// command file of the unpacking program "durnak02.exe" with its signal in
// the keyed log, the consultation file "wfichdir.wdo" for the point-of-sale
// program, the start of the point-of-sale program named in "Vex-Zip.ini",
// and, for the update status screen, the restore tool's "transzip.arc".
// Text files are code page 1252 lines ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/context.h"
#include "data/remote_stations.h"
#include "platform/core/command_line.h"

namespace mdc::remote {

inline constexpr std::string_view kUnpackerCommandFile = "durnak02.ini";
inline constexpr std::string_view kUnpackerProgram = "durnak02.exe";
inline constexpr std::string_view kUnpackerSignalKey = "SIG-DN02";
inline constexpr std::string_view kUnpackerSignalValue = "AUTO";
inline constexpr int kUnpackerPauseMs = 3000;

inline constexpr std::string_view kConsultationFile = "wfichdir.wdo";
inline constexpr std::string_view kConsultationSeparator = "{F}";

inline constexpr std::string_view kArchiverSettingsFile = "Vex-Zip.ini";
inline constexpr std::size_t kArchiverLinesRead = 10;
inline constexpr std::size_t kPointOfSaleLine = 3;  // from 1
inline constexpr std::string_view kPointOfSaleDefault = "#L#zolvin_caisse.exe";
inline constexpr std::string_view kLaunchPrefix = "#L#";

inline constexpr std::string_view kRestoreCommandFile = "transzip.arc";
inline constexpr std::string_view kRestoreProgram = "kervadol.exe";
inline constexpr std::string_view kRestoreDirectory = "#DIR#";

inline constexpr std::string_view kLineEnd = "\r\n";

// The four lines of "durnak02.ini" for a line of the table, the desktop
// folder given without its "\".
std::string unpacker_command_text(const data::poste_distant& line,
                                  std::string_view desktop);
// The one line of "wfichdir.wdo".
std::string consultation_text(const data::poste_distant& line);
// The consultation question, UTF-8 (the name converted by the caller).
std::string consultation_question(std::string_view nom_utf8);

// Replaces a text file of the data folder; false when it fails.
[[nodiscard]] bool write_data_text_file(data::Context& ctx,
                                        std::string_view name,
                                        std::string_view content);

// Writes "durnak02.ini" and, once it is written whole, stores "AUTO" under
// "SIG-DN02". False when the command file could not be written: the signal
// is then left as it was.
[[nodiscard]] bool prepare_unpacking(data::Context& ctx,
                                     const data::poste_distant& line);
// The unpacking has ended: the value under "SIG-DN02" is blank.
bool unpacking_done(data::Context& ctx);
// Empties the signal again (the unpacking program could not be started, or
// the user stopped waiting for it).
void withdraw_unpacking(data::Context& ctx);

// Up to the first `count` lines of a text (CR LF or LF ends a line; a last
// line without an end counts).
std::vector<std::string> first_lines(std::string_view text, std::size_t count);
// The point-of-sale command line from the first lines of "Vex-Zip.ini":
// line 3, or the default when it is missing or blank, without "#L#".
std::string point_of_sale_command(const std::vector<std::string>& lines);
// The first ten lines of "Vex-Zip.ini" in the data folder; none when it is
// missing. Reads no more than needed, and at most kTextReadLimit bytes.
inline constexpr std::size_t kTextReadLimit = 1 << 20;
std::vector<std::string> read_archiver_settings(data::Context& ctx);

// A program named by the suite, as a path of this machine: a bare name is
// the data folder's file of that name (any case) when there is one, and is
// otherwise left to the system's search path; a name with a folder follows
// the rules of remote folders, and when that gives no file, the data
// folder's file of that name is taken if there is one.
std::string program_path(data::Context& ctx, std::string_view program);

// Starts a command line read from a file, its parts as plain arguments, in
// the data folder. False when nothing could be started.
[[nodiscard]] bool start_command_line(data::Context& ctx,
                                      std::string_view command_line);

// ferme_detache without its end: starts the point-of-sale program, then
// closes every file slot. False when the program could not be started.
[[nodiscard]] bool hand_over_to_point_of_sale(data::Context& ctx);

// The restore tool of a remote folder (`chemin` as stored, ending with "\").
struct RestoreOutcome {
  bool command_written = false;
  bool started = false;
};
std::string restore_command_text(std::string_view chemin);
// Writes the folder's "transzip.arc" and, when written, starts its
// "kervadol.exe" in that folder. A blank folder does nothing.
RestoreOutcome start_restore(data::Context& ctx, std::string_view chemin);

}  // namespace mdc::remote
