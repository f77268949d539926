// The order of the subject list: its lines sorted by their case-blind collation keys, the keys made and
// sorted in parts on threads of their own for a long list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/work_parts.h"

namespace yorvane {

// The lines in sorted order: Lines[k] is the number of the line that goes k-th, and Repeated[k] tells whether
// it compares equal to the line before it (a byte each, so that threads may fill neighbouring ones). Lines
// that compare equal keep the order they had.
struct TLineOrder {
  std::vector<uint32_t> Lines;
  std::vector<uint8_t> Repeated;
};

// How the keying and sorting of lines is spread by default: a list is cut in parts of at least this many lines,
// below which threads cost more than they save.
inline constexpr std::size_t kFewestLinesPerSortPart = 4000;

// The lines' order by the rules of the user's language with case ignored, worked out over as many parts as
// sharing allows. The order is the same whatever the sharing.
TLineOrder OrderLines(const std::vector<std::string>& lines,
                      TWorkSharing sharing = {.FewestPerPart = kFewestLinesPerSortPart});

}  // namespace yorvane
