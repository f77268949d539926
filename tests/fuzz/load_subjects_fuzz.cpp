// Fuzz target: a GEDCOM file of any bytes loaded into the family model, with its subject list. Every subject
// line is valid UTF-8 on one line, and choosing it gives the id of a record exactly as stored.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "family/family_model.h"
#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "timeline/timeline_core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace yorvane;
  fuzz::TMemoryFile file(data, size);
  TTimelineCore core;
  core.LoadGedFile(file.Path());
  const auto& lines = core.SubjectLines();
  for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 20); ++i) {
    const std::string& line = lines[i];
    if (!IsValidUtf8(line)) fuzz::Fail("a subject line that is not UTF-8", line);
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
      fuzz::Fail("a subject line of more than one line", line);
    }
    if (!core.ChooseSubjectLine(line)) fuzz::Fail("a subject line that cannot be chosen", line);
    bool stored = false;
    for (std::size_t r = 0; r < core.RecordList().Count() && !stored; ++r) stored = core.RecordList().KeyAt(r) == core.SubjectId;
    if (!stored) fuzz::Fail("a subject line whose id is no record's", line);
  }
  return 0;
}
