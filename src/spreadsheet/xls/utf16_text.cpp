// UTF-8 to UTF-16 through ICU's strict converter, which rejects malformed input instead of guessing.
#include "spreadsheet/xls/utf16_text.h"

#include <unicode/ustring.h>

#include <climits>

namespace yorvane::xls {

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  if (text.size() > INT32_MAX) return std::nullopt;
  // A UTF-8 text never needs more UTF-16 units than it has bytes.
  std::u16string result(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(result.data(), static_cast<int32_t>(result.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  result.resize(static_cast<std::size_t>(length));
  return result;
}

}  // namespace yorvane::xls
