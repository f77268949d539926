// The sort key of a GEDCOM date: the date pattern, and a shortcut for the usual forms that gives the same keys.
#include "family/date_key.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/ascii_case.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

// The qualifier characters of a key by their codes: exact, before, about, after.
constexpr std::string_view kQualifierChars = "=<?>";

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


bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsWordChar(char c) { return IsDigit(c) || IsAsciiLetter(c) || c == '_'; }

// The date pattern read by hand in one pass, for any text: the groups the pattern would take, first in the
// order the pattern tries them. The blanks between the parts always run as far as they go (every part after
// them begins with something else), so the only choices are whether the qualifier word is taken, how many
// digits the day takes, and which form the month word has: a number of tries that grows with the length of
// the day's digits, each answered at once from what the constructor worked out over the whole text.
class TDateReader {
 public:
  explicit TDateReader(std::string_view text) : text_(text), n_(text.size()) {
    // The pattern ends at the end of the text or before a line feed that ends it.
    ends_[0] = MiddleEnd(n_);
    if (n_ > 0 && text_[n_ - 1] == '\n') ends_[1] = MiddleEnd(n_ - 1);
  }

  TDateKey Key() const {
    static constexpr std::string_view kQualifierWords[] = {"BEF", "AFT", "ABT", "BET"};
    for (const std::string_view word : kQualifierWords) {
      if (text_.starts_with(word)) {
        if (auto key = KeyFrom(word.size(), word)) return *key;
      }
    }
    if (auto key = KeyFrom(0, {})) return *key;
    return TDateKey::NoDate();
  }

 private:
  // Where a range part ending at `end` must have its last line feed before: the range part after its
  // separator is blanks, text without a line feed, blanks and digits, so with the digits at its end and the
  // blanks before them taken off, what is left must hold no line feed once its leading blanks are taken off
  // too. `valid` is false when the text does not end in a digit there.
  struct TEnd {
    bool Valid = false;
    std::size_t End = 0;     // the end the pattern takes
    std::size_t Middle = 0;  // the end of the part that must hold no line feed
    std::size_t AfterLastLineFeed = 0;  // the place after the last line feed before Middle, or 0
  };
  TEnd MiddleEnd(std::size_t end) const {
    TEnd result;
    if (end == 0 || !IsDigit(text_[end - 1])) return result;
    std::size_t middle = end;
    while (middle > 0 && IsDigit(text_[middle - 1])) --middle;
    while (middle > 0 && IsBlank(text_[middle - 1])) --middle;
    result.Valid = true;
    result.End = end;
    result.Middle = middle;
    if (const void* lineFeed = middle > 0 ? memrchr(text_.data(), '\n', middle) : nullptr) {
      result.AfterLastLineFeed = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text_.data()) + 1;
    }
    return result;
  }

  // The first place from pos that is not a blank. The tries ask about a few places only, and those in one run
  // of blanks share its end, which is kept: no run is walked twice.
  std::size_t SkipBlanks(std::size_t pos) const {
    pos = std::min(pos, n_);
    if (pos >= runStart_ && pos <= runEnd_) return runEnd_;
    std::size_t end = pos;
    while (end < n_ && IsBlank(text_[end])) ++end;
    runStart_ = pos;
    runEnd_ = end;
    return end;
  }

  // Whether the rest of a range part, from just after its separator, matches: blanks, a word, any text
  // without a line feed, blanks and at least one digit, then the end.
  bool RangeRestMatches(std::size_t from) const {
    for (const TEnd& end : ends_) {
      if (!end.Valid || from >= end.End) continue;
      const std::size_t start = std::min(SkipBlanks(from), end.End);
      if (start >= end.Middle || end.AfterLastLineFeed <= start) return true;
    }
    return false;
  }

  struct TTail {
    bool Range = false;
    bool Slash = false;
  };
  // The year at pos and what follows it to the end, or nothing when they do not match.
  std::optional<TTail> TailAt(std::size_t pos) const {
    if (pos + 4 > n_) return std::nullopt;
    for (std::size_t i = pos; i < pos + 4; ++i) {
      if (!IsDigit(text_[i])) return std::nullopt;
    }
    const std::size_t after = pos + 4;
    const std::size_t sep = SkipBlanks(after);
    std::size_t rest = 0;
    if (text_.substr(sep).starts_with("AND")) rest = sep + 3;
    else if (sep < n_ && (text_[sep] == '-' || text_[sep] == '/')) rest = sep + 1;
    if (rest != 0 && RangeRestMatches(rest)) return TTail{true, text_[sep] == '/'};
    if (after == n_ || (after + 1 == n_ && text_[after] == '\n')) return TTail{};
    return std::nullopt;
  }

  // The key when the qualifier word ends at `pos`; nothing when the rest does not match.
  std::optional<TDateKey> KeyFrom(std::size_t pos, std::string_view qualifierWord) const {
    const std::size_t dayStart = SkipBlanks(pos);
    std::size_t dayDigits = 0;
    while (dayStart + dayDigits < n_ && IsDigit(text_[dayStart + dayDigits])) ++dayDigits;
    // The day takes as many digits as it can first, then fewer, and at last none.
    for (std::size_t digits = dayDigits + 1; digits-- > 0;) {
      const std::size_t monthStart = digits == 0 ? dayStart : SkipBlanks(dayStart + digits);
      const std::string_view day = text_.substr(dayStart, digits);
      // A month word of three word characters other than AND, then a quarter, then none.
      if (monthStart + 3 <= n_ && IsWordChar(text_[monthStart]) && IsWordChar(text_[monthStart + 1]) &&
          IsWordChar(text_[monthStart + 2]) && text_.substr(monthStart, 3) != "AND") {
        if (auto tail = TailAt(SkipBlanks(monthStart + 3))) {
          return MakeKey(qualifierWord, day, text_.substr(monthStart, 3), *tail, SkipBlanks(monthStart + 3));
        }
      }
      if (monthStart + 2 <= n_ && text_[monthStart] == 'Q' && IsDigit(text_[monthStart + 1])) {
        if (auto tail = TailAt(SkipBlanks(monthStart + 2))) {
          return MakeKey(qualifierWord, day, text_.substr(monthStart, 2), *tail, SkipBlanks(monthStart + 2));
        }
      }
      if (auto tail = TailAt(monthStart)) return MakeKey(qualifierWord, day, {}, *tail, monthStart);
    }
    return std::nullopt;
  }

  TDateKey MakeKey(std::string_view qualifierWord, std::string_view dayDigits, std::string_view monthWord,
                      TTail tail, std::size_t yearStart) const {
    int qualifier = QualifierCode(qualifierWord);
    int day = 0;
    // A day number too large for an integer cannot be a date: the text counts as unreadable.
    if (!dayDigits.empty() && !ToInt(dayDigits, day)) return TDateKey::NoDate();
    const int month = MonthNumber(monthWord);
    int year = 0;
    ToInt(text_.substr(yearStart, 4), year);
    if (tail.Range) {
      if (tail.Slash) {
        ++year;  // a double-dated year: 1700/01 is 1701
      } else {
        qualifier = 3;
      }
    }
    return TDateKey::Make(year, month, day, qualifier);
  }

  std::string_view text_;
  std::size_t n_;
  TEnd ends_[2];  // the end of the text, and the place before a final line feed
  // The last run of blanks walked: from runStart_ its end is runEnd_ (empty at first).
  mutable std::size_t runStart_ = 1;
  mutable std::size_t runEnd_ = 0;
};

// The range pattern of occupation and residence dates, read by hand in one pass (see the header). The first
// part is the shortest start of the text (after BET or FROM and a blank, when the text begins so and a match
// follows) at whose end a range part matches, or the whole text; the tries move its end one character at a
// time, and all the ends within one run of blanks lead to the same separator, so each run is read once.
std::optional<TDateRangeParts> DateRangePartsFrom(std::string_view text, std::size_t start) {
  const std::size_t n = text.size();
  const bool finalLineFeed = n > 0 && text[n - 1] == '\n';
  // The last line feed before the final one: no part may hold it.
  std::size_t lastInnerLineFeed = std::string_view::npos;
  if (n > 1) {
    if (const void* lineFeed = memrchr(text.data(), '\n', n - 1)) {
      lastInnerLineFeed = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text.data());
    }
  }
  const auto skipBlanks = [&](std::size_t pos) {
    while (pos < n && IsBlank(text[pos])) ++pos;
    return pos;
  };
  // The range part at end: blanks, a separator, blanks, then a non-blank and at least one more character up to
  // the end (or the final line feed), with no line feed between. Gives where its second part starts.
  const auto rangeAt = [&](std::size_t end) -> std::optional<std::size_t> {
    const std::size_t sep = skipBlanks(end);
    std::size_t after = 0;
    if (sep < n && text[sep] == '-') after = sep + 1;
    else if (text.substr(sep).starts_with("AND")) after = sep + 3;
    else if (text.substr(sep).starts_with("TO")) after = sep + 2;
    else return std::nullopt;
    const std::size_t to = skipBlanks(after);
    const std::size_t last = finalLineFeed ? n - 1 : n;
    if (to + 2 > last) return std::nullopt;
    if (lastInnerLineFeed != std::string_view::npos && lastInnerLineFeed >= to) return std::nullopt;
    return to;
  };
  if (start >= n || text[start] == '\n') return std::nullopt;
  std::size_t triedSeparator = std::string_view::npos;  // the separator place of the last failed try
  for (std::size_t end = start + 1; end <= n; ++end) {
    // The range part, tried first.
    if (triedSeparator == std::string_view::npos || end > triedSeparator) {
      if (const auto to = rangeAt(end)) {
        const std::size_t last = finalLineFeed ? n - 1 : n;
        return TDateRangeParts{text.substr(start, end - start), text.substr(*to, last - *to)};
      }
      triedSeparator = skipBlanks(end);
    }
    // Without it, the first part must reach the end.
    if (end == n || (end == n - 1 && finalLineFeed)) return TDateRangeParts{text.substr(start, end - start), {}};
    if (text[end] == '\n') return std::nullopt;  // the first part cannot take a line feed
  }
  return std::nullopt;
}

// The key of a date in one of the forms most files use, "[BEF |AFT |ABT |BET ][d[d] ][Mmm ]yyyy" with single
// blanks (12 MAR 1850, ABT 1850, MAR 1850, BEF 3 JUN 1900), perhaps followed by a range or a double-dated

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
  TDateKey key;
  if (year < 0 && year >= -9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99) {
    // A year before Christ: a minus and four digits.
    char text[16];
    std::snprintf(text, sizeof text, "-%04d%02d%02d%c", -year, month, day, kQualifierChars[qualifier]);
    return FromText(std::string_view(text, 10));
  }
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
  // The keys of years before Christ number below every other: the earlier year first, then month, day and
  // qualifier as in any year.
  if (size_ == 10 && text_[0] == '-') {
    int32_t year = 0, monthDay = 0;
    for (std::size_t i = 1; i < 5; ++i) {
      if (text_[i] < '0' || text_[i] > '9') return;
      year = year * 10 + (text_[i] - '0');
    }
    for (std::size_t i = 5; i < 9; ++i) {
      if (text_[i] < '0' || text_[i] > '9') return;
      monthDay = monthDay * 10 + (text_[i] - '0');
    }
    if (year == 0 || text_[9] < '<' || text_[9] > '?') return;
    number_ = ((9999 - year) * 10000 + monthDay) * 4 + (text_[9] - '<');
    return;
  }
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
  number_ = kNumbersBeforeChrist + number * 4 + (text_[8] - '<');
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

TDateKey TDateKey::OfDateByReader(std::string_view date) {
  if (date.empty()) return NoDate();
  return TDateReader(date).Key();
}

TDateKey TDateKey::OfDate(std::string_view date) {
  if (auto key = UsualDateKey(date)) return *key;
  return OfDateByReader(date);
}

namespace {

// The key of "BEF yyyy" or "AFT yyyy" (qualifier 1 or 3): with a year of four digits it reads back as that year
// with its qualifier; a year before Christ is made as such, since no date text of the usual forms holds one.
TDateKey AssumedYearKey(int year, int qualifier) {
  if ((year >= 1000 && year <= 9999) || (year < 0 && year >= -9999)) return TDateKey::Make(year, 0, 0, qualifier);
  return TDateKey::OfDate(AssumedDateText(qualifier == 1 ? "BEF" : "AFT", year));
}

}  // namespace

TDateKey TDateKey::BeforeYear(int year) { return AssumedYearKey(year, 1); }
TDateKey TDateKey::AfterYear(int year) { return AssumedYearKey(year, 3); }

int TDateKey::Year() const {
  if (size_ == 10 && text_[0] == '-') {
    int year = 0;
    for (std::size_t i = 1; i < 5; ++i) year = year * 10 + (text_[i] - '0');
    return -year;
  }
  const auto digit = [](char c) { return static_cast<unsigned>(c - '0') <= 9; };
  if (size_ >= 4 && digit(text_[0]) && digit(text_[1]) && digit(text_[2]) && digit(text_[3])) {
    return (text_[0] - '0') * 1000 + (text_[1] - '0') * 100 + (text_[2] - '0') * 10 + (text_[3] - '0');
  }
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
  if (Year() < 0 || (SortNumber() >= 0 && Year() + years < 1)) {
    // Across the start of the era, which has no year 0: counted on the years of astronomers (1 B.C. is 0).
    const int from = Year() < 0 ? Year() + 1 : Year();
    const int to = from + years;
    const std::size_t qualifier = kQualifierChars.find(Text().back());
    return Make(to <= 0 ? to - 1 : to, Month(), Day(), qualifier == std::string_view::npos ? 0 : static_cast<int>(qualifier));
  }
  // The five characters after the year (month, day and qualifier of a usual key), never more.
  const std::string_view rest = size_ > 4 ? Text().substr(4, 5) : std::string_view();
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

std::optional<TDateRangeParts> ReadDateRangeParts(std::string_view date) {
  for (const std::string_view word : {std::string_view("BET"), std::string_view("FROM")}) {
    if (date.size() > word.size() && date.starts_with(word) && IsBlank(date[word.size()])) {
      if (auto parts = DateRangePartsFrom(date, word.size() + 1)) return parts;
    }
  }
  return DateRangePartsFrom(date, 0);
}

std::string GedDateToSortKey(std::string_view date) { return TDateKey::OfDate(date).String(); }

std::string GedDateToSortKeyByPattern(std::string_view date) { return TDateKey::OfDateByPattern(date).String(); }

std::string GedDateToSortKeyByReader(std::string_view date) { return TDateKey::OfDateByReader(date).String(); }

}  // namespace yorvane
