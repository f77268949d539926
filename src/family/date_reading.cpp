// The full reading of a GEDCOM date text: a small tokenizer, the grammar of a date value over its tokens, and
// the placing of each date on its calendar.
#include "family/date_reading.h"

#include <array>
#include <cstddef>

#include "family/date_key.h"
#include "platform/ascii_case.h"

namespace yorvane {
namespace {

// The forms a date text can show, for the counts of dates by form. A text shows several at once; its form is
// the first it shows in this table, which lists the forms from the furthest from the usual date to the nearest.
enum class TDateForm : uint8_t {
  Empty,
  Phrase,
  Interpreted,
  CalendarEscape,
  CalendarKeyword,
  ExtensionCalendar,
  MonthOfAnotherCalendar,
  Period,
  BeforeChrist,
  DualYear,
  ShortYear,
  QualifierNotInCapitals,
  EstimatedOrCalculated,
  MonthNameInFull,
  Alternatives,
  QuestionMark,
  TempleCode,
  Count
};
struct TDateFormName {
  TDateForm Form;
  std::string_view Name;
};
constexpr std::array<TDateFormName, static_cast<std::size_t>(TDateForm::Count)> kDateForms{{
    {TDateForm::Empty, "empty"},
    {TDateForm::Phrase, "phrase"},
    {TDateForm::Interpreted, "interpreted (INT)"},
    {TDateForm::CalendarEscape, "calendar escape"},
    {TDateForm::CalendarKeyword, "calendar keyword"},
    {TDateForm::ExtensionCalendar, "extension calendar"},
    {TDateForm::MonthOfAnotherCalendar, "month of another calendar"},
    {TDateForm::Period, "period (FROM/TO)"},
    {TDateForm::BeforeChrist, "B.C."},
    {TDateForm::DualYear, "dual year"},
    {TDateForm::ShortYear, "year of 1 to 3 digits"},
    {TDateForm::QualifierNotInCapitals, "qualifier not in capitals"},
    {TDateForm::EstimatedOrCalculated, "estimated or calculated"},
    {TDateForm::MonthNameInFull, "month name in full"},
    {TDateForm::Alternatives, "alternatives (or)"},
    {TDateForm::QuestionMark, "question mark"},
    {TDateForm::TempleCode, "temple code"},
}};
constexpr std::string_view kUsualForm = "usual";
constexpr std::string_view kOtherForm = "other";

// The forms seen while reading one text.
class TFormsSeen {
 public:
  void Add(TDateForm form) { bits_ |= 1u << static_cast<unsigned>(form); }
  bool Has(TDateForm form) const { return (bits_ >> static_cast<unsigned>(form)) & 1u; }
  bool Any() const { return bits_ != 0; }

 private:
  uint32_t bits_ = 0;
};

enum class TCalendar : uint8_t { Gregorian, Julian, Hebrew, FrenchRepublican };

// ---- words ----

// Whether a word equals a keyword ignoring ASCII case and any dots in the word ("Abt." is ABT, "B.C." is BC).
bool IsWord(std::string_view word, std::string_view keyword) {
  std::size_t k = 0;
  for (const char c : word) {
    if (c == '.') continue;
    if (k == keyword.size() || UpperAscii(c) != keyword[k]) return false;
    ++k;
  }
  return k == keyword.size();
}

// Whether a word is written in capitals without dots, as the grammar writes its keywords.
bool IsInCapitals(std::string_view word) {
  for (const char c : word) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

// The codes of the qualifiers, as TDateKey::Make takes them.
constexpr int kExact = 0, kBefore = 1, kAbout = 2, kAfter = 3;

// The qualifiers before a single date, with their codes. The date key reads the first seven in capitals only.
struct TQualifierWord {
  std::string_view Word;
  int Code;
};
constexpr std::array<TQualifierWord, 9> kQualifierWords{{{"BEF", kBefore}, {"BEFORE", kBefore}, {"ABT", kAbout},
                                                         {"ABOUT", kAbout}, {"CIRCA", kAbout}, {"AFT", kAfter},
                                                         {"AFTER", kAfter}, {"CAL", kAbout}, {"EST", kAbout}}};
// The words that begin or join the parts of a date value.
constexpr std::string_view kBetween = "BET", kAnd = "AND", kFrom = "FROM", kTo = "TO", kInterpreted = "INT",
                           kOr = "OR";

// The English months in full (the three-letter names are the date key's, MonthOfWord).
constexpr std::array<std::string_view, 12> kMonthsInFull{"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                                         "MAY",     "JUNE",     "JULY",      "AUGUST",
                                                         "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// The months of the Hebrew and French Republican calendars, numbered from 1 in this order.
constexpr std::array<std::string_view, 13> kHebrewMonths{"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                                         "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr std::array<std::string_view, 13> kFrenchMonths{"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                                         "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};
struct TCalendarMonths {
  TCalendar Calendar;
  const std::array<std::string_view, 13>& Months;
};
constexpr std::array<TCalendarMonths, 2> kMonthsOfOtherCalendars{{{TCalendar::Hebrew, kHebrewMonths},
                                                                  {TCalendar::FrenchRepublican, kFrenchMonths}}};

// The calendars by their 7.0 keyword and their 5.5.1 escape name. ROMAN and UNKNOWN name no calendar that can
// be placed.
struct TCalendarName {
  std::string_view Keyword;
  std::string_view Escape;
  TCalendar Calendar;
};
constexpr std::array<TCalendarName, 4> kCalendars{{{"GREGORIAN", "GREGORIAN", TCalendar::Gregorian},
                                                   {"JULIAN", "JULIAN", TCalendar::Julian},
                                                   {"HEBREW", "HEBREW", TCalendar::Hebrew},
                                                   {"FRENCH_R", "FRENCH R", TCalendar::FrenchRepublican}}};
constexpr std::array<std::string_view, 3> kEpochs{"BC", "BCE"};

template <std::size_t N>
int IndexOfWord(const std::array<std::string_view, N>& words, std::string_view word) {
  for (std::size_t i = 0; i < N; ++i) {
    if (IsWord(word, words[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string_view WithoutTrailingDots(std::string_view word) {
  while (!word.empty() && word.back() == '.') word.remove_suffix(1);
  return word;
}

// The month of an English month word, three letters or in full, any case, a dot after it allowed; 0 for
// another word.
int EnglishMonth(std::string_view word, TFormsSeen& seen) {
  if (const int month = MonthOfWord(WithoutTrailingDots(word))) return month;
  const int month = IndexOfWord(kMonthsInFull, word);
  if (month) seen.Add(TDateForm::MonthNameInFull);
  return month;
}

int QualifierOfWord(std::string_view word) {
  for (const auto& qualifier : kQualifierWords) {
    if (IsWord(word, qualifier.Word)) return qualifier.Code;
  }
  return -1;
}

// Whether a word has a meaning in a date value: a trailing word of capitals that has none is a temple code.
bool IsDateWord(std::string_view word) {
  TFormsSeen ignored;
  if (QualifierOfWord(word) >= 0 || EnglishMonth(word, ignored) || IndexOfWord(kHebrewMonths, word) ||
      IndexOfWord(kFrenchMonths, word) || IndexOfWord(kEpochs, word)) {
    return true;
  }
  for (const std::string_view keyword : {kBetween, kAnd, kFrom, kTo, kInterpreted, kOr}) {
    if (IsWord(word, keyword)) return true;
  }
  for (const auto& calendar : kCalendars) {
    if (IsWord(word, calendar.Keyword)) return true;
  }
  return false;
}

// ---- tokens ----

enum class TTokenKind : uint8_t { Number, Word, Escape, Slash, Dash, Question, Phrase };
struct TToken {
  TTokenKind Kind = TTokenKind::Word;
  std::string_view Text;  // an escape's calendar name; a phrase with its parentheses
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// The blanks between the parts of a date, as the date key takes them (a vertical tab is none).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.'; }

// The tokens of a date text, at most kMaxTokens of them (no date value has more): numbers, words (letters,
// underscores and dots), 5.5.1 calendar escapes, the signs / - ?, and a phrase in parentheses that must end
// the text. Nothing when the text holds anything else. Each character is looked at once.
class TTokens {
 public:
  static constexpr std::size_t kMaxTokens = 24;

  bool Read(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
      while (i < n && IsBlank(text[i])) ++i;
      if (i == n) return true;
      if (size_ == kMaxTokens) return false;
      TToken& token = tokens_[size_++];
      token.Begin = i;
      const char c = text[i];
      if (IsDigit(c)) {
        token.Kind = TTokenKind::Number;
        while (i < n && IsDigit(text[i])) ++i;
      } else if (IsWordChar(c)) {
        token.Kind = TTokenKind::Word;
        while (i < n && IsWordChar(text[i])) ++i;
      } else if (c == '@') {
        // @#DNAME@: the name may hold a blank (@#DFRENCH R@).
        if (!text.substr(i).starts_with("@#D")) return false;
        const std::size_t close = text.find('@', i + 3);
        if (close == std::string_view::npos) return false;
        token.Kind = TTokenKind::Escape;
        token.Text = text.substr(i + 3, close - i - 3);
        i = close + 1;
        token.End = i;
        continue;
      } else if (c == '(') {
        std::size_t end = n;
        while (end > i && IsBlank(text[end - 1])) --end;
        if (text[end - 1] != ')' || end - 1 == i) return false;
        token.Kind = TTokenKind::Phrase;
        i = end;
      } else if (c == '/' || c == '-' || c == '?') {
        token.Kind = c == '/' ? TTokenKind::Slash : c == '-' ? TTokenKind::Dash : TTokenKind::Question;
        ++i;
      } else {
        return false;
      }
      token.End = i;
      token.Text = text.substr(token.Begin, i - token.Begin);
    }
  }

  std::size_t Size() const { return size_; }
  const TToken& operator[](std::size_t i) const { return tokens_[i]; }
  void DropLast() { --size_; }

 private:
  std::array<TToken, kMaxTokens> tokens_;
  std::size_t size_ = 0;
};

// ---- dates on their calendars ----

// One date placed: its first and last day, and the first as the reading gives it.
struct TPlacedDate {
  int64_t FirstDay = 0;
  int64_t LastDay = 0;
  TCivilDate First;
  TDatePrecision Precision = TDatePrecision::Year;
};

// The parts of one date as written: month 0 and day 0 when not given; a quarter gives its first month and
// spans three months.
struct TWrittenDate {
  TCalendar Calendar = TCalendar::Gregorian;
  int Year = 0;
  int Month = 0;
  int Months = 1;  // the months the month part spans: 3 for a quarter
  int Day = 0;
};

// The first day of a month, and its days, on a calendar; days 0 for a month that cannot be placed.
struct TMonthSpan {
  int64_t FirstDay = 0;
  int Days = 0;
};
TMonthSpan MonthOn(TCalendar calendar, int year, int month) {
  switch (calendar) {
    case TCalendar::Gregorian: {
      const int days = GregorianMonthDays(year, month);
      return {days ? DayOfGregorian(year, month, 1) : 0, days};
    }
    case TCalendar::Julian: {
      const int days = JulianMonthDays(year, month);
      return {days ? DayOfJulian(year, month, 1) : 0, days};
    }
    case TCalendar::Hebrew: {
      const auto first = DayOfHebrew(year, month, 1);
      return first ? TMonthSpan{*first, HebrewMonthDays(year, month)} : TMonthSpan{};
    }
    case TCalendar::FrenchRepublican: {
      const auto first = DayOfFrenchRepublican(year, month, 1);
      return first ? TMonthSpan{*first, FrenchRepublicanMonthDays(year, month)} : TMonthSpan{};
    }
  }
  return {};
}

// The last month of a year on a calendar (ELL and COMP are the 13th).
int LastMonthOf(TCalendar calendar) {
  return calendar == TCalendar::Hebrew || calendar == TCalendar::FrenchRepublican ? 13 : 12;
}

std::optional<TPlacedDate> Place(const TWrittenDate& date) {
  if (date.Year == 0) return std::nullopt;
  TPlacedDate placed;
  const int firstMonth = date.Month ? date.Month : 1;
  const int lastMonth = date.Month ? date.Month + date.Months - 1 : LastMonthOf(date.Calendar);
  const TMonthSpan first = MonthOn(date.Calendar, date.Year, firstMonth);
  const TMonthSpan last = MonthOn(date.Calendar, date.Year, lastMonth);
  if (first.Days == 0 || last.Days == 0 || date.Day > first.Days) return std::nullopt;
  if (date.Day > 0) {
    placed.FirstDay = placed.LastDay = first.FirstDay + date.Day - 1;
    placed.Precision = TDatePrecision::Day;
  } else {
    placed.FirstDay = first.FirstDay;
    placed.LastDay = last.FirstDay + last.Days - 1;
    placed.Precision = date.Month ? TDatePrecision::Month : TDatePrecision::Year;
  }
  placed.First = date.Calendar == TCalendar::Gregorian ? TCivilDate{date.Year, date.Month, date.Day}
                                                       : GregorianOfDay(placed.FirstDay);
  return placed;
}

// ---- the grammar ----

// A whole number of one to four digits (a year or a day), or -1.
int SmallNumber(const TToken& token) {
  if (token.Kind != TTokenKind::Number || token.Text.size() > 4) return -1;
  int value = 0;
  for (const char c : token.Text) value = value * 10 + (c - '0');
  return value;
}

// Reads a date value over the tokens, noting the forms it shows.
class TDateGrammar {
 public:
  TDateGrammar(const TTokens& tokens, TFormsSeen& seen) : tokens_(tokens), seen_(seen) {}

  std::optional<TDateReading> Value() {
    // A trailing question mark makes the date one about it; a trailing word of capitals with no meaning in a
    // date is the code of an LDS temple.
    std::size_t end = tokens_.Size();
    if (end > 1 && tokens_[end - 1].Kind == TTokenKind::Word && tokens_[end - 1].Text.size() >= 2 &&
        tokens_[end - 1].Text.size() <= 5 && IsInCapitals(tokens_[end - 1].Text) &&
        !IsDateWord(tokens_[end - 1].Text)) {
      seen_.Add(TDateForm::TempleCode);
      --end;
    }
    bool question = false;
    if (end > 1 && tokens_[end - 1].Kind == TTokenKind::Question) {
      seen_.Add(TDateForm::QuestionMark);
      question = true;
      --end;
    }
    end_ = end;

    auto reading = Qualified();
    if (!reading || at_ != end_) return std::nullopt;
    if (question && reading->Qualifier == kExact) reading->Qualifier = kAbout;
    return reading;
  }

 private:
  const TToken* Peek() const { return at_ < end_ ? &tokens_[at_] : nullptr; }
  bool PeekWord(std::string_view keyword) const {
    const TToken* token = Peek();
    return token && token->Kind == TTokenKind::Word && IsWord(token->Text, keyword);
  }
  bool PeekKind(TTokenKind kind) const { return Peek() && Peek()->Kind == kind; }
  // Takes a keyword that begins the value, noting one not written in capitals.
  bool TakeKeyword(std::string_view keyword) {
    if (!PeekWord(keyword)) return false;
    if (!IsInCapitals(Peek()->Text)) seen_.Add(TDateForm::QualifierNotInCapitals);
    ++at_;
    return true;
  }

  static TDateReading ReadingOf(const TPlacedDate& date, int qualifier, bool range) {
    TDateReading reading;
    reading.FirstDay = date.FirstDay;
    reading.LastDay = date.LastDay;
    reading.First = date.First;
    reading.Last = GregorianOfDay(date.LastDay);
    reading.Precision = date.Precision;
    reading.Qualifier = qualifier;
    reading.Range = range;
    return reading;
  }

  std::optional<TDateReading> Qualified() {
    if (PeekKind(TTokenKind::Phrase)) {
      seen_.Add(TDateForm::Phrase);
      return std::nullopt;
    }
    if (TakeKeyword(kInterpreted)) {
      seen_.Add(TDateForm::Interpreted);
      auto date = Date();
      if (!date) return std::nullopt;
      if (PeekKind(TTokenKind::Phrase)) ++at_;
      return ReadingOf(*date, kExact, false);
    }
    if (TakeKeyword(kBetween)) {
      auto date = Date();
      if (!date) return std::nullopt;
      // BET without its AND part is read as what it says, no earlier than the date; the date key also takes a
      // dash for AND.
      bool range = TakeKeyword(kAnd);
      if (!range && PeekKind(TTokenKind::Dash)) {
        ++at_;
        range = true;
      }
      if (range && !EndDate()) return std::nullopt;
      return ReadingOf(*date, kAfter, range);
    }
    if (TakeKeyword(kFrom)) {
      seen_.Add(TDateForm::Period);
      auto date = Date();
      if (!date) return std::nullopt;
      if (TakeKeyword(kTo) && !EndDate()) return std::nullopt;
      return ReadingOf(*date, kAfter, true);
    }
    if (TakeKeyword(kTo)) {
      seen_.Add(TDateForm::Period);
      auto date = Date();
      if (!date) return std::nullopt;
      return ReadingOf(*date, kBefore, false);
    }
    int qualifier = kExact;
    if (const TToken* token = Peek(); token && token->Kind == TTokenKind::Word && QualifierOfWord(token->Text) >= 0) {
      qualifier = QualifierOfWord(token->Text);
      if (!IsInCapitals(token->Text)) seen_.Add(TDateForm::QualifierNotInCapitals);
      if (IsWord(token->Text, "EST") || IsWord(token->Text, "CAL")) seen_.Add(TDateForm::EstimatedOrCalculated);
      ++at_;
    }
    auto date = Date();
    if (!date) return std::nullopt;
    // A range written with a dash (1850-1860), as the date key reads it, or with a slash between years that
    // are no dual year (1056/1060, a span as sources write it), and alternatives (1850 or 1851).
    if (PeekKind(TTokenKind::Dash)) {
      ++at_;
      if (!EndDate()) return std::nullopt;
      return ReadingOf(*date, kAfter, true);
    }
    if (PeekKind(TTokenKind::Slash)) {
      ++at_;
      const TDateResult end = AnyDate();
      if (!end.Valid || (end.Placed && end.Placed->FirstDay < date->FirstDay)) return std::nullopt;
      return ReadingOf(*date, kAfter, true);
    }
    if (PeekWord(kOr)) {
      seen_.Add(TDateForm::Alternatives);
      ++at_;
      if (!EndDate()) return std::nullopt;
      return ReadingOf(*date, qualifier == kExact ? kAbout : qualifier, false);
    }
    return ReadingOf(*date, qualifier, false);
  }

  // A date as the grammar has it, placed on its calendar when that can be.
  struct TDateResult {
    bool Valid = false;
    std::optional<TPlacedDate> Placed;
  };

  // The date a value begins with, which orders it: it must be placed.
  std::optional<TPlacedDate> Date() { return AnyDate().Placed; }
  // The date that ends a range or is an alternative: its calendar may be one that cannot be placed.
  bool EndDate() { return AnyDate().Valid; }

  // [calendar] [[day] month] year [epoch], or a year with its dual year.
  TDateResult AnyDate() {
    TWrittenDate date;
    bool calendarGiven = false;
    if (const TToken* token = Peek(); token && token->Kind == TTokenKind::Escape) {
      seen_.Add(TDateForm::CalendarEscape);
      ++at_;
      const auto* calendar = CalendarOf(token->Text, &TCalendarName::Escape);
      if (!calendar) return UnplacedDate();
      date.Calendar = *calendar;
      calendarGiven = true;
    } else if (token && token->Kind == TTokenKind::Word) {
      if (token->Text.starts_with('_')) {
        seen_.Add(TDateForm::ExtensionCalendar);
        ++at_;
        return UnplacedDate();
      }
      if (const auto* calendar = CalendarOf(token->Text, &TCalendarName::Keyword)) {
        seen_.Add(TDateForm::CalendarKeyword);
        date.Calendar = *calendar;
        calendarGiven = true;
        ++at_;
      }
    }

    // The day, when a number is followed by a word other than one that follows a year.
    if (PeekKind(TTokenKind::Number) && at_ + 1 < end_ && tokens_[at_ + 1].Kind == TTokenKind::Word &&
        !FollowsYear(tokens_[at_ + 1].Text)) {
      date.Day = SmallNumber(tokens_[at_]);
      if (date.Day < 1) return {};
      ++at_;
    }
    if (PeekKind(TTokenKind::Word)) {
      if (!Month(date, calendarGiven)) return {};
    } else if (date.Day > 0) {
      return {};
    }
    if (!PeekKind(TTokenKind::Number)) return {};
    const TToken& yearToken = *Peek();
    date.Year = SmallNumber(yearToken);
    if (date.Year < 1) return {};
    if (yearToken.Text.size() < 4) seen_.Add(TDateForm::ShortYear);
    ++at_;

    const bool solar = date.Calendar == TCalendar::Gregorian || date.Calendar == TCalendar::Julian;
    if (PeekKind(TTokenKind::Slash)) {
      seen_.Add(TDateForm::DualYear);
      if (IsDualYear(date)) {
        ++date.Year;
        at_ += 2;
      }
    } else if (const TToken* token = Peek();
               token && token->Kind == TTokenKind::Word && IndexOfWord(kEpochs, token->Text)) {
      seen_.Add(TDateForm::BeforeChrist);
      if (!solar) return {};
      date.Year = -date.Year;
      ++at_;
    }
    const auto placed = Place(date);
    return {placed.has_value(), placed};
  }

  // The rest of a date on a calendar that cannot be placed (ROMAN, UNKNOWN, an extension calendar), read by the
  // grammar alone: [[day] month] year [epoch], the month and the epoch any words.
  TDateResult UnplacedDate() {
    if (PeekKind(TTokenKind::Number) && at_ + 1 < end_ && tokens_[at_ + 1].Kind == TTokenKind::Word &&
        !FollowsYear(tokens_[at_ + 1].Text)) {
      ++at_;
    }
    if (PeekKind(TTokenKind::Word)) ++at_;
    if (!PeekKind(TTokenKind::Number)) return {};
    ++at_;
    if (const TToken* token = Peek();
        token && token->Kind == TTokenKind::Word && (IndexOfWord(kEpochs, token->Text) || token->Text.starts_with('_'))) {
      ++at_;
    }
    return {true, std::nullopt};
  }

  // Whether the slash at the reading place and the number after it make the year a dual year (1743/44, 1743/4,
  // 1506/1507, 1699/00): the later year, its last digits written.
  bool IsDualYear(const TWrittenDate& date) const {
    if (date.Calendar != TCalendar::Gregorian && date.Calendar != TCalendar::Julian) return false;
    if (at_ + 1 >= end_ || tokens_[at_ + 1].Kind != TTokenKind::Number) return false;
    const TToken& digits = tokens_[at_ + 1];
    const int later = SmallNumber(digits);
    int modulus = 1;
    for (std::size_t i = 0; i < digits.Text.size(); ++i) modulus *= 10;
    return later >= 0 && (date.Year + 1) % modulus == later;
  }

  // The month word (or quarter) of a date; a month of the Hebrew or French Republican calendar written without
  // its calendar places the date on that calendar, the only one that has the month.
  bool Month(TWrittenDate& date, bool calendarGiven) {
    const TToken& token = *Peek();
    ++at_;
    if (token.Text.starts_with('_')) {
      seen_.Add(TDateForm::ExtensionCalendar);
      return false;
    }
    // A quarter: Q and its digit written together (Q2), the first month of the quarter and the three months.
    if (IsWord(token.Text, "Q") && PeekKind(TTokenKind::Number) && Peek()->Begin == token.End &&
        Peek()->Text.size() == 1) {
      const int quarter = Peek()->Text[0] - '0';
      if (quarter < 1 || quarter > 4 || (date.Calendar != TCalendar::Gregorian && date.Calendar != TCalendar::Julian)) {
        return false;
      }
      date.Month = 3 * quarter - 2;
      date.Months = 3;
      ++at_;
      return true;
    }
    if (!calendarGiven || date.Calendar == TCalendar::Gregorian || date.Calendar == TCalendar::Julian) {
      date.Month = EnglishMonth(token.Text, seen_);
      if (date.Month) return true;
    }
    for (const auto& calendar : kMonthsOfOtherCalendars) {
      if (calendarGiven && date.Calendar != calendar.Calendar) continue;
      date.Month = IndexOfWord(calendar.Months, token.Text);
      if (date.Month) {
        if (!calendarGiven) seen_.Add(TDateForm::MonthOfAnotherCalendar);
        date.Calendar = calendar.Calendar;
        return true;
      }
    }
    return false;
  }

  // The words that can follow a year: its epoch, and the words that join it to a second date.
  static bool FollowsYear(std::string_view word) {
    return IndexOfWord(kEpochs, word) || IsWord(word, kAnd) || IsWord(word, kTo) || IsWord(word, kOr);
  }

  static const TCalendar* CalendarOf(std::string_view name, std::string_view TCalendarName::*field) {
    for (const auto& calendar : kCalendars) {
      if (IsWord(name, calendar.*field)) return &calendar.Calendar;
    }
    return nullptr;
  }

  const TTokens& tokens_;
  TFormsSeen& seen_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
};

std::optional<TDateReading> Read(std::string_view text, TFormsSeen& seen) {
  TTokens tokens;
  if (!tokens.Read(text)) return std::nullopt;
  if (tokens.Size() == 0) {
    seen.Add(TDateForm::Empty);
    return std::nullopt;
  }
  return TDateGrammar(tokens, seen).Value();
}

}  // namespace

std::optional<TDateReading> ReadEveryDateForm(std::string_view text) {
  TFormsSeen seen;
  return Read(text, seen);
}

std::string_view DateFormOf(std::string_view text) {
  TFormsSeen seen;
  const bool read = Read(text, seen).has_value();
  for (const auto& form : kDateForms) {
    if (seen.Has(form.Form)) return form.Name;
  }
  return read ? kUsualForm : kOtherForm;
}

}  // namespace yorvane
