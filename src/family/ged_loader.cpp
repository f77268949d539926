// The GEDCOM loader: a small subset of GEDCOM read line by line into TPFData records.
#include "family/ged_loader.h"

#include <memory>

#include "family/gedfile.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

bool IsEventTag(std::string_view tag) {
  return tag == "BIRT" || tag == "CHR" || tag == "DEAT" || tag == "BURI" || tag == "MARR" || tag == "DIVO";
}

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
bool ReadEvent(TReadGed& reader, TPFData& record) {
  std::string kind(reader.TagView());
  std::string date, place;
  const bool current = ReadEntryLines(reader, [&](std::string_view tag, std::string_view value) {
    if (tag == "DATE") date.assign(value);
    else if (tag == "PLAC") place.assign(value);
  });
  record.Entries.emplace_back(kind, std::move(date), std::move(place));
  return current;
}

// OCCU: the occupation (or its TITL), organisation and place, with a date range.
bool ReadOccupation(TReadGed& reader, TPFData& record) {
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
  record.Entries.emplace_back("OCCU", DateRangeText(from, to, date), std::move(detail));
  return current;
}

// RESI: the address from dwelling to country (locality before town), with a date range.
bool ReadResidence(TReadGed& reader, TPFData& record) {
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
  record.Entries.emplace_back("RESI", DateRangeText(from, to, date), std::move(detail));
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
void ReadRecordLine(std::string_view tag, std::string_view value, TPFData& record) {
  if (tag == "NAME") {
    record.Name = NormaliseName(value);
  } else if (tag == "SEX") {
    record.Sex.assign(value.substr(0, FirstCharacterLength(value)));
  } else if (tag == "FAMC" || tag == "HUSB") {
    record.FamcHusb = XrefOf(value);
  } else if (tag == "FAMS" || tag == "CHIL") {
    record.FamsChil.push_back(XrefOf(value));
  } else if (tag == "WIFE") {
    record.Wife = XrefOf(value);
  }
}

}  // namespace

std::string NormaliseName(std::string_view value) {
  if (value.find('/') == std::string_view::npos) return std::string(value);  // neither pattern can match
  static const TRegex emptySurname(R"(/\s*/)");
  static const TRegex endingSurname(R"(^(.*?)\s*/(.+)/\s*$)");
  return endingSurname.ReplaceFirst(emptySurname.ReplaceAll(value, "[blank]"), "$1 $2");
}

std::string XrefOf(std::string_view value) {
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
  TReadGed reader(fileName, true);
  TPFData* record = nullptr;
  bool current = reader.ReadNext();
  while (current) {
    const short level = reader.GetLevel();
    if (level == 0) {
      const std::string_view tag = reader.TagView();
      record = nullptr;
      if (tag == "INDI" || tag == "FAM") {
        record = &records.Append(std::string(reader.XrefView()), std::make_unique<TPFData>());
      }
    } else if (record && level == 1) {
      const std::string_view tag = reader.TagView();
      // The entry readers stop at the first line past their entry, which is then already current.
      if (IsEventTag(tag)) {
        current = ReadEvent(reader, *record);
        continue;
      }
      if (tag == "OCCU") {
        current = ReadOccupation(reader, *record);
        continue;
      }
      if (tag == "RESI") {
        current = ReadResidence(reader, *record);
        continue;
      }
      ReadRecordLine(tag, reader.ValueView(), *record);
    }
    current = reader.ReadNext();
  }
}

}  // namespace yorvane
