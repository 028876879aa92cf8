// The edit rules of the remote register screen over a random line of the
// remote station table and a random answer. Properties: an edit changes
// only the bytes of its own field; a name with a character that is not a
// blank never frees the line; a folder is stored whole, ending with "\", or
// not at all.
#include "data/remote_stations.h"
#include "fuzz/fuzz_support.h"
#include "remote/core/register_lines.h"

using mdc::fuzz::check;
namespace data = mdc::data;
namespace remote = mdc::remote;

namespace {

struct Span {
  std::size_t first;
  std::size_t end;
};

// The bytes each edit may change: the name with the blanks before it,
// the category, the folder, the archive name, the working flag.
constexpr Span kNameBytes{466, 512};
constexpr Span kCategoryBytes{314, 329};
constexpr Span kFolderBytes{15, 215};
constexpr Span kArchiveBytes{344, 374};
constexpr Span kFlagBytes{465, 466};

bool holds_text(std::string_view text) {
  return text.find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const int edit = in.take<std::uint8_t>() % 5;
  const std::string answer = in.text(255);
  std::string record = in.rest();
  record.resize(data::kRemoteStationRecordLength, ' ');
  data::poste_distant line{data::Record(record)};
  const data::Record before = line.record();

  bool changed = true;
  Span own{};
  switch (edit) {
    case 0:
      changed = remote::apply_name(line, answer);
      own = kNameBytes;
      check(changed == holds_text(answer), "a name with text is taken, blanks are not");
      if (changed) check(line.in_use(), "a name with text never frees the line");
      break;
    case 1:
      changed = remote::apply_category(line, answer);
      own = kCategoryBytes;
      break;
    case 2: {
      changed = remote::apply_folder(line, answer);
      own = kFolderBytes;
      const std::string stored = data::trim(line.chemin());
      if (changed) {
        check(!stored.empty() && stored.back() == '\\', "a folder ends with \\");
        check(data::trim(answer).starts_with(stored.substr(0, stored.size() - 1)),
              "a folder is stored whole");
      }
      check(changed == (!data::trim(answer).empty() && !remote::folder_too_long(answer)),
            "a folder is taken unless blank or too long");
      break;
    }
    case 3:
      changed = remote::apply_archive_name(line, answer);
      own = kArchiveBytes;
      break;
    default:
      remote::toggle_active(line, answer);
      own = kFlagBytes;
      break;
  }
  const data::Record& after = line.record();
  check(after.size() == before.size(), "the record keeps its length");
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= own.first && i < own.end) continue;
    check(after[i] == before[i], "an edit changes only its own field");
  }
  if (!changed) check(after == before, "an edit not taken changes nothing");
  return 0;
}
