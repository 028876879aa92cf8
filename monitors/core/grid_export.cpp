/*
 * Turns grid cells and an options text into export bytes. parse_export_options and
 * export_options_text convert between the options text and ExportOptions. export_text writes the
 * optional title, the optional header and every row whose key cell is not blank, each cell passed
 * through clean_cell, wrapped in the delimiter and followed by the separator.
 */
#include "monitors/core/grid_export.h"

#include "data/record_layout.h"

namespace mdc::monitors {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kTitleEnd = '|';

// A missing position reads as a space, which parse_export_options takes as no delimiter and no
// header.
char option_at(std::string_view options, std::size_t at) {
  return at < options.size() ? options[at] : ' ';
}

// A missing row, a negative column and a column beyond a short row all read as empty.
std::string_view cell_at(const GridCells& cells, std::size_t row, int col) {
  if (row >= cells.size() || col < 0) return {};
  const std::vector<std::string>& line = cells[row];
  const auto c = static_cast<std::size_t>(col);
  return c < line.size() ? std::string_view(line[c]) : std::string_view();
}

enum class Trim { kNo, kYes };

void append_line(std::string& out, const GridCells& cells, std::size_t row,
                 int last_column, const ExportOptions& options, Trim trim) {
  for (int c = 0; c <= last_column; ++c) {
    const std::string cleaned =
        clean_cell(cell_at(cells, row, c), options.separator);
    out += options.delimiter;
    out += trim == Trim::kYes ? data::trim(cleaned) : cleaned;
    out += options.delimiter;
    // The last cell gets a separator too, so each line ends with one before CR LF.
    out += options.separator;
  }
  out += kLineEnd;
}

}  // namespace

ExportOptions parse_export_options(std::string_view options) {
  ExportOptions parsed;
  parsed.separator = option_at(options, kSeparatorAt);
  const char delimiter = option_at(options, kDelimiterAt);
  if (delimiter != kNoDelimiterChar) parsed.delimiter = std::string(1, delimiter);
  parsed.header = option_at(options, kHeaderFlagAt) == kHeaderWanted;
  return parsed;
}

std::string export_options_text(const ExportOptions& options) {
  std::string text(kOptionsHead);
  text += options.separator;
  // An empty delimiter is written back as a space, the mark for none.
  text += options.delimiter.empty() ? kNoDelimiterChar : options.delimiter.front();
  text += options.header ? kHeaderWanted : kHeaderNotWanted;
  return text;
}

std::string clean_cell(std::string_view text, char separator) {
  std::string cleaned(text);
  // A space is no separator a cell could lose (options too short to name one).
  const char also = separator == ' ' ? ';' : separator;
  for (char& c : cleaned) {
    if (c == '"') {
      c = '\'';
    } else if (c == ',' || c == ';' || c == also) {
      c = '.';
    } else if (static_cast<unsigned char>(c) < 32) {
      c = ' ';
    }
  }
  return cleaned;
}

ExportText export_text(const GridCells& cells, int last_column, int key_column,
                       std::string_view title, const ExportOptions& options) {
  ExportText result;
  const std::size_t marker = title.find(kTitleMarker);
  if (marker != std::string_view::npos) {
    // The title runs from after the marker up to the next "|" or the end: "x|TIT|Sales|y" gives
    // "Sales".
    std::string_view text = title.substr(marker + kTitleMarker.size());
    text = text.substr(0, text.find(kTitleEnd));
    result.bytes += text;
    result.bytes += kLineEnd;
    result.bytes += ' ';
    result.bytes += kLineEnd;
  }
  if (options.header) {
    append_line(result.bytes, cells, 0, last_column, options, Trim::kNo);
  }
  // Row 0 is the header, so data rows start at 1 whether or not the header is written.
  for (std::size_t row = 1; row < cells.size(); ++row) {
    if (data::trim(cell_at(cells, row, key_column)).empty()) continue;
    ++result.lines;
    append_line(result.bytes, cells, row, last_column, options, Trim::kYes);
  }
  return result;
}

}  // namespace mdc::monitors
