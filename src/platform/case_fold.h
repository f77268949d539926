// Case folding of UTF-8 text through ICU: the form in which texts that differ only in the case of their letters
// are equal ("É" and "é", "STRASSE" and "straße").
#pragma once

#include <string>
#include <string_view>

namespace yorvane {

// The text case-folded (ICU's full folding). Bytes that are not valid UTF-8 come out as U+FFFD.
std::string FoldCase(std::string_view text);

// Whether the text holds the part, case ignored in every script.
bool ContainsFoldingCase(std::string_view text, std::string_view part);

}  // namespace yorvane
