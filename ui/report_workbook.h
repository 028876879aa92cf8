// A report as an .xlsx workbook: one sheet, a first line with the title, the
// day or period and the time of the export, then each table with its header
// row in bold (the first one frozen), amounts as numbers in the shop's
// number of decimals, counts as whole numbers, every other cell as a text
// (never as a formula, whatever it starts with).
#pragma once

#include <optional>
#include <string>

#include "ui/report.h"

namespace mdc::ui {

struct WorkbookBytes {
  std::optional<std::string> bytes;  // the whole .xlsx file
  std::string error;                 // why there are none
};

// The library writes only to a named file: the workbook is written in a
// private temporary folder and read back, so that the caller puts the bytes
// in place through the file seam.
WorkbookBytes workbook_bytes(const Report& report);

}  // namespace mdc::ui
