// Fuzz target: the record-reader library on a file of any bytes, through its exports as the program calls
// them. Every text it gives is valid UTF-8 without zero bytes inside, and the file is read to its end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/kinfile/kinfile.h"
#include "platform/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace yorvane;
  fuzz::TMemoryFile file(data, size);
  openrg(file.Path().c_str(), 1);
  std::size_t lines = 0;
  while (readfield() > 0) {
    if (getlvl() < 0) fuzz::Fail("a negative level", getstr(1));
    for (int selector = 0; selector < 3; ++selector) {
      const char* text = getstr(selector);
      if (text == nullptr) fuzz::Fail("a null text", "");
      if (!IsValidUtf8(text)) fuzz::Fail("a text that is not UTF-8", text);
    }
    // Every line read takes at least one byte of the file (its level number).
    if (++lines > size) fuzz::Fail("more lines than bytes", "");
  }
  if (readfield() > 0) fuzz::Fail("a line after the end", "");
  closerg();
  return 0;
}
