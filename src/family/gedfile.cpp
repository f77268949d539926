// TReadGed over the record-reader library, and the date sort key.
#include "family/gedfile.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/kinfile/kinfile.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The same for a text that is usually a few bytes long, such as a tag, where a call to strlen costs more
// than looking at the first bytes.
std::string_view ShortText(const char* text) {
  if (!text) return {};
  for (std::size_t length = 0; length < 5; ++length) {
    if (text[length] == '\0') return std::string_view(text, length);
  }
  return std::string_view(text, 5 + std::strlen(text + 5));
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The qualifier code of a word: 1 before, 2 about, 3 after; 0 for any other word.
int QualifierCode(std::string_view word) {
  struct TQualifier {
    std::string_view Word;
    int Code;
  };
  static constexpr std::array<TQualifier, 7> kQualifiers{{{"BEFORE", 1}, {"BEF", 1}, {"ABT", 2}, {"ABOUT", 2},
                                                          {"CIRCA", 2}, {"AFT", 3}, {"AFTER", 3}}};
  for (const auto& qualifier : kQualifiers) {
    if (EqualsIgnoringAsciiCase(word, qualifier.Word)) return qualifier.Code;
  }
  return 0;
}

// The month of the month word: a quarter Q1 to Q4 gives its first month; otherwise 0.
int MonthNumber(std::string_view word) {
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] == 'Q' && word[i + 1] >= '1' && word[i + 1] <= '4') return 3 * (word[i + 1] - '0') - 2;
  }
  static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (EqualsIgnoringAsciiCase(word, kMonths[m])) return static_cast<int>(m) + 1;
  }
  return 0;
}

// Reads a whole number; false when it does not fit a 32-bit signed integer.
bool ToInt(std::string_view digits, int& number) {
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

}  // namespace

TReadGed::TReadGed(const std::string& fileName, bool flag) { openrg(fileName.c_str(), flag ? 1 : 0); }

TReadGed::~TReadGed() { closerg(); }

bool TReadGed::ReadNext() { return readfield() > 0; }

short TReadGed::GetLevel() const { return getlvl(); }

std::string TReadGed::GetXref() const { return std::string(XrefView()); }
std::string TReadGed::GetTag() const { return std::string(TagView()); }
std::string TReadGed::GetValue() const { return std::string(ValueView()); }

std::string_view TReadGed::XrefView() const { return ShortText(getstr(0)); }
std::string_view TReadGed::TagView() const { return ShortText(getstr(1)); }
std::string_view TReadGed::ValueView() const { return Text(getstr(2)); }

std::string GedDateToSortKey(std::string_view date) {
  static const std::string kUnreadable = "00000000?";
  if (date.empty()) return kUnreadable;
  // The month group never takes AND, which is only ever the separator of a range (BET 1850 AND 1860).
  static const TRegex datePattern(
      R"(^(BEF|AFT|ABT|BET)?\s*(\d+)?\s*((?!AND)\w{3}|Q\d)?\s*(\d{4})(\s*(AND|-|/)\s*\w*.*?\s*\d+)?$)");
  const auto match = datePattern.Match(date);
  if (!match) return kUnreadable;

  int qualifier = QualifierCode(match->Group(1));
  int day = 0;
  // A day number too large for an integer cannot be a date: the text counts as unreadable.
  if (match->Matched(2) && !ToInt(match->Group(2), day)) return kUnreadable;
  const int month = MonthNumber(match->Group(3));
  int year = 0;
  ToInt(match->Group(4), year);
  if (match->Matched(5)) {
    if (match->Group(6) == "/") {
      ++year;  // a double-dated year: 1700/01 is 1701
    } else {
      qualifier = 3;
    }
  }
  static constexpr char kQualifierChars[] = "=<?>";
  char key[48];
  std::snprintf(key, sizeof key, "%4d%02d%02d%c", year, month, day, kQualifierChars[qualifier]);
  return key;
}

}  // namespace yorvane
