// A GEDCOM tag of up to four characters as a number, so that a line's tag is told by whole-number comparisons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace yorvane {

// The tag's bytes in order from the lowest; every longer tag (none of which is read) gives 0, as the empty tag
// does.
constexpr uint32_t TagCode(std::string_view tag) {
  if (tag.size() > 4) return 0;
  uint32_t code = 0;
  for (std::size_t i = 0; i < tag.size(); ++i) code |= uint32_t{static_cast<unsigned char>(tag[i])} << (8 * i);
  return code;
}

constexpr uint32_t operator""_tag(const char* tag, std::size_t length) { return TagCode({tag, length}); }

}  // namespace yorvane
