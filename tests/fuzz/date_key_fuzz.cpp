// Fuzz target: the sort key of a date text. The key is read by hand in linear time; on texts short enough for
// the date pattern to answer at once, it must give the pattern's key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "family/date_key.h"
#include "family/gedfile.h"
#include "fuzz_support.h"
#include "platform/regex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace yorvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string key = GedDateToSortKey(text);
  const char qualifier = key.empty() ? '\0' : key.back();
  if (key.size() < 9 || (qualifier != '=' && qualifier != '<' && qualifier != '?' && qualifier != '>')) {
    fuzz::Fail("a key of the wrong form", key);
  }
  if (GedDateToSortKeyByReader(text) != key) fuzz::Fail("the shortcut and the reader differ", text);
  if (size <= 64) {
    try {
      if (GedDateToSortKeyByPattern(text) != key) fuzz::Fail("the reader and the pattern differ", text);
    } catch (const ERegexError&) {
      // the pattern gave up: nothing to compare with
    }
  }
  return 0;
}
