// The sort key of a GEDCOM date: the date pattern, and a shortcut for the usual forms that gives the same keys.
#include "family/date_key.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "platform/ascii_case.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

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

// The month of a word of three characters, ignoring ASCII case, or 0, without comparing texts: the
// characters with the bit of lower case cleared make a number, which is one of the twelve months' or not
// (clearing that bit turns no character but a letter into a capital).
int MonthOfLetters(std::string_view word) {
  const auto letters = [](char a, char b, char c) {
    const auto capital = [](char x) { return static_cast<uint32_t>(static_cast<unsigned char>(x) & ~0x20u); };
    return capital(a) << 16 | capital(b) << 8 | capital(c);
  };
  static constexpr std::array<std::string_view, 12> kMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const uint32_t number = letters(word[0], word[1], word[2]);
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (number == letters(kMonths[m][0], kMonths[m][1], kMonths[m][2])) return static_cast<int>(m) + 1;
  }
  return 0;
}

// The month of the month word: a quarter Q1 to Q4 gives its first month; otherwise 0.
int MonthNumber(std::string_view word) {
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] == 'Q' && word[i + 1] >= '1' && word[i + 1] <= '4') return 3 * (word[i + 1] - '0') - 2;
  }
  return word.size() == 3 ? MonthOfLetters(word) : 0;
}

// Reads a whole number; false when it does not fit a 32-bit signed integer.
bool ToInt(std::string_view digits, int& number) {
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }


// The key of a date in one of the forms most files use, "[BEF |AFT |ABT |BET ][d[d] ][Mmm ]yyyy" with single
// blanks (12 MAR 1850, ABT 1850, MAR 1850, BEF 3 JUN 1900), perhaps followed by a range or a double-dated
// year (1851 - 1861, BET 1850 AND 1860, 1700/01), worked out without the pattern engine; nothing for any other
// text. For these forms the pattern can only read the parts so, and the key is the same.
std::optional<TDateKey> UsualDateKey(std::string_view date) {
  int qualifier = 0;
  if (date.size() > 4 && date[3] == ' ') {
    const std::string_view word = date.substr(0, 3);
    if (word == "BEF") qualifier = 1;
    else if (word == "ABT") qualifier = 2;
    else if (word == "AFT") qualifier = 3;
    if (qualifier != 0 || word == "BET") date.remove_prefix(4);
  }
  int day = 0;
  if (date.size() > 2 && IsDigit(date[0]) && (date[1] == ' ' || (IsDigit(date[1]) && date[2] == ' '))) {
    const std::size_t digits = date[1] == ' ' ? 1 : 2;
    day = digits == 1 ? date[0] - '0' : (date[0] - '0') * 10 + (date[1] - '0');
    date.remove_prefix(digits + 1);
  }
  int month = 0;
  if (date.size() > 4 && date[3] == ' ' && IsAsciiLetter(date[0]) && IsAsciiLetter(date[1]) && IsAsciiLetter(date[2])) {
    const std::string_view word = date.substr(0, 3);
    if (word == "AND") return std::nullopt;  // never a month: the pattern fails on it
    month = MonthOfLetters(word);  // three letters: never a quarter
    date.remove_prefix(4);
  }
  if (date.size() < 4 || !IsDigit(date[0]) || !IsDigit(date[1]) || !IsDigit(date[2]) || !IsDigit(date[3])) {
    return std::nullopt;
  }
  int year = (date[0] - '0') * 1000 + (date[1] - '0') * 100 + (date[2] - '0') * 10 + (date[3] - '0');
  if (date.size() > 4) {
    // A range (1851 - 1861, 1851-1861, BET 1850 AND 1860) or a double-dated year (1700/01): blanks, the
    // separator, then printable text that ends in a digit.
    std::string_view rest = date.substr(4);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::size_t separator = 0;
    if (rest.starts_with("AND")) separator = 3;
    else if (rest.starts_with('-') || rest.starts_with('/')) separator = 1;
    if (separator == 0 || !IsDigit(rest.back()) ||
        std::any_of(rest.begin(), rest.end(), [](char c) { return c < ' ' || c > '~'; })) {
      return std::nullopt;
    }
    if (rest[0] == '/') {
      ++year;  // a double-dated year: 1700/01 is 1701
    } else {
      qualifier = 3;
    }
  }
  return TDateKey::Make(year, month, day, qualifier);
}

}  // namespace

int MonthOfWord(std::string_view word) { return word.size() == 3 ? MonthOfLetters(word) : 0; }

TDateKey TDateKey::Make(int year, int month, int day, int qualifier) {
  static constexpr char kQualifierChars[] = "=<?>";
  TDateKey key;
  if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99) {
    char text[48];
    const int size = std::snprintf(text, sizeof text, "%4d%02d%02d%c", year, month, day, kQualifierChars[qualifier]);
    return FromText(std::string_view(text, static_cast<std::size_t>(size)));
  }
  // The usual key of nine characters, without the formatter.
  char* t = key.text_;
  for (int i = 3, rest = year; i >= 0; --i, rest /= 10) t[i] = (rest == 0 && i < 3) ? ' ' : static_cast<char>('0' + rest % 10);
  t[4] = static_cast<char>('0' + month / 10);
  t[5] = static_cast<char>('0' + month % 10);
  t[6] = static_cast<char>('0' + day / 10);
  t[7] = static_cast<char>('0' + day % 10);
  t[8] = kQualifierChars[qualifier];
  key.size_ = 9;
  key.Numbered();
  return key;
}

TDateKey TDateKey::FromText(std::string_view text) {
  if (text.size() > kCapacity) throw std::length_error("a date key longer than " + std::to_string(kCapacity));
  TDateKey key;
  std::memcpy(key.text_, text.data(), text.size());
  key.size_ = static_cast<uint8_t>(text.size());
  key.Numbered();
  return key;
}

void TDateKey::Numbered() {
  number_ = -1;
  if (size_ != 9) return;
  int32_t number = 0;
  for (std::size_t i = 0; i < 4; ++i) {  // a blank orders before the digits
    if (text_[i] == ' ') {
      number = number * 11;
    } else if (text_[i] >= '0' && text_[i] <= '9') {
      number = number * 11 + (text_[i] - '0' + 1);
    } else {
      return;
    }
  }
  for (std::size_t i = 4; i < 8; ++i) {
    if (text_[i] < '0' || text_[i] > '9') return;
    number = number * 10 + (text_[i] - '0');
  }
  if (text_[8] < '<' || text_[8] > '?') return;  // < = > ? are consecutive characters
  number_ = number * 4 + (text_[8] - '<');
}

TDateKey TDateKey::OfDateByPattern(std::string_view date) {
  if (date.empty()) return NoDate();
  // The month group never takes AND, which is only ever the separator of a range (BET 1850 AND 1860).
  static const TRegex datePattern(
      R"(^(BEF|AFT|ABT|BET)?\s*(\d+)?\s*((?!AND)\w{3}|Q\d)?\s*(\d{4})(\s*(AND|-|/)\s*\w*.*?\s*\d+)?$)");
  const auto match = datePattern.Match(date);
  if (!match) return NoDate();

  int qualifier = QualifierCode(match->Group(1));
  int day = 0;
  // A day number too large for an integer cannot be a date: the text counts as unreadable.
  if (match->Matched(2) && !ToInt(match->Group(2), day)) return NoDate();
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
  return Make(year, month, day, qualifier);
}

TDateKey TDateKey::OfDate(std::string_view date) {
  if (auto key = UsualDateKey(date)) return *key;
  return OfDateByPattern(date);
}

TDateKey TDateKey::BeforeYear(int year) {
  // "BEF yyyy" with a year of four digits reads back as that year with the qualifier "before".
  if (year >= 1000 && year <= 9999) return Make(year, 0, 0, 1);
  return OfDate(AssumedDateText("BEF", year));
}

int TDateKey::Year() const {
  const std::string_view year = Text().substr(0, 4);
  std::size_t i = 0;
  while (i < year.size() && year[i] == ' ') ++i;
  if (i == year.size()) return 0;
  int value = 0;
  for (; i < year.size(); ++i) {
    if (year[i] < '0' || year[i] > '9') return 0;
    value = value * 10 + (year[i] - '0');
  }
  return value;
}

TDateKey TDateKey::AddYears(int years) const {
  if (Empty() || HasNoDate()) return *this;
  const std::string_view rest = size_ > 4 ? Text().substr(4) : std::string_view();
  const int year = Year() + years;
  char text[48];
  const int size = std::snprintf(text, sizeof text, "%4d%.*s", year, static_cast<int>(rest.size()), rest.data());
  return FromText(std::string_view(text, std::min<std::size_t>(static_cast<std::size_t>(size), sizeof text - 1)));
}

std::string AssumedDateText(std::string_view qualifier, int year) {
  std::string text(qualifier);
  text += ' ';
  if (year >= 0 && year <= 9999) {
    for (int divisor = 1000; divisor > 0; divisor /= 10) text += static_cast<char>('0' + year / divisor % 10);
    return text;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d", year);
  return text + buffer;
}

std::string GedDateToSortKey(std::string_view date) { return TDateKey::OfDate(date).String(); }

std::string GedDateToSortKeyByPattern(std::string_view date) { return TDateKey::OfDateByPattern(date).String(); }

}  // namespace yorvane
