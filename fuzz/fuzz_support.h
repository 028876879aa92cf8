// What the fuzz targets share: the input taken apart piece by piece, a file
// held in memory, a scratch data folder, and the check that stops a run on
// a broken property.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/env.h"

namespace mdc::fuzz {

// Stops the run with a message when a property does not hold; the fuzzer
// (or the corpus replay) then reports the input.
void check(bool holds, const char* property);

// The fuzz input, consumed from the front; reads past its end give zeros
// and empty texts.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}
  template <typename T>
  T take() {
    T value{};
    const std::size_t n = std::min(sizeof value, rest_.size());
    std::memcpy(&value, rest_.data(), n);
    rest_.remove_prefix(n);
    return value;
  }
  // A text of up to `max` bytes, its length taken from the input.
  std::string text(std::size_t max) {
    const std::size_t n = std::min<std::size_t>(take<std::uint8_t>() % (max + 1),
                                                rest_.size());
    std::string out(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return out;
  }
  std::string rest() {
    std::string out(rest_);
    rest_ = {};
    return out;
  }
  bool empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// A file held in memory: what the readers see of bytes without touching the
// disk. Writes go to the string.
class MemFile final : public platform::File {
 public:
  explicit MemFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::size_t> read_at(std::uint64_t offset,
                                     std::span<char> out) override;
  bool write_at(std::uint64_t offset, std::span<const char> data) override;
  std::optional<std::uint64_t> size() override { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A data folder made once per process under the temporary folder, emptied
// of its files before each input.
const std::string& scratch_folder();
void clear_scratch_folder();
std::string scratch_file(std::string_view name);
void write_scratch_file(std::string_view name, std::string_view bytes);
std::string read_scratch_file(std::string_view name);

}  // namespace mdc::fuzz
