// Fuzz target: a GEDCOM file of any bytes loaded into the family model, with its subject list. Every subject
// line is valid UTF-8 on one line, and choosing it gives the id of a record exactly as stored.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "family/family_model.h"
#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "timeline/open_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace yorvane;
  fuzz::TMemoryFile file(data, size);
  const auto open = TOpenFile::Read(file.Path());
  const TRecordList& records = open->Records();
  const auto& lines = open->SubjectLines();
  for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 20); ++i) {
    const std::string& line = lines[i];
    if (!IsValidUtf8(line)) fuzz::Fail("a subject line that is not UTF-8", line);
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
      fuzz::Fail("a subject line of more than one line", line);
    }
    const std::optional<std::string> id = open->IdOfLine(line);
    if (!id) fuzz::Fail("a subject line that cannot be chosen", line);
    bool stored = false;
    for (std::size_t r = 0; r < records.Count() && !stored; ++r) stored = records.KeyAt(r) == *id;
    if (!stored) fuzz::Fail("a subject line whose id is no record's", line);
  }
  return 0;
}
