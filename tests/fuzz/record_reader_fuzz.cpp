// Fuzz target: the record-reader library on a file of any bytes, through its exports as the program calls
// them. Every text it gives is valid UTF-8 without zero bytes inside, the file is read to its end, and the
// same bytes read from memory, line by line or in parts, give the same lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/kinfile/kinfile.h"
#include "platform/text_codec.h"

namespace {

// Reads the open file to its end with the checks on every line; the texts of every line, for comparison.
std::string ReadAll(std::size_t size) {
  std::string texts;
  std::size_t lines = 0;
  while (readfield() > 0) {
    if (getlvl() < 0) yorvane::fuzz::Fail("a negative level", getstr(1));
    texts += std::to_string(getlvl());
    for (int selector = 0; selector < 3; ++selector) {
      const char* text = getstr(selector);
      if (text == nullptr) yorvane::fuzz::Fail("a null text", "");
      if (!yorvane::IsValidUtf8(text)) yorvane::fuzz::Fail("a text that is not UTF-8", text);
      texts.append(1, '\0').append(text);
    }
    texts += '\n';
    // Every line read takes at least one byte of the file (its level number).
    if (++lines > size) yorvane::fuzz::Fail("more lines than bytes", "");
  }
  if (readfield() > 0) yorvane::fuzz::Fail("a line after the end", "");
  texts += isged7() == 1 ? "7" : "5";
  closerg();
  return texts;
}

// The texts of every line as ReadAll gives them, the file read in parts (all parts on the calling thread).
std::string ReadAllInParts(const uint8_t* data, std::size_t size) {
  struct TTexts {
    std::string Texts;
    short Ged7 = 0;
  } read;
  const short result = readrgparts(
      nullptr, reinterpret_cast<const char*>(data), size, 1,
      [](void* context, const kinpart* part) {
        auto& into = *static_cast<TTexts*>(context);
        for (unsigned long i = 0; i < part->count; ++i) {
          const kinline& line = part->lines[i];
          into.Texts += std::to_string(line.level);
          for (const char* text : {line.xref, line.tag, line.value}) into.Texts.append(1, '\0').append(text);
          into.Texts += '\n';
        }
        into.Ged7 = part->ged7;
        return 0;
      },
      &read);
  if (result != 1) yorvane::fuzz::Fail("bytes in memory not read in parts to their end", "");
  return read.Texts + (read.Ged7 == 1 ? "7" : "5");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace yorvane;
  fuzz::TMemoryFile file(data, size);
  openrg(file.Path().c_str(), 1);
  const std::string fromFile = ReadAll(size);
  // The same bytes in memory, as the gedcom.ged of an archive is read, give the same lines.
  openrgbuf(reinterpret_cast<const char*>(data), size, 1);
  if (ReadAll(size) != fromFile) fuzz::Fail("other lines from memory than from the file", "");
  // Read in parts, they are the same lines again.
  if (ReadAllInParts(data, size) != fromFile) fuzz::Fail("other lines in parts than line by line", "");
  return 0;
}
