// The sort key of a GEDCOM date: a short fixed-form text by which dated entries are ordered, and the one
// type that makes, reads and compares such keys.
//
// A key is the year in four places (padded with blanks on the left), the month and the day in two digits
// each (00 when not given; a day of three digits makes the key longer) and one qualifier character: "="
// exact, "<" before, "?" about, ">" after or a range. A date that cannot be read has the key "00000000?".
// Keys order by their characters (plain byte order). A year before Christ, which only the full reading of
// dates gives, is a minus and four digits ("-06600000?" for about 660 B.C.); such keys order before all others.
#pragma once

#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace yorvane {

class TDateKey {
 public:
  // The empty key: no key at all (an entry of general history has no link date; a person without a birth
  // has no birth key).
  TDateKey() = default;

  // The key of a date text as written in a file ("12 MAR 1850" gives 18500312=).
  static TDateKey OfDate(std::string_view date);
  // The key of a date text, read by the date pattern alone. OfDate gives the same key as this for every text,
  // without the pattern.
  static TDateKey OfDateByPattern(std::string_view date);
  // The same key read by hand in time that grows with the length of the text alone, however the text is
  // made; the pattern can take minutes on a long text of blanks, or give up. OfDate uses this one for the
  // forms that are not the usual ones.
  static TDateKey OfDateByReader(std::string_view date);
  // A key given as its text ("0000", the link date of the subject's own line).
  static TDateKey FromText(std::string_view text);
  // The key of a text that cannot be read: "00000000?".
  static TDateKey NoDate() { return FromText("00000000?"); }
  // The key of an assumed date, "BEF yyyy" (an assumed death or marriage) or "AFT yyyy" (an assumed
  // marriage). A year before Christ, negative, gives its key too.
  static TDateKey BeforeYear(int year);
  static TDateKey AfterYear(int year);

  std::string_view Text() const { return {text_, size_}; }
  std::string String() const { return std::string(Text()); }
  bool Empty() const { return size_ == 0; }
  // Whether the key stands for no date: it begins with 000000.
  bool HasNoDate() const { return size_ >= 6 && std::memcmp(text_, "000000", 6) == 0; }
  // The year: the number in the first four characters (blanks before it allowed); 0 when they hold none. A
  // year before Christ is negative (1 B.C. is -1: there is no year 0).
  int Year() const;
  // The month and the day: the two digits after the year and the two after those; 0 when not given (or not
  // digits). A day of three digits gives its first two.
  int Month() const { return TwoDigitsAt(YearWidth()); }
  int Day() const { return TwoDigitsAt(YearWidth() + 2); }
  // The key with years added to its year, followed by the five characters after the year. An empty key stays empty,
  // and so does a key without a date (adding years would invent one).
  TDateKey AddYears(int years) const;
  // A number that orders as the key does, for a key of the usual nine characters ("18500312=": a year of
  // four digits or blanks, month and day in two digits, one of < = > ?); -1 for a key of another form.
  int32_t SortNumber() const { return number_; }

  friend bool operator==(const TDateKey& a, const TDateKey& b) { return a.Text() == b.Text(); }
  friend std::strong_ordering operator<=>(const TDateKey& a, const TDateKey& b) {
    if (a.number_ >= 0 && b.number_ >= 0) return a.number_ <=> b.number_;
    return a.Text() <=> b.Text();
  }

  // Year, month, day and a qualifier code (0 exact, 1 before, 2 about, 3 after) written as a key.
  static TDateKey Make(int year, int month, int day, int qualifier);

  // The longest key a date can give: a five-digit year (9999/00 gives 10000), a day of ten digits.
  static constexpr std::size_t kCapacity = 19;

 private:
  void Numbered();  // works out number_ from the text
  // The characters of the year: four, or five for a year before Christ (its minus and four digits).
  std::size_t YearWidth() const { return size_ == 10 && text_[0] == '-' ? 5 : 4; }
  int TwoDigitsAt(std::size_t at) const {
    if (size_ < at + 2) return 0;
    const unsigned a = static_cast<unsigned char>(text_[at]) - '0', b = static_cast<unsigned char>(text_[at + 1]) - '0';
    return a <= 9 && b <= 9 ? static_cast<int>(a * 10 + b) : 0;
  }

  // The numbers of the keys of years before Christ lie below this one.
  static constexpr int32_t kNumbersBeforeChrist = 10000 * 10000 * 4;

  int32_t number_ = -1;
  uint8_t size_ = 0;
  char text_[kCapacity] = {};
};

// The key of a date text as a string (TDateKey::OfDate).
std::string GedDateToSortKey(std::string_view date);
// The same, read by the date pattern alone (TDateKey::OfDateByPattern), and by hand (OfDateByReader).
std::string GedDateToSortKeyByPattern(std::string_view date);
std::string GedDateToSortKeyByReader(std::string_view date);

// The year so many years after a year, across the start of the era, which has no year 0 (10 years after
// 5 B.C., -5, is A.D. 6).
inline int YearsLater(int year, int years) {
  const int later = year + years;
  return year < 0 && later >= 0 ? later + 1 : later;
}

// The date text of an assumption: "BEF 1872", "AFT 1865". The year is written in four digits, so that the
// text reads back as a date also for a year below 1000.
std::string AssumedDateText(std::string_view qualifier, int year);

// The two parts of the date of an occupation or residence, as the range pattern
// "^(BET\s|FROM\s)?(.+?)(\s*(-|AND|TO)\s*(\S.+))?$" takes them (groups 2 and 5; the second is empty when
// there is no range part), read by hand in time that grows with the length of the text alone; the pattern
// took minutes on a date with a long run of blanks. Nothing when the pattern does not match.
struct TDateRangeParts {
  std::string_view From;
  std::string_view To;
};
std::optional<TDateRangeParts> ReadDateRangeParts(std::string_view date);

// The three-letter month word ignoring ASCII case (JAN 1 ... DEC 12); 0 for any other word.
int MonthOfWord(std::string_view word);

}  // namespace yorvane
