// The one code page codec. Properties: every code page byte comes back from
// its UTF-8 text unchanged; UTF-8 out of it is well formed; any text turned
// into code page bytes gives no more bytes than it had, and going round once
// more changes nothing.
#include "data/cp1252.h"
#include "fuzz/fuzz_support.h"

using mdc::fuzz::check;
namespace data = mdc::data;

namespace {

bool well_formed_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || (n == 2 && c < 0xC2) || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::string utf8 = data::cp1252_to_utf8(input);
  check(well_formed_utf8(utf8), "code page bytes give well-formed UTF-8");
  check(data::utf8_to_cp1252(utf8) == input, "every code page byte comes back");

  const std::string cp = data::utf8_to_cp1252(input);
  check(cp.size() <= input.size(), "no more bytes than the text had");
  check(data::utf8_to_cp1252(data::cp1252_to_utf8(cp)) == cp,
        "a converted text goes round unchanged");
  return 0;
}
