// Lines the record reader passed over as damage (an id or tag longer than it takes), in words for the user.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace yorvane {

// "1 line passed over", "3 lines passed over".
std::string OverlongLinesCountText(std::size_t lines);

// "3 lines passed over, each with the lines under it, for an id or tag longer than 4096 bytes: lines 2, 9,
// 40" (the first ten line numbers, then "..."); empty for no line.
std::string OverlongLinesText(std::span<const std::size_t> lines);

}  // namespace yorvane
