// The GEDCOM loader: a small subset of GEDCOM read line by line into TPFData records.
#include "family/ged_loader.h"

#include "family/date_key.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "family/gedfile.h"
#include "platform/large_pages.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

// A tag of up to four characters as a number, so that a line's tag is told by whole-number comparisons;
// every longer tag (none of which is read) gives 0, as the empty tag does.
constexpr uint32_t TagCode(std::string_view tag) {
  if (tag.size() > 4) return 0;
  uint32_t code = 0;
  for (std::size_t i = 0; i < tag.size(); ++i) code |= uint32_t{static_cast<unsigned char>(tag[i])} << (8 * i);
  return code;
}

constexpr uint32_t operator""_tag(const char* tag, std::size_t length) { return TagCode({tag, length}); }

bool IsEventTag(uint32_t tag) {
  switch (tag) {
    case "BIRT"_tag: case "CHR"_tag: case "DEAT"_tag: case "BURI"_tag: case "MARR"_tag: case "DIVO"_tag:
      return true;
    default:
      return false;
  }
}

// The texts of one occupation or residence as its lines give them. They are kept from entry to entry, so
// that they keep their room: reading an entry allocates only for what the entry keeps.
struct TEntryTexts {
  std::string Occupation, Organisation, Place, Dwelling, Road, Locality, Town, County, Country, From, To, Date;

  void Clear() {
    for (std::string* text : {&Occupation, &Organisation, &Place, &Dwelling, &Road, &Locality, &Town, &County,
                              &Country, &From, &To, &Date}) {
      text->clear();
    }
  }
};

// The parts that are not empty joined by ", ", as AppendPart joins them, in one allocation.
std::string JoinedParts(std::initializer_list<const std::string*> parts) {
  std::size_t size = 0;
  for (const std::string* part : parts) size += part->empty() ? 0 : part->size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string* part : parts) AppendPart(text, *part);
  return text;
}

// The record being read. Its entries and links gather in vectors that are reused from record to record and
// are handed to the record, at their exact size, when it ends: fewer allocations, no spare capacity.
class TRecordBuilder {
 public:
  explicit TRecordBuilder(TRecordList& records) : records_(records) {}

  // Ends the current record, if any, and begins one under the id.
  void Begin(std::string_view id) {
    Finish();
    record_ = &records_.Append(std::string(id));
  }
  // Ends the current record; until the next Begin there is none.
  void Finish() {
    if (!record_) return;
    record_->Entries.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
    record_->FamsChil.assign(std::make_move_iterator(links_.begin()), std::make_move_iterator(links_.end()));
    entries_.clear();
    links_.clear();
    record_ = nullptr;
  }
  bool HasRecord() const { return record_ != nullptr; }
  TPFData& Record() { return *record_; }
  std::vector<TDateEntry>& Entries() { return entries_; }
  std::vector<std::string>& Links() { return links_; }  // FAMS or CHIL ids
  // The texts for the next occupation or residence, all empty.
  TEntryTexts& EntryTexts() {
    entryTexts_.Clear();
    return entryTexts_;
  }

 private:
  TRecordList& records_;
  TPFData* record_ = nullptr;
  std::vector<TDateEntry> entries_;
  std::vector<std::string> links_;
  TEntryTexts entryTexts_;
};

// Reads one entry: the entry line is current; reads on past every deeper line and returns with the first
// line that does not belong to the entry current (or none). field(tag) names the text a deeper line sets, or
// null for a line the entry does not use, whose value is then not even looked at.
template <typename TField>
bool ReadEntryLines(TReadGed& reader, TField field) {
  bool current = reader.ReadNext();
  while (current && reader.GetLevel() > 1) {
    if (std::string* text = field(TagCode(reader.TagView()))) text->assign(reader.ValueView());
    current = reader.ReadNext();
  }
  return current;
}

// BIRT, CHR, DEAT, BURI, MARR or DIVO with its date and place; the event line's own value is not used.
bool ReadEvent(TReadGed& reader, TRecordBuilder& record) {
  std::string kind(reader.TagView());
  std::string date, place;
  const bool current = ReadEntryLines(reader, [&](uint32_t tag) -> std::string* {
    switch (tag) {
      case "DATE"_tag: return &date;
      case "PLAC"_tag: return &place;
      default: return nullptr;
    }
  });
  record.Entries().emplace_back(kind, std::move(date), std::move(place));
  return current;
}

// OCCU: the occupation (or its TITL), organisation and place, with a date range.
bool ReadOccupation(TReadGed& reader, TRecordBuilder& record) {
  TEntryTexts& texts = record.EntryTexts();
  texts.Occupation.assign(reader.ValueView());
  const bool current = ReadEntryLines(reader, [&](uint32_t tag) -> std::string* {
    switch (tag) {
      case "TITL"_tag: return &texts.Occupation;
      case "ORG"_tag: return &texts.Organisation;
      case "PLAC"_tag: return &texts.Place;
      case "FROM"_tag: return &texts.From;
      case "TO"_tag: return &texts.To;
      case "DATE"_tag: return &texts.Date;
      default: return nullptr;
    }
  });
  record.Entries().emplace_back("OCCU", DateRangeText(texts.From, texts.To, texts.Date),
                                JoinedParts({&texts.Occupation, &texts.Organisation, &texts.Place}));
  return current;
}

// RESI: the address from dwelling to country (locality before town), with a date range.
bool ReadResidence(TReadGed& reader, TRecordBuilder& record) {
  TEntryTexts& texts = record.EntryTexts();
  const bool current = ReadEntryLines(reader, [&](uint32_t tag) -> std::string* {
    switch (tag) {
      case "DWEL"_tag: case "PLAC"_tag: return &texts.Dwelling;
      case "ROAD"_tag: return &texts.Road;
      case "TOWN"_tag: return &texts.Town;
      case "LOCA"_tag: return &texts.Locality;
      case "CO"_tag: return &texts.County;
      case "COUN"_tag: return &texts.Country;
      case "DATE"_tag: return &texts.Date;
      case "FROM"_tag: return &texts.From;
      case "TO"_tag: return &texts.To;
      default: return nullptr;
    }
  });
  record.Entries().emplace_back(
      "RESI", DateRangeText(texts.From, texts.To, texts.Date),
      JoinedParts({&texts.Dwelling, &texts.Road, &texts.Locality, &texts.Town, &texts.County, &texts.Country}));
  return current;
}

// The length in bytes of the first UTF-8 character of the text (0 for an empty text).
std::size_t FirstCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return length;
}

// One level-1 line of a record that is not an entry. The value of a line that is not read is not looked at.
void ReadRecordLine(uint32_t tag, const TReadGed& reader, TRecordBuilder& builder) {
  TPFData& record = builder.Record();
  switch (tag) {
    case "NAME"_tag: record.Name = NormaliseName(reader.ValueView()); break;
    case "SEX"_tag: {
      const std::string_view value = reader.ValueView();
      record.Sex.assign(value.substr(0, FirstCharacterLength(value)));
      break;
    }
    case "FAMC"_tag: case "HUSB"_tag: record.FamcHusb = XrefOf(reader.ValueView()); break;
    case "FAMS"_tag: case "CHIL"_tag: builder.Links().push_back(XrefOf(reader.ValueView())); break;
    case "WIFE"_tag: record.Wife = XrefOf(reader.ValueView()); break;
    default: break;
  }
}

}  // namespace

namespace {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool IsAllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// NormaliseName for the usual NAME value, "Given names /Surname/", without the pattern engine: with exactly
// two slashes, no control characters and something other than blanks between the slashes, the patterns can
// only do this. Nothing for any other value.
std::optional<std::string> NormaliseUsualName(std::string_view value) {
  const auto first = value.find('/');
  if (first == std::string_view::npos || HasControlCharacter(value)) return std::nullopt;
  const auto last = value.find('/', first + 1);
  if (last == std::string_view::npos || value.find('/', last + 1) != std::string_view::npos) return std::nullopt;
  const std::string_view surname = value.substr(first + 1, last - first - 1);
  if (IsAllBlank(surname)) return std::nullopt;                          // an empty surname: [blank]
  if (!IsAllBlank(value.substr(last + 1))) return std::string(value);    // the surname does not end the name
  std::string_view given = value.substr(0, first);
  given = given.substr(0, given.find_last_not_of(' ') + 1);             // npos + 1 is 0: all blank
  std::string name;
  name.reserve(given.size() + 1 + surname.size());
  name.append(given).append(" ").append(surname);
  return name;
}

}  // namespace

std::string NormaliseName(std::string_view value) {
  if (value.find('/') == std::string_view::npos) return std::string(value);  // neither pattern can match
  if (auto name = NormaliseUsualName(value)) return std::move(*name);
  static const TRegex emptySurname(R"(/\s*/)");
  static const TRegex endingSurname(R"(^(.*?)\s*/(.+)/\s*$)");
  return endingSurname.ReplaceFirst(emptySurname.ReplaceAll(value, "[blank]"), "$1 $2");
}

std::string XrefOf(std::string_view value) {
  // The usual value, "@F3@", needs no pattern: one pair of @ signs around a text without @ or line feed.
  if (value.size() >= 3 && value.front() == '@' && value.back() == '@') {
    const std::string_view id = value.substr(1, value.size() - 2);
    if (std::none_of(id.begin(), id.end(), [](char c) { return c == '@' || c == '\n'; })) return std::string(id);
  }
  static const TRegex xrefPattern(R"(\@(.+?)\@\s*$)");
  const auto match = xrefPattern.Match(value);
  return match ? match->Group(1) : std::string();
}

void AppendPart(std::string& text, std::string_view part) {
  if (part.empty()) return;
  if (!text.empty()) text += ", ";
  text += part;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Digits(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return text.substr(0, n);
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] == ' ') ++n;
  return text.substr(n);
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The from and to parts of the date of an occupation or residence in its usual forms, without the pattern
// engine: a date without any range part ("ABT 1851", "12 MAR 1851") is all from; "1851-1861",
// "FROM 1851 TO 1861" and "BET 1851 AND 1861" (whole numbers, blanks around the separator or not) are split
// at the separator. Nothing for any other text, which the pattern reads.
std::optional<std::pair<std::string_view, std::string_view>> UsualDateRange(std::string_view date) {
  if (std::any_of(date.begin(), date.end(), [](char c) { return c < 0x20 || c > 0x7E; })) return std::nullopt;
  const bool rangeWord = date.find('-') != std::string_view::npos || date.find("AND") != std::string_view::npos ||
                         date.find("TO") != std::string_view::npos;
  const bool prefixWord = StartsWith(date, "BET") || StartsWith(date, "FROM");
  if (!rangeWord && !prefixWord) return std::make_pair(date, std::string_view());
  std::string_view rest = date;
  if (StartsWith(rest, "FROM ")) rest.remove_prefix(5);
  else if (StartsWith(rest, "BET ")) rest.remove_prefix(4);
  const std::string_view from = Digits(rest);
  if (from.empty()) return std::nullopt;
  rest = SkipBlanks(rest.substr(from.size()));
  if (StartsWith(rest, "-")) rest.remove_prefix(1);
  else if (StartsWith(rest, "AND")) rest.remove_prefix(3);
  else if (StartsWith(rest, "TO")) rest.remove_prefix(2);
  else return std::nullopt;
  rest = SkipBlanks(rest);
  // The pattern wants at least two characters after the separator.
  if (rest.size() < 2 || Digits(rest).size() != rest.size()) return std::nullopt;
  return std::make_pair(from, rest);
}

}  // namespace

std::string DateRangeText(std::string_view from, std::string_view to, std::string_view date) {
  std::string_view fromText = from, toText = to;
  std::string fromGroup, toGroup;  // the parts the pattern found
  if (!date.empty()) {
    if (const auto range = UsualDateRange(date)) {
      std::tie(fromText, toText) = *range;
    } else {
      // The range pattern read by hand: the pattern itself took minutes on a long run of blanks.
      if (const auto parts = ReadDateRangeParts(date)) {
        fromGroup = parts->From;
        toGroup = parts->To;
        fromText = fromGroup;
        toText = toGroup;
      }
    }
  }
  if (!fromText.empty() && !toText.empty() && fromText != toText) {
    std::string text;
    text.reserve(fromText.size() + 3 + toText.size());
    return text.append(fromText).append(" - ").append(toText);
  }
  if (!fromText.empty()) return std::string(fromText);
  if (!toText.empty()) {
    static const TRegex qualified(R"(^(BEF|AFT|ABT))");
    return qualified.Test(toText) ? std::string(toText) : "BEF " + std::string(toText);
  }
  return {};
}

void ReadGedRecords(const std::string& fileName, TRecordList& records) {
  records.ClearRecords();
  std::error_code sizeError;
  const auto fileSize = std::filesystem::file_size(fileName, sizeError);
  // The strings and entries of the records take up to about twice the file: room for them is made in one
  // step of huge pages, which spares most of the page faults of growing the heap 4 KB at a time.
  const THeapRoom heapRoom(sizeError ? 0 : static_cast<std::size_t>(2 * fileSize));
  TReadGed reader(fileName, true);
  TRecordBuilder record(records);
  try {
    bool current = reader.ReadNext();
    while (current) {
      const short level = reader.GetLevel();
      if (level == 0) {
        const uint32_t tag = TagCode(reader.TagView());
        if (tag == "INDI"_tag || tag == "FAM"_tag) {
          record.Begin(reader.XrefView());
        } else {
          record.Finish();
        }
      } else if (record.HasRecord() && level == 1) {
        const uint32_t tag = TagCode(reader.TagView());
        // The entry readers stop at the first line past their entry, which is then already current.
        if (IsEventTag(tag)) {
          current = ReadEvent(reader, record);
          continue;
        }
        if (tag == "OCCU"_tag) {
          current = ReadOccupation(reader, record);
          continue;
        }
        if (tag == "RESI"_tag) {
          current = ReadResidence(reader, record);
          continue;
        }
        ReadRecordLine(tag, reader, record);
      }
      current = reader.ReadNext();
    }
  } catch (...) {
    record.Finish();  // what was read stays in the model
    throw;
  }
  record.Finish();
  records.BuildIndex();  // all at once, far cheaper than record by record
}

}  // namespace yorvane
