// The GEDCOM loader: a small subset of GEDCOM read line by line into TPFData records.
#include "family/ged_loader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "family/gedfile.h"
#include "platform/large_pages.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

bool IsEventTag(std::string_view tag) {
  return tag == "BIRT" || tag == "CHR" || tag == "DEAT" || tag == "BURI" || tag == "MARR" || tag == "DIVO";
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

 private:
  TRecordList& records_;
  TPFData* record_ = nullptr;
  std::vector<TDateEntry> entries_;
  std::vector<std::string> links_;
};

// Reads one entry: the entry line is current; reads on past every deeper line and returns with the first
// line that does not belong to the entry current (or none). Each deeper line goes to take(tag, value).
template <typename TTake>
bool ReadEntryLines(TReadGed& reader, TTake take) {
  bool current = reader.ReadNext();
  while (current && reader.GetLevel() > 1) {
    take(reader.TagView(), reader.ValueView());
    current = reader.ReadNext();
  }
  return current;
}

// BIRT, CHR, DEAT, BURI, MARR or DIVO with its date and place; the event line's own value is not used.
bool ReadEvent(TReadGed& reader, TRecordBuilder& record) {
  std::string kind(reader.TagView());
  std::string date, place;
  const bool current = ReadEntryLines(reader, [&](std::string_view tag, std::string_view value) {
    if (tag == "DATE") date.assign(value);
    else if (tag == "PLAC") place.assign(value);
  });
  record.Entries().emplace_back(kind, std::move(date), std::move(place));
  return current;
}

// OCCU: the occupation (or its TITL), organisation and place, with a date range.
bool ReadOccupation(TReadGed& reader, TRecordBuilder& record) {
  std::string occupation(reader.ValueView());
  std::string organisation, place, from, to, date;
  const bool current = ReadEntryLines(reader, [&](std::string_view tag, std::string_view value) {
    if (tag == "TITL") occupation.assign(value);
    else if (tag == "ORG") organisation.assign(value);
    else if (tag == "PLAC") place.assign(value);
    else if (tag == "FROM") from.assign(value);
    else if (tag == "TO") to.assign(value);
    else if (tag == "DATE") date.assign(value);
  });
  std::string detail;
  AppendPart(detail, occupation);
  AppendPart(detail, organisation);
  AppendPart(detail, place);
  record.Entries().emplace_back("OCCU", DateRangeText(from, to, date), std::move(detail));
  return current;
}

// RESI: the address from dwelling to country (locality before town), with a date range.
bool ReadResidence(TReadGed& reader, TRecordBuilder& record) {
  std::string dwelling, road, locality, town, county, country, from, to, date;
  const bool current = ReadEntryLines(reader, [&](std::string_view tag, std::string_view value) {
    if (tag == "DWEL" || tag == "PLAC") dwelling.assign(value);
    else if (tag == "ROAD") road.assign(value);
    else if (tag == "TOWN") town.assign(value);
    else if (tag == "LOCA") locality.assign(value);
    else if (tag == "CO") county.assign(value);
    else if (tag == "COUN") country.assign(value);
    else if (tag == "DATE") date.assign(value);
    else if (tag == "FROM") from.assign(value);
    else if (tag == "TO") to.assign(value);
  });
  std::string detail;
  for (const std::string* part : {&dwelling, &road, &locality, &town, &county, &country}) AppendPart(detail, *part);
  record.Entries().emplace_back("RESI", DateRangeText(from, to, date), std::move(detail));
  return current;
}

// The length in bytes of the first UTF-8 character of the text (0 for an empty text).
std::size_t FirstCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return length;
}

// One level-1 line of a record that is not an entry.
void ReadRecordLine(std::string_view tag, std::string_view value, TRecordBuilder& builder) {
  TPFData& record = builder.Record();
  if (tag == "NAME") {
    record.Name = NormaliseName(value);
  } else if (tag == "SEX") {
    record.Sex.assign(value.substr(0, FirstCharacterLength(value)));
  } else if (tag == "FAMC" || tag == "HUSB") {
    record.FamcHusb = XrefOf(value);
  } else if (tag == "FAMS" || tag == "CHIL") {
    builder.Links().push_back(XrefOf(value));
  } else if (tag == "WIFE") {
    record.Wife = XrefOf(value);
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
    if (id.find_first_of("@\n") == std::string_view::npos) return std::string(id);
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

std::string DateRangeText(std::string_view from, std::string_view to, std::string_view date) {
  std::string fromText(from), toText(to);
  if (!date.empty()) {
    static const TRegex rangePattern(R"(^(BET\s|FROM\s)?(.+?)(\s*(-|AND|TO)\s*(\S.+))?$)");
    if (const auto match = rangePattern.Match(date)) {
      fromText = match->Group(2);
      toText = match->Group(5);
    }
  }
  if (!fromText.empty() && !toText.empty() && fromText != toText) return fromText + " - " + toText;
  if (!fromText.empty()) return fromText;
  if (!toText.empty()) {
    static const TRegex qualified(R"(^(BEF|AFT|ABT))");
    return qualified.Test(toText) ? toText : "BEF " + toText;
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
        const std::string_view tag = reader.TagView();
        if (tag == "INDI" || tag == "FAM") {
          record.Begin(reader.XrefView());
        } else {
          record.Finish();
        }
      } else if (record.HasRecord() && level == 1) {
        const std::string_view tag = reader.TagView();
        // The entry readers stop at the first line past their entry, which is then already current.
        if (IsEventTag(tag)) {
          current = ReadEvent(reader, record);
          continue;
        }
        if (tag == "OCCU") {
          current = ReadOccupation(reader, record);
          continue;
        }
        if (tag == "RESI") {
          current = ReadResidence(reader, record);
          continue;
        }
        ReadRecordLine(tag, reader.ValueView(), record);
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
