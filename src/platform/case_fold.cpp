// Case folding through ICU.
#include "platform/case_fold.h"

#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "platform/ascii_case.h"

namespace yorvane {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Full folding can change the length of a text: "ß" becomes "ss", so the result may be longer than
// the input.
std::string FoldCase(std::string_view text) {
  icu::UnicodeString folded =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  folded.foldCase();
  std::string out;
  folded.toUTF8String(out);
  return out;
}

// An empty part is always held, since the first window is empty and matches. For "Anne" and "NN",
// the window at position 1 matches.
bool ContainsFoldingCase(std::string_view text, std::string_view part) {
  if (IsAscii(text) && IsAscii(part)) {
    // ASCII folds letter by letter, with no change of length: compared in place.
    if (part.size() > text.size()) return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
      if (EqualsIgnoringAsciiCase(text.substr(at, part.size()), part)) return true;
    }
    return false;
  }
  // Both sides are folded whole, so a part whose length changes in folding still matches:
  // "STRASSE" is found in "straße".
  return FoldCase(text).find(FoldCase(part)) != std::string::npos;
}

}  // namespace yorvane
