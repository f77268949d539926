// UTF-8 text of the worksheet model turned into the UTF-16 code units that Excel 97 files store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yorvane::xls {

// The UTF-16 form of a UTF-8 text, or nothing when the text is not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
// The same into a buffer that keeps its capacity between calls; false when the text is not valid UTF-8.
bool Utf8ToUtf16(std::string_view text, std::u16string& out);

}  // namespace yorvane::xls
