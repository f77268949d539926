// Lines passed over as damage, in words.
#include "family/overlong_lines.h"

#include "platform/kinfile/kinfile.h"

namespace yorvane {

// Only exactly one line takes the singular, so zero reads "0 lines passed over".
std::string OverlongLinesCountText(std::size_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " passed over";
}

std::string OverlongLinesText(std::span<const std::size_t> lines) {
  if (lines.empty()) return {};
  constexpr std::size_t kNamed = 10;
  std::string text = OverlongLinesCountText(lines.size()) +
                     (lines.size() == 1 ? ", with the lines under it," : ", each with the lines under it,") +
                     " for an id or tag longer than " + std::to_string(KINFILE_LONGEST_ID_OR_TAG) + " bytes: " +
                     (lines.size() == 1 ? "line " : "lines ");
  for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  // With twelve lines, ten numbers are written and ", ..." stands for the other two.
  if (lines.size() > kNamed) text += ", ...";
  return text;
}

}  // namespace yorvane
