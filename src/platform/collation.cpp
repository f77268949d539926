// The case-blind collator over ICU.
#include "platform/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/ustring.h>

#include <stdexcept>

namespace yorvane {

namespace {

// The user's locale. The C and POSIX locales reach ICU as en_US_POSIX, whose collation orders by code point
// with case counting; they name no language, so the root order (the common order of Unicode) stands in.
icu::Locale CollationLocale() {
  const icu::Locale& locale = icu::Locale::getDefault();
  return std::string_view(locale.getVariant()) == "POSIX" ? icu::Locale::getRoot() : locale;
}

}  // namespace

TCaseBlindCollator::TCaseBlindCollator() {
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(icu::Collator::createInstance(CollationLocale(), status));
  if (U_FAILURE(status) || !collator_) {
    throw std::runtime_error(std::string("Cannot create the text collator: ") + u_errorName(status));
  }
  // Secondary strength: letters and accents count, case does not.
  collator_->setStrength(icu::Collator::SECONDARY);
}

TCaseBlindCollator::~TCaseBlindCollator() = default;

int TCaseBlindCollator::Compare(std::string_view a, std::string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = collator_->compareUTF8(
      icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  return static_cast<int>(result);
}

std::string TCaseBlindCollator::SortKey(std::string_view text) const {
  std::string key;
  AppendSortKey(text, key);
  return key;
}

void TCaseBlindCollator::AppendSortKey(std::string_view text, std::string& keys) const {
  // The collator reads UTF-16. A line of the usual length is converted into a buffer on the stack, which
  // spares a heap allocation per text when a long list is keyed; ill-formed UTF-8 becomes U+FFFD, as it does
  // through icu::UnicodeString.
  constexpr int32_t kStackUnits = 256;
  UChar stackUnits[kStackUnits];
  const UChar* units = stackUnits;
  int32_t unitCount = 0;
  icu::UnicodeString longText;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(stackUnits, kStackUnits, &unitCount, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                       nullptr, &status);
  if (U_FAILURE(status) || unitCount > kStackUnits) {
    longText = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    units = longText.getBuffer();
    unitCount = longText.length();
  }

  const std::size_t start = keys.size();
  keys.resize(start + text.size() * 2 + 16);
  auto* buffer = reinterpret_cast<uint8_t*>(keys.data() + start);
  const auto room = static_cast<int32_t>(keys.size() - start);
  int32_t length = collator_->getSortKey(units, unitCount, buffer, room);
  if (length > room) {
    keys.resize(start + length);
    length = collator_->getSortKey(units, unitCount, reinterpret_cast<uint8_t*>(keys.data() + start), length);
  }
  keys.resize(start + (length > 0 ? length - 1 : 0));  // without the terminating zero
}

}  // namespace yorvane
