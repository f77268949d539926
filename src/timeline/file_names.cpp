// The proposed file name of a timeline.
#include "timeline/file_names.h"

#include "platform/regex.h"

namespace yorvane {

std::string ProposedFileName(const std::string& subjectTitle, const std::string& subjectId) {
  static const TRegex bracketed(R"(\s\(.+?\))");
  std::string name = bracketed.ReplaceAll(subjectTitle, "") + " (" + subjectId + ")";
  for (char& c : name) {
    if (c == '/' || (static_cast<unsigned char>(c) < 0x20)) c = '-';
  }
  return name;
}

}  // namespace yorvane
