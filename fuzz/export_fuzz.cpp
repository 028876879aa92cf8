// The export text of a grid: random cells, every separator the export
// dialog offers, with and without the text delimiter and the header line.
// Properties: each line but the title's has exactly one separator per field;
// the cell cleaning keeps the length, is idempotent, and leaves no separator,
// quote or control character; the data lines counted are the rows whose key
// cell is not blank.
#include <algorithm>

#include "data/record_layout.h"
#include "fuzz/fuzz_support.h"
#include "monitors/core/grid_export.h"

using mdc::fuzz::check;
namespace monitors = mdc::monitors;

namespace {

// The separators the export dialog offers, and its delimiters.
constexpr char kSeparators[] = {';', ',', '\t', '|'};
constexpr char kDelimiters[] = {' ', '"'};

void check_cleaning(std::string_view text, char separator) {
  const std::string cleaned = monitors::clean_cell(text, separator);
  check(cleaned.size() == text.size(), "cleaning keeps the length");
  check(monitors::clean_cell(cleaned, separator) == cleaned,
        "cleaning is idempotent");
  for (const char c : cleaned) {
    check(c != separator && c != ';' && c != ',' && c != '"' &&
              static_cast<unsigned char>(c) >= 32,
          "a cleaned cell holds no separator, quote or control character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const char separator = kSeparators[in.take<std::uint8_t>() % std::size(kSeparators)];
  const char delimiter = kDelimiters[in.take<std::uint8_t>() % std::size(kDelimiters)];
  const bool header = in.take<std::uint8_t>() & 1;
  const bool titled = in.take<std::uint8_t>() & 1;
  const int rows = 1 + in.take<std::uint8_t>() % 6;
  const int cols = 1 + in.take<std::uint8_t>() % 6;
  const int last_column = in.take<std::uint8_t>() % (cols + 2);  // may pass the grid
  const int key_column = in.take<std::uint8_t>() % (cols + 1);
  monitors::GridCells cells(static_cast<std::size_t>(rows));
  for (auto& row : cells) {
    for (int c = 0; c < cols; ++c) row.push_back(in.text(40));
  }
  std::string options = "EXP";
  options += separator;
  options += delimiter;
  options += header ? '1' : '0';
  const monitors::ExportOptions parsed = monitors::parse_export_options(options);
  check(parsed.separator == separator, "the separator is the one chosen");

  for (const auto& row : cells) {
    for (const std::string& cell : row) check_cleaning(cell, separator);
  }
  const monitors::ExportText text = monitors::export_text(
      cells, last_column, key_column, titled ? "|TIT|Titre du tableau|" : "", parsed);

  std::int64_t expected_lines = 0;
  for (std::size_t r = 1; r < cells.size(); ++r) {
    const auto c = static_cast<std::size_t>(key_column);
    const std::string_view key =
        c < cells[r].size() ? std::string_view(cells[r][c]) : std::string_view();
    if (!mdc::data::trim(key).empty()) ++expected_lines;
  }
  check(text.lines == expected_lines, "the rows with a key are the lines counted");

  std::string_view rest = text.bytes;
  int line = 0;
  int field_lines = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    check(end != std::string_view::npos, "every line ends with CR LF");
    const std::string_view fields = rest.substr(0, end);
    rest.remove_prefix(end + 2);
    // The title and the line of one space after it hold no fields.
    if (titled && line++ < 2) continue;
    ++field_lines;
    check(std::count(fields.begin(), fields.end(), separator) == last_column + 1,
          "one separator per field");
    check(fields.find_first_of("\r\n") == std::string_view::npos,
          "no line end inside a line");
  }
  check(field_lines == expected_lines + (header ? 1 : 0),
        "one line per counted row, and the header when asked");
  return 0;
}
