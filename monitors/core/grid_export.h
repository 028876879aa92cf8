// The text of a grid export (tableau_module without its windows): one line
// per grid row that has content, fields cleaned of the characters that
// would break the file, code page 1252, CR LF line ends. Plain text in,
// plain bytes out, so that it can be tested and fed anything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mdc::monitors {

// The options of an export and their text, as the export settings dialog
// keeps them under its settings key: "EXP", then character 4 the field
// separator, 5 the text delimiter (a space for none), 6 "1" for a header
// line. The first three characters are not read.
inline constexpr std::string_view kOptionsHead = "EXP";
inline constexpr std::size_t kSeparatorAt = 3;
inline constexpr std::size_t kDelimiterAt = 4;
inline constexpr std::size_t kHeaderFlagAt = 5;
inline constexpr char kNoDelimiterChar = ' ';
inline constexpr char kHeaderWanted = '1';
inline constexpr char kHeaderNotWanted = '0';

struct ExportOptions {
  char separator = ';';
  std::string delimiter;  // empty: none
  bool header = false;
  friend bool operator==(const ExportOptions&, const ExportOptions&) = default;
};
// A text too short to hold a character reads it as a space: no separator
// character is then a space, no delimiter, no header.
ExportOptions parse_export_options(std::string_view options);
// The options text of `options` (a delimiter of more than one character
// keeps its first).
std::string export_options_text(const ExportOptions& options);

// The marker of a title line in an export's title.
inline constexpr std::string_view kTitleMarker = "|TIT|";

// The cells of a grid as code page 1252 texts, row 0 being the header row.
using GridCells = std::vector<std::vector<std::string>>;

// clean_cell: double quotes become "'", commas, semicolons and the chosen
// field separator (a "|" too) become ".", characters below 32 (a tab too)
// become spaces. The length never changes.
std::string clean_cell(std::string_view text, char separator = ';');

struct ExportText {
  std::string bytes;        // the whole file
  std::int64_t lines = 0;   // data lines (title and header not counted)
};

// The export file of `cells`: the title line and a line of one space when
// `title` holds "|TIT|"; the header line from row 0 when asked; then each
// row from 1 whose `key_column` cell, trimmed, is not blank. A line is, for
// each column 0 to `last_column`, the delimiter, the cleaned cell (data
// cells trimmed too), the delimiter and the separator. A cell outside the
// grid reads as empty.
ExportText export_text(const GridCells& cells, int last_column, int key_column,
                       std::string_view title, const ExportOptions& options);

}  // namespace mdc::monitors
