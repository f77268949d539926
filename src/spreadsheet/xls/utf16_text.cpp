// UTF-8 to UTF-16 through ICU's strict converter, which rejects malformed input instead of guessing.
#include "spreadsheet/xls/utf16_text.h"

#include <unicode/ustring.h>

#include <climits>

namespace yorvane::xls {

bool Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  if (text.size() > INT32_MAX) return false;
  // A UTF-8 text never needs more UTF-16 units than it has bytes.
  out.resize(text.size());
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) {
    out.clear();
    return false;
  }
  out.resize(static_cast<std::size_t>(length));
  return true;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  if (!Utf8ToUtf16(text, result)) return std::nullopt;
  return result;
}

}  // namespace yorvane::xls
