// What the program tells when memory runs out: what it could not do, in words, and what to try; never the
// name of a C++ type ("std::bad_alloc").
#pragma once

#include <string>
#include <string_view>

namespace yorvane {

// What was being done, in the words that follow "not enough memory to".
inline constexpr std::string_view kToBuildTheTimeline = "build the timeline";
inline constexpr std::string_view kToDrawTheChart = "draw the chart";
inline constexpr std::string_view kToFinishTheCommand = "finish the command";
inline constexpr std::string_view kToPrepareTheSearch = "prepare the search";

// "not enough memory to build the timeline; try a step limit"
inline std::string NotEnoughMemoryText(std::string_view task) {
  return "not enough memory to " + std::string(task) + "; try a step limit";
}

}  // namespace yorvane
