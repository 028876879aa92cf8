/*
 * Tests for exporting a monitor grid as text. clean_cell turns quotes, separators and control
 * bytes into harmless characters without changing a cell's length. parse_export_options takes the
 * separator, delimiter and header flag from an options string, and export_options_text writes them
 * back. export_text writes one CRLF-ended line per kept row, putting the separator after every
 * field from column 0 to the last column. Row 0 is the header row and is written only when the
 * header flag is set. Rows whose key cell is blank are dropped. A "|TIT|" title adds a title line
 * and then a line holding one space.
 */
#include "monitors/core/grid_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace mdc::monitors {
namespace {

// The double quote becomes an apostrophe, ';' and ',' become '.', ':' stays, and tab, NUL, CR and
// LF become spaces. Bytes above 127 are kept, and the empty string stays empty.
TEST(CleanCell, QuotesSeparatorsAndControlsAreReplacedLengthKept) {
  const struct {
    std::string text;
    std::string cleaned;
  } kCases[] = {
      {"\";,:\t", "'..: "},
      {"1 234,50", "1 234.50"},
      {"20.00", "20.00"},
      {std::string("a\0b\r\n", 5), "a b  "},
      {"Ch\xE8que", "Ch\xE8que"},  // code page 1252 letters stay
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(clean_cell(c.text), c.cleaned) << c.text;
    EXPECT_EQ(clean_cell(c.text).size(), c.text.size());
  }
}

// The name holds '|', ';', ',' and a tab, so each choice of separator is tested against a cell
// that contains it.
TEST(ExportText, OneSeparatorPerFieldWhateverSeparatorIsChosen) {
  // A name holding every separator the dialog offers.
  const GridCells cells = {{"N", "Nom", "Total", "Nb"},
                           {"1", "Caf\xE9 | Bar; Gare, Nord\tEst", "20,00", "1"}};
  const struct {
    const char* options;
    char separator;
  } kCases[] = {{"EXP; 1", ';'}, {"EXP, 1", ','}, {"EXP\t 1", '\t'},
                {"EXP| 1", '|'}, {"EXP|\"1", '|'}};
  // Every case sets the header flag and uses key column 0, so the first two lines are the header
  // row and the data row.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.options);
    const ExportText text =
        export_text(cells, 3, 0, "", parse_export_options(c.options));
    std::size_t start = 0;
    for (int line = 0; line < 2; ++line) {
      const std::size_t end = text.bytes.find("\r\n", start);
      ASSERT_NE(end, std::string::npos);
      const std::string_view fields(text.bytes.data() + start, end - start);
      // With last column 3 there are four fields, each followed by one separator. Four here means
      // no separator inside a cell made it through, even when fields are quoted.
      EXPECT_EQ(std::count(fields.begin(), fields.end(), c.separator), 4)
          << fields;
      start = end + 2;
    }
  }
}

// The fourth character is the separator and the fifth is the delimiter, where a space means none.
// The sixth is the header flag, and only '1' turns it on, so '9' does not. Strings too short for
// these characters give a space separator, no delimiter and no header.
TEST(ExportOptions, CharactersFourFiveAndSix) {
  const struct {
    const char* options;
    char separator;
    const char* delimiter;
    bool header;
  } kCases[] = {
      {"EXP; 1", ';', "", true},  {"EXP,\"0", ',', "\"", false},
      {"EXP\t 1", '\t', "", true}, {"EXP| 9", '|', "", false},
      {"EXP", ' ', "", false},     {"", ' ', "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.options);
    const ExportOptions o = parse_export_options(c.options);
    EXPECT_EQ(o.separator, c.separator);
    EXPECT_EQ(o.delimiter, c.delimiter);
    EXPECT_EQ(o.header, c.header);
  }
}

// Writing the options and parsing the text back must give equal options, for every separator and
// with or without a delimiter.
TEST(ExportOptions, TheirTextReadsBackAsTheSameOptions) {
  const struct {
    ExportOptions options;
    const char* text;
  } kCases[] = {
      {{';', "", true}, "EXP; 1"},
      {{',', "\"", false}, "EXP,\"0"},
      {{'\t', "", false}, "EXP\t 0"},
      {{'|', "\"", true}, "EXP|\"1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(export_options_text(c.options), c.text);
    EXPECT_TRUE(parse_export_options(c.text) == c.options);
  }
}

// The payment monitor's grid with the default modes: 20 columns, the server
// with one cash ticket of 20.00, station 1 without a name, and "Cumuls".
GridCells payment_grid() {
  GridCells cells(4, std::vector<std::string>(20));
  const char* headers[] = {"N\xB0", "Poste", "Ticket", "Total", "Nb", "CB ",
                           "Nb",    "CHQ",   "Nb",     "ESP",   "Nb", "MCA",
                           "Nb",    "AME",   "Nb",     "VIR",   "Nb", "TIR",
                           "Nb",    "DIV"};
  for (int c = 0; c < 20; ++c) cells[0][c] = headers[c];
  cells[1] = {"00", "Serveur", "1", "20,00", "", "", "", "", "1", "20,00",
              "", "", "", "", "", "", "", "", "", ""};
  cells[2][0] = "1";
  // A name made only of spaces counts as a blank key, so this station's row is not exported.
  cells[2][1] = "                                        ";
  cells[3] = cells[1];
  cells[3][0] = "";
  cells[3][1] = "Cumuls";
  return cells;
}

// The decimal comma in "20,00" is written as "20.00". The blank-named station row is dropped.
// lines counts only data rows, so it stays 2 whether the header is written or not. A title is
// taken up to the next '|' or to the end of the text.
TEST(ExportText, LinesOfTheExportedRows) {
  const std::string kServer =
      "00;Serveur;1;20.00;;;;;1;20.00;;;;;;;;;;;\r\n";
  const std::string kTotals = ";Cumuls;1;20.00;;;;;1;20.00;;;;;;;;;;;\r\n";
  const std::string kHeader =
      "N\xB0;Poste;Ticket;Total;Nb;CB ;Nb;CHQ;Nb;ESP;Nb;MCA;Nb;AME;Nb;VIR;Nb;"
      "TIR;Nb;DIV;\r\n";
  const struct {
    const char* name;
    std::string title;
    std::string options;
    std::string bytes;
    std::int64_t lines;
  } kCases[] = {
      {"no header", " ", "EXP; 0", kServer + kTotals, 2},
      {"header", " ", "EXP; 1", kHeader + kServer + kTotals, 2},
      {"title", "|TIT|Ventes|", "EXP; 0", "Ventes\r\n \r\n" + kServer + kTotals, 2},
      {"title to the end", "x|TIT|Ventes", "EXP; 0",
       "Ventes\r\n \r\n" + kServer + kTotals, 2},
      {"quoted", " ", "EXP,\"0",
       "\"00\",\"Serveur\",\"1\",\"20.00\",\"\",\"\",\"\",\"\",\"1\",\"20.00\","
       "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n"
       "\"\",\"Cumuls\",\"1\",\"20.00\",\"\",\"\",\"\",\"\",\"1\",\"20.00\","
       "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n",
       2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Columns 0 to 19 are exported, with column 1, the station name, as the key.
    const ExportText text = export_text(payment_grid(), 19, 1, c.title,
                                        parse_export_options(c.options));
    EXPECT_EQ(text.bytes, c.bytes);
    EXPECT_EQ(text.lines, c.lines);
  }
}

// Header cells are cleaned but keep their spaces, so " a " and "'..: " stay as they are. In the
// data row they are trimmed to "b" and "'..:", and the tab-turned-space at the end goes too.
TEST(ExportText, HeaderCellsKeepTheirSpacesDataCellsLoseThem) {
  GridCells cells = {{" a ", "\";,:\t"}, {" b ", "\";,:\t"}};
  const ExportText text =
      export_text(cells, 1, 0, " ", parse_export_options("EXP; 1"));
  EXPECT_EQ(text.bytes, " a ;'..: ;\r\nb;'..:;\r\n");
}

// Row 0 is not exported because the header flag is off. A key that is blank, or missing from every
// row, gives no lines at all. Columns past a row's end, or holding only spaces, give empty fields.
// With no columns at all, each row still ends with CRLF.
TEST(ExportText, BlankKeysAndOddColumnsExportNothingOrEmptyFields) {
  const GridCells blank = {{"h"}, {"x", "  "}, {"y"}};
  const struct {
    const char* name;
    int last_column;
    int key_column;
    std::string bytes;
    std::int64_t lines;
  } kCases[] = {
      {"every key blank", 1, 1, "", 0},
      {"key outside the grid", 1, 7, "", 0},
      {"columns past the grid are empty", 2, 0, "x;;;\r\ny;;;\r\n", 2},
      {"no column", -1, 0, "\r\n\r\n", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ExportText text = export_text(blank, c.last_column, c.key_column, " ",
                                        parse_export_options("EXP; 0"));
    EXPECT_EQ(text.bytes, c.bytes);
    EXPECT_EQ(text.lines, c.lines);
  }
}

// Rows of random length and random bytes, including rows with no cells, test that the delimiter
// and line breaks never leak out of cell contents.
TEST(ExportText, RandomCellsNeverHoldTheDelimiterOrALineBreak) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    GridCells cells(1 + random() % 5);
    for (auto& row : cells) {
      row.resize(random() % 4);
      for (auto& cell : row) {
        cell.resize(random() % 12);
        for (char& b : cell) b = static_cast<char>(random() % 256);
      }
    }
    const ExportText text = export_text(cells, 3, 0, "|TIT|x",
                                        parse_export_options("EXP;\"1"));
    std::size_t quotes = 0;
    std::size_t breaks = 0;
    for (char b : text.bytes) {
      quotes += b == '"';
      breaks += b == '\n';
    }
    // Two quotes per field, four fields per line; title, blank, header and
    // each data line end with one line break.
    const std::size_t lines = 3 + static_cast<std::size_t>(text.lines);
    // The title line and the blank line after it carry no quotes, hence lines - 2.
    EXPECT_EQ(quotes, 8 * (lines - 2));
    EXPECT_EQ(breaks, lines);
  }
}

}  // namespace
}  // namespace mdc::monitors
