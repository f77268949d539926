// The case-blind collator over ICU.
#include "platform/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/ucol.h>
#include <unicode/uniset.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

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
  // Appends the key of a text that ends in up to 255 characters of printable ASCII after a start of other
  // characters, such as "Bront\xC3\xAB, Anne : I8". Its start is keyed by ICU once for all texts with that
  // start, the same first character after it and an ending of the same length, and kept in the cache: the
  // key of the text is then the primary weights of the start with that character, those of the rest of the
  // ending, and the secondary weights of the start followed by a common weight for each ASCII character.
  // False, with nothing appended, where that cannot be done.
  bool AppendWithStart(const TCaseBlindCollator& collator, std::string_view text, std::string& keys,
                       TSortKeyCache& cache) const;

 private:
  static constexpr unsigned char kFirst = 0x20;  // the printable ASCII characters, blank to tilde
  static constexpr std::size_t kCount = 0x7F - kFirst;
  static constexpr std::size_t kLongest = 255;   // longer texts go through ICU
  static constexpr unsigned char kLevelSeparator = 0x01;
  static constexpr unsigned char kRunEndLow = 0x03, kRunEndHigh = 0xFF;
  static constexpr std::size_t kMostBytesPerCharacter = 5;  // a run end, the lead byte and three more
  static constexpr std::size_t kLongestSecondary = 32;       // far more than ICU writes for 255 characters
  using TBuffer = std::array<unsigned char, kLongest * kMostBytesPerCharacter + 1 + kLongestSecondary + 3>;

  struct TWeight {
    unsigned char Lead = 0;                // the first byte of the primary weight (never 0 or 1)
    unsigned char RestLength = 0;          // the number of further bytes, up to 3
    std::array<unsigned char, 3> Rest{};
    bool Compressible = false;             // whether a run of weights with this lead byte writes it once
  };

  // Writes the primary weights of a text of printable ASCII, the current run having the lead byte runLead
  // (0 for none); false for any other text.
  bool WritePrimaries(std::string_view text, unsigned char& runLead, unsigned char*& out) const;
  // The lead byte of the run that the character leaves open, or 0.
  unsigned char RunLeadAfter(char c) const;
  // The key parts of a start followed by the character first and length - 1 more ASCII characters.
  TSortKeyCache::TStart KeyOfStart(const TCaseBlindCollator& collator, std::string_view start, char first,
                                   std::size_t length) const;

  std::array<TWeight, kCount> weights_;
  // The whole primary weight of each character, lead byte first, for when no lead byte is compressible (as
  // in the common order of Unicode): each character then simply writes its own bytes.
  std::array<std::array<unsigned char, 4>, kCount> whole_{};
  bool anyCompressible_ = false;
  std::vector<std::string> secondaries_;  // the secondary part of a text of each length
  icu::UnicodeSet joinedBeforeAscii_;     // characters that a contraction joins to the ASCII after them
  bool startsAgree_ = false;              // whether AppendWithStart passed its check
};

namespace {

bool IsPrintableAscii(UChar32 c) { return c >= 0x20 && c < 0x7F; }

// Whether the collator joins a run of printable ASCII characters into one weight (Czech ch, Danish aa) or
// expands one of them into several. Also gathers the characters that a contraction joins to a printable
// ASCII character after them.
bool JoinsOrExpandsAscii(const icu::Collator& collator, icu::UnicodeSet& joinedBeforeAscii) {
  struct TSetCloser {
    void operator()(USet* set) const { uset_close(set); }
  };
  std::unique_ptr<USet, TSetCloser> contractions(uset_openEmpty()), expansions(uset_openEmpty());
  UErrorCode status = U_ZERO_ERROR;
  ucol_getContractionsAndExpansions(const_cast<icu::Collator&>(collator).toUCollator(), contractions.get(),
                                    expansions.get(), true, &status);
  if (U_FAILURE(status)) return true;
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
    if (std::all_of(text.begin(), text.begin() + length, [](UChar c) { return IsPrintableAscii(c); })) return true;
    for (int32_t at = 1; at < length; ++at) {
      if (!IsPrintableAscii(text[at])) continue;
      int32_t before = at;
      UChar32 c = 0;
      U16_PREV(text.data(), 0, before, c);
      joinedBeforeAscii.add(c);
    }
  }
  return false;
}

// Texts whose start is not ASCII, to check the keys made from the key of a start against ICU's.
constexpr std::string_view kMixedSamples[] = {
    "Bront\xC3\xAB, Anne : I8", "Harrow, Ma\xC5\x82gorzata : I9", "Briain, Arthur \xC3\x93 : I5",
    "\xC3\x98ster, \xC3\x85se : I1", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, Ivan : I2",
    "\xE5\xB1\xB1\xE7\x94\xB0, Taro : I3", "\xD7\xA9\xD7\xA8\xD7\x94 : I4", "Nguy\xE1\xBB\x85n, V\xC4\x83n : I6",
    "e\xCC\x81 : X1", "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xAC : I7", "\xE0\xB8\x81\xE0\xB8\xB2 : I10",
    "\xEF\xBF\xBD : I11", "\xC3 : I12", "Stra\xC3\x9F" "e, Hans : I13", "\xC5\x81ukasz : I14",
};

}  // namespace

std::unique_ptr<const TCaseBlindCollator::TAsciiKeys> TCaseBlindCollator::TAsciiKeys::Make(
    const TCaseBlindCollator& collator) {
  auto keys = std::make_unique<TAsciiKeys>();
  if (JoinsOrExpandsAscii(*collator.collator_, keys->joinedBeforeAscii_)) return nullptr;
  keys->joinedBeforeAscii_.freeze();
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
      keys->anyCompressible_ = true;
    } else {
      return nullptr;
    }
    std::memcpy(keys->whole_[i].data(), primary.data(), primary.size());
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

  // Keys made from the key of a start are checked on texts of other scripts and accents, each twice: with
  // the start keyed by ICU, and with the start taken from the cache. Where one differs, ICU keys such texts.
  keys->startsAgree_ = true;
  TSortKeyCache cache;
  for (int round = 0; round < 2; ++round) {
    for (const std::string_view sample : kMixedSamples) {
      std::string key;
      if (keys->AppendWithStart(collator, sample, key, cache) && key != icuKey(sample)) keys->startsAgree_ = false;
    }
  }
  return keys;
}

bool TCaseBlindCollator::TAsciiKeys::WritePrimaries(std::string_view text, unsigned char& runLead,
                                                   unsigned char*& out) const {
  if (!anyCompressible_) {  // no runs: runLead stays 0
    for (const char c : text) {
      const std::size_t index = static_cast<unsigned char>(c) - std::size_t{kFirst};
      if (index >= kCount) return false;
      std::memcpy(out, whole_[index].data(), 4);  // whole, for speed; the room allows it
      out += 1 + weights_[index].RestLength;
    }
    return true;
  }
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
  return true;
}

unsigned char TCaseBlindCollator::TAsciiKeys::RunLeadAfter(char c) const {
  const TWeight& weight = weights_[static_cast<unsigned char>(c) - kFirst];
  return weight.Compressible ? weight.Lead : 0;
}

bool TCaseBlindCollator::TAsciiKeys::Append(std::string_view text, std::string& keys) const {
  if (text.empty() || text.size() > kLongest) return false;
  // The key is made on the stack and appended at its exact length, so that a block of keys reserved ahead
  // is never outgrown by the room a key might need.
  TBuffer buffer;
  unsigned char* out = buffer.data();
  unsigned char runLead = 0;
  if (!WritePrimaries(text, runLead, out)) return false;
  *out++ = kLevelSeparator;
  const std::string& secondary = secondaries_[text.size()];
  std::memcpy(out, secondary.data(), secondary.size());
  out += secondary.size();
  keys.append(reinterpret_cast<const char*>(buffer.data()), out - buffer.data());
  return true;
}

TSortKeyCache::TStart TCaseBlindCollator::TAsciiKeys::KeyOfStart(const TCaseBlindCollator& collator,
                                                                 std::string_view start, char first,
                                                                 std::size_t length) const {
  // Every printable ASCII character has the same secondary weight, so the a's stand for any ending.
  std::string text(start);
  text += first;
  text.append(length - 1, 'a');
  std::string key;
  collator.AppendIcuSortKey(text, key);
  const auto separator = key.find(static_cast<char>(kLevelSeparator));
  if (separator == std::string::npos) return {};
  TBuffer buffer;
  unsigned char* out = buffer.data();
  unsigned char runLead = RunLeadAfter(first);
  WritePrimaries(std::string(length - 1, 'a'), runLead, out);
  const std::string_view as(reinterpret_cast<const char*>(buffer.data()), out - buffer.data());
  const std::string_view primaries = std::string_view(key).substr(0, separator);
  if (primaries.size() < as.size() || primaries.substr(primaries.size() - as.size()) != as) return {};
  return {true, std::string(primaries.substr(0, primaries.size() - as.size())), key.substr(separator + 1)};
}

bool TCaseBlindCollator::TAsciiKeys::AppendWithStart(const TCaseBlindCollator& collator, std::string_view text,
                                                     std::string& keys, TSortKeyCache& cache) const {
  if (!startsAgree_) return false;
  std::size_t ending = text.size();  // where the printable ASCII at the end begins
  while (ending > 0 && IsPrintableAscii(static_cast<unsigned char>(text[ending - 1]))) --ending;
  const std::size_t length = text.size() - ending;
  if (ending == 0 || length == 0 || length > kLongest) return false;
  const std::string_view start = text.substr(0, ending);
  // The last character of the start must stand alone: no contraction joins it to the ASCII after it.
  int32_t at = static_cast<int32_t>(start.size());
  UChar32 last = 0;
  U8_PREV(reinterpret_cast<const uint8_t*>(start.data()), 0, at, last);
  if (last < 0 || joinedBeforeAscii_.contains(last)) return false;

  std::string cacheKey;
  cacheKey.reserve(start.size() + 2);
  cacheKey.append(start).append(1, text[ending]).append(1, static_cast<char>(length));
  auto [entry, added] = cache.starts_.try_emplace(std::move(cacheKey));
  if (added) entry->second = KeyOfStart(collator, start, text[ending], length);
  const TSortKeyCache::TStart& known = entry->second;
  if (!known.Usable) return false;

  TBuffer buffer;
  unsigned char* out = buffer.data();
  unsigned char runLead = RunLeadAfter(text[ending]);
  WritePrimaries(text.substr(ending + 1), runLead, out);
  *out++ = kLevelSeparator;
  keys.append(known.Primaries);
  keys.append(reinterpret_cast<const char*>(buffer.data()), out - buffer.data());
  keys.append(known.Secondaries);
  return true;
}

TCaseBlindCollator::TCaseBlindCollator() : ascii_(std::make_shared<TSharedAsciiKeys>()) {
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(icu::Collator::createInstance(CollationLocale(), status));
  if (U_FAILURE(status) || !collator_) {
    throw std::runtime_error(std::string("Cannot create the text collator: ") + u_errorName(status));
  }
  // Secondary strength: letters and accents count, case does not.
  collator_->setStrength(icu::Collator::SECONDARY);
}

TCaseBlindCollator::TCaseBlindCollator(std::unique_ptr<icu::Collator> collator,
                                       std::shared_ptr<TSharedAsciiKeys> ascii)
    : collator_(std::move(collator)), ascii_(std::move(ascii)) {}

TCaseBlindCollator::~TCaseBlindCollator() = default;

std::unique_ptr<TCaseBlindCollator> TCaseBlindCollator::Clone() const {
  std::unique_ptr<icu::Collator> copy(collator_->clone());
  if (!copy) throw std::runtime_error("Cannot copy the text collator: out of memory");
  return std::unique_ptr<TCaseBlindCollator>(new TCaseBlindCollator(std::move(copy), ascii_));
}

const TCaseBlindCollator::TAsciiKeys* TCaseBlindCollator::AsciiKeys() const {
  // The keys are made from this collator's own ICU keys, so whichever copy asks first may make them.
  std::call_once(ascii_->Made, [this] { ascii_->Keys = TAsciiKeys::Make(*this); });
  return ascii_->Keys.get();
}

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
  const TAsciiKeys* ascii = AsciiKeys();
  if (ascii && ascii->Append(text, keys)) return;
  AppendIcuSortKey(text, keys);
}

void TCaseBlindCollator::AppendSortKey(std::string_view text, std::string& keys, TSortKeyCache& cache) const {
  const TAsciiKeys* ascii = AsciiKeys();
  if (ascii && (ascii->Append(text, keys) || ascii->AppendWithStart(*this, text, keys, cache))) return;
  AppendIcuSortKey(text, keys);
}

TSortKeyCache::TSortKeyCache() = default;
TSortKeyCache::~TSortKeyCache() = default;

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
