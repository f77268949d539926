// The case-blind collator over ICU.
#include "platform/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <stdexcept>
#include <vector>

namespace yorvane {

namespace {

// The user's locale. The C and POSIX locales reach ICU as en_US_POSIX, whose collation orders by code point
// with case counting; they name no language, so the root order (the common order of Unicode) stands in.
icu::Locale CollationLocale() {
  const icu::Locale& locale = icu::Locale::getDefault();
  return std::string_view(locale.getVariant()) == "POSIX" ? icu::Locale::getRoot() : locale;
}

}  // namespace

// The sort keys of texts of printable ASCII, made without ICU. A key at secondary strength is the primary
// weights of the characters, the byte 01, the secondary weights, and (left out here) a zero. Every
// printable ASCII character has one collation element, and all of them the common secondary weight, which
// ICU writes as a count: the secondary part of such a text depends only on its length. The primary part
// follows ICU's compression: the lead byte of a weight is written once for a run of characters whose
// weights share a compressible lead byte, and the run ends with 03 or FF as the next lead byte is lower or
// higher. The weights and the secondary parts are taken from ICU's own keys, and the keys made from them
// are checked against ICU's for every character, every pair of characters and texts of every length.
class TCaseBlindCollator::TAsciiKeys {
 public:
  // The keys for the collator, or null where they would not match ICU's.
  static std::unique_ptr<const TAsciiKeys> Make(const TCaseBlindCollator& collator);

  // Appends the key of a text of printable ASCII (1 to 255 characters); false, with nothing appended, for
  // any other text.
  bool Append(std::string_view text, std::string& keys) const;

 private:
  static constexpr unsigned char kFirst = 0x20;  // the printable ASCII characters, blank to tilde
  static constexpr std::size_t kCount = 0x7F - kFirst;
  static constexpr std::size_t kLongest = 255;   // longer texts go through ICU
  static constexpr unsigned char kLevelSeparator = 0x01;
  static constexpr unsigned char kRunEndLow = 0x03, kRunEndHigh = 0xFF;
  static constexpr std::size_t kMostBytesPerCharacter = 5;  // a run end, the lead byte and three more
  static constexpr std::size_t kLongestSecondary = 32;       // far more than ICU writes for 255 characters

  struct TWeight {
    unsigned char Lead = 0;                // the first byte of the primary weight (never 0 or 1)
    unsigned char RestLength = 0;          // the number of further bytes, up to 3
    std::array<unsigned char, 3> Rest{};
    bool Compressible = false;             // whether a run of weights with this lead byte writes it once
  };

  std::array<TWeight, kCount> weights_;
  std::vector<std::string> secondaries_;  // the secondary part of a text of each length
};

namespace {

// Whether the collator joins a run of printable ASCII characters into one weight (Czech ch, Danish aa) or
// expands one of them into several.
bool JoinsOrExpandsAscii(const icu::Collator& collator) {
  struct TSetCloser {
    void operator()(USet* set) const { uset_close(set); }
  };
  std::unique_ptr<USet, TSetCloser> contractions(uset_openEmpty()), expansions(uset_openEmpty());
  UErrorCode status = U_ZERO_ERROR;
  ucol_getContractionsAndExpansions(const_cast<icu::Collator&>(collator).toUCollator(), contractions.get(),
                                    expansions.get(), true, &status);
  if (U_FAILURE(status)) return true;
  auto isPrintableAscii = [](UChar32 c) { return c >= 0x20 && c < 0x7F; };
  for (UChar32 c = 0x20; c < 0x7F; ++c) {
    if (uset_contains(expansions.get(), c)) return true;
  }
  std::array<UChar, 64> text;
  for (int32_t i = 0; i < uset_getItemCount(contractions.get()); ++i) {
    UChar32 first = 0, last = 0;
    status = U_ZERO_ERROR;
    const int32_t length =
        uset_getItem(contractions.get(), i, &first, &last, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return true;  // such as a contraction too long for the buffer: not checked, refused
    if (length == 0) continue;  // a range of single characters, not a contraction
    if (std::all_of(text.begin(), text.begin() + length, [&](UChar c) { return isPrintableAscii(c); })) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<const TCaseBlindCollator::TAsciiKeys> TCaseBlindCollator::TAsciiKeys::Make(
    const TCaseBlindCollator& collator) {
  if (JoinsOrExpandsAscii(*collator.collator_)) return nullptr;
  auto icuKey = [&](std::string_view text) {
    std::string key;
    collator.AppendIcuSortKey(text, key);
    return key;
  };
  // A key split at its first level separator: the primary part and the rest.
  auto split = [](const std::string& key) -> std::optional<std::pair<std::string, std::string>> {
    const auto separator = key.find(static_cast<char>(kLevelSeparator));
    if (separator == std::string::npos || key.find('\0') < separator) return std::nullopt;
    return std::make_pair(key.substr(0, separator), key.substr(separator + 1));
  };

  auto keys = std::make_unique<TAsciiKeys>();
  keys->secondaries_.resize(kLongest + 1);
  for (std::size_t length = 1; length <= kLongest; ++length) {
    const auto parts = split(icuKey(std::string(length, 'a')));
    if (!parts || parts->second.size() > kLongestSecondary) return nullptr;
    keys->secondaries_[length] = parts->second;
  }
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string character(1, static_cast<char>(kFirst + i));
    const auto single = split(icuKey(character));
    const auto doubled = split(icuKey(character + character));
    if (!single || !doubled || single->first.empty() || single->first.size() > 4 ||
        single->second != keys->secondaries_[1]) {
      return nullptr;
    }
    TWeight& weight = keys->weights_[i];
    const std::string& primary = single->first;
    weight.Lead = static_cast<unsigned char>(primary[0]);
    weight.RestLength = static_cast<unsigned char>(primary.size() - 1);
    std::memcpy(weight.Rest.data(), primary.data() + 1, weight.RestLength);
    if (doubled->first == primary + primary) {
      weight.Compressible = false;
    } else if (doubled->first == primary + primary.substr(1)) {
      weight.Compressible = true;
    } else {
      return nullptr;
    }
  }

  // The check: every pair of characters, and a text of every length with every character in it.
  auto agrees = [&](const std::string& text) {
    std::string key;
    return keys->Append(text, key) && key == icuKey(text);
  };
  std::string text(2, ' ');
  for (std::size_t a = 0; a < kCount; ++a) {
    for (std::size_t b = 0; b < kCount; ++b) {
      text[0] = static_cast<char>(kFirst + a);
      text[1] = static_cast<char>(kFirst + b);
      if (!agrees(text)) return nullptr;
    }
  }
  for (std::size_t length = 1; length <= kLongest; ++length) {
    text.resize(length);
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(kFirst + (i * 37 + length) % kCount);
    if (!agrees(text)) return nullptr;
  }
  return keys;
}

bool TCaseBlindCollator::TAsciiKeys::Append(std::string_view text, std::string& keys) const {
  if (text.empty() || text.size() > kLongest) return false;
  // The key is made on the stack and appended at its exact length, so that a block of keys reserved ahead
  // is never outgrown by the room a key might need.
  std::array<unsigned char, kLongest * kMostBytesPerCharacter + 1 + kLongestSecondary + 3> buffer;
  unsigned char* out = buffer.data();
  unsigned char runLead = 0;  // the lead byte written once for the current run, or 0
  for (const char c : text) {
    const std::size_t index = static_cast<unsigned char>(c) - std::size_t{kFirst};  // wraps below the blank
    if (index >= kCount) return false;
    const TWeight& weight = weights_[index];
    if (!weight.Compressible || weight.Lead != runLead) {
      if (runLead != 0) *out++ = weight.Lead < runLead ? kRunEndLow : kRunEndHigh;
      *out++ = weight.Lead;
      runLead = weight.Compressible ? weight.Lead : 0;
    }
    std::memcpy(out, weight.Rest.data(), weight.Rest.size());  // whole, for speed; the room allows it
    out += weight.RestLength;
  }
  *out++ = kLevelSeparator;
  const std::string& secondary = secondaries_[text.size()];
  std::memcpy(out, secondary.data(), secondary.size());
  out += secondary.size();
  keys.append(reinterpret_cast<const char*>(buffer.data()), out - buffer.data());
  return true;
}

TCaseBlindCollator::TCaseBlindCollator() {
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(icu::Collator::createInstance(CollationLocale(), status));
  if (U_FAILURE(status) || !collator_) {
    throw std::runtime_error(std::string("Cannot create the text collator: ") + u_errorName(status));
  }
  // Secondary strength: letters and accents count, case does not.
  collator_->setStrength(icu::Collator::SECONDARY);
  ascii_ = TAsciiKeys::Make(*this);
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
  if (ascii_ && ascii_->Append(text, keys)) return;
  AppendIcuSortKey(text, keys);
}

void TCaseBlindCollator::AppendIcuSortKey(std::string_view text, std::string& keys) const {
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
