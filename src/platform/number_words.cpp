// Numbers as English words through ICU's rule-based number formats.
#include "platform/number_words.h"

#include <memory>

#include <unicode/fieldpos.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

namespace yorvane {
namespace {

// One format per thread: a format is not to be shared between threads, and making one costs more than using it.
// ruleSet names one of the format's rule sets ("%spellout-ordinal"), or is null for its default.
std::string Format(icu::URBNFRuleSetTag tag, const char* ruleSet, int n) {
  struct TFormats {
    std::unique_ptr<icu::RuleBasedNumberFormat> Ordinal;
    std::unique_ptr<icu::RuleBasedNumberFormat> Spellout;
  };
  thread_local TFormats formats;
  std::unique_ptr<icu::RuleBasedNumberFormat>& format =
      tag == icu::URBNF_ORDINAL ? formats.Ordinal : formats.Spellout;
  if (!format) {
    UErrorCode status = U_ZERO_ERROR;
    format = std::make_unique<icu::RuleBasedNumberFormat>(tag, icu::Locale::getEnglish(), status);
    if (U_FAILURE(status)) format.reset();
  }
  if (!format) return std::to_string(n);
  icu::UnicodeString text;
  UErrorCode status = U_ZERO_ERROR;
  if (ruleSet) {
    icu::FieldPosition position;
    format->format(static_cast<int32_t>(n), icu::UnicodeString(ruleSet, -1, US_INV), text, position, status);
  } else {
    format->format(static_cast<int32_t>(n), text);
  }
  if (U_FAILURE(status)) return std::to_string(n);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

}  // namespace

std::string OrdinalNumeral(int n) { return Format(icu::URBNF_ORDINAL, nullptr, n); }
std::string OrdinalWord(int n) { return Format(icu::URBNF_SPELLOUT, "%spellout-ordinal", n); }
std::string CardinalWord(int n) { return Format(icu::URBNF_SPELLOUT, "%spellout-numbering", n); }

std::string GroupedNumber(long long n) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text =
      icu::number::NumberFormatter::withLocale(icu::Locale::getUS()).formatInt(n, status).toString(status);
  if (U_FAILURE(status)) return std::to_string(n);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

}  // namespace yorvane
