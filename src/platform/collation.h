// Text order as people expect it: ICU's collator for the user's locale, ignoring case.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace yorvane {

// The keys of the starts of texts that a collator has had ICU make, kept for the texts that share a start
// (such as the subject lines of the people of one name). One cache serves one list of texts.
class TSortKeyCache {
 public:
  TSortKeyCache();
  ~TSortKeyCache();
  TSortKeyCache(const TSortKeyCache&) = delete;
  TSortKeyCache& operator=(const TSortKeyCache&) = delete;

  // The number of starts kept.
  std::size_t Count() const { return starts_.size(); }

 private:
  friend class TCaseBlindCollator;
  struct TStart {
    bool Usable = false;      // false where the text's key must come from ICU whole
    std::string Primaries;    // the primary weights of the start and the first character after it
    std::string Secondaries;  // the secondary weights of the whole text
  };
  std::unordered_map<std::string, TStart> starts_;
};

// Compares UTF-8 texts by the rules of the default locale with case ignored (accents still count).
class TCaseBlindCollator {
 public:
  // Throws std::runtime_error when ICU cannot make the collator.
  TCaseBlindCollator();
  ~TCaseBlindCollator();
  TCaseBlindCollator(const TCaseBlindCollator&) = delete;
  TCaseBlindCollator& operator=(const TCaseBlindCollator&) = delete;

  // A collator of the same rules for another thread: ICU's collators make keys through state of their own,
  // so threads that key texts side by side each need one. The copies share the direct keys below, made and
  // checked once for all of them.
  std::unique_ptr<TCaseBlindCollator> Clone() const;

  // Less than, equal to or greater than 0 as a sorts before, with or after b.
  int Compare(std::string_view a, std::string_view b) const;
  // The sort key of the text: two texts compare as their keys do byte by byte (equal keys: equal texts).
  std::string SortKey(std::string_view text) const;
  // Appends the sort key of the text to keys (without a terminating zero).
  void AppendSortKey(std::string_view text, std::string& keys) const;
  // The same key; a text that ends in ASCII after other characters is keyed through the cache.
  void AppendSortKey(std::string_view text, std::string& keys, TSortKeyCache& cache) const;
  // The same key, always made by ICU itself.
  void AppendIcuSortKey(std::string_view text, std::string& keys) const;
  // Whether lines of printable ASCII are keyed without ICU. The keys are then made from weights taken from
  // ICU at the first key asked for, and checked against ICU's own keys there; where they would differ
  // (a language whose order joins ASCII letters, such as Czech ch) every text goes through ICU.
  bool KeysAsciiDirectly() const { return AsciiKeys() != nullptr; }

 private:
  class TAsciiKeys;
  // The direct keys of a collator and its copies, made by the first of them to ask.
  struct TSharedAsciiKeys {
    std::once_flag Made;
    std::unique_ptr<const TAsciiKeys> Keys;
  };

  explicit TCaseBlindCollator(std::unique_ptr<icu::Collator> collator, std::shared_ptr<TSharedAsciiKeys> ascii);

  std::unique_ptr<icu::Collator> collator_;
  // The direct keys, made and checked at their first use (the check takes some milliseconds); null when ICU
  // keys every text.
  const TAsciiKeys* AsciiKeys() const;

  std::shared_ptr<TSharedAsciiKeys> ascii_;
};

}  // namespace yorvane
