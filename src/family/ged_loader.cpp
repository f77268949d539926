// The GEDCOM loader: a small subset of GEDCOM read line by line into the family model.
#include "family/ged_loader.h"

#include "family/date_key.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include "family/entry_kinds.h"
#include "family/ged_parts.h"
#include "family/gedfile.h"
#include "family/tag_code.h"
#include "platform/huge_page_memory.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

// The texts of one occupation or residence as its lines give them. They are kept from entry to entry, so
// that they keep their room.
struct TEntryLineTexts {
  std::string Occupation, Organisation, Place, Dwelling, Road, Locality, Town, County, Country, From, To, Date;

  void Clear() {
    for (std::string* text : {&Occupation, &Organisation, &Place, &Dwelling, &Road, &Locality, &Town, &County,
                              &Country, &From, &To, &Date}) {
      text->clear();
    }
  }
};

// The parts that are not empty joined by ", ", as AppendPart joins them.
void JoinParts(std::string& text, std::initializer_list<const std::string*> parts) {
  text.clear();
  for (const std::string* part : parts) AppendPart(text, *part);
}

// What the entry readers share: the lines (of a TReadGed, or of a part of the file: TPartLines), the model
// being made and working texts kept from entry to entry.
template <typename TLines>
struct TLoad {
  TLines& Reader;
  TRecordListBuilder& Records;
  bool Gedcom7;  // the file is GEDCOM 7
  TEntryLineTexts Texts;
  std::string Date, Detail;
};

// Passes over the current line and every line deeper than it; returns with the next line current (or none).
template <typename TLines>
bool SkipStructure(TLines& reader) {
  const short level = reader.GetLevel();
  bool current = reader.ReadNext();
  while (current && reader.GetLevel() > level) current = reader.ReadNext();
  return current;
}

// Whether the current line begins a GEDCOM 7 extension structure (a tag beginning with _), whose
// substructures mean what the extension says: a DATE or PLAC under it is not the entry's.
template <typename TLines>
bool IsExtensionStructure(const TLoad<TLines>& load) { return load.Gedcom7 && load.Reader.TagView().starts_with('_'); }

// Reads one entry: the entry line is current; reads on past every deeper line and returns with the first
// line that does not belong to the entry current (or none). field(tag) names the text a deeper line sets, or
// null for a line the entry does not use, whose value is then not even looked at.
template <typename TLines, typename TField>
bool ReadEntryLines(const TLoad<TLines>& load, TField field) {
  TLines& reader = load.Reader;
  bool current = reader.ReadNext();
  while (current && reader.GetLevel() > 1) {
    if (IsExtensionStructure(load)) {
      current = SkipStructure(reader);
      continue;
    }
    if (std::string* text = field(TagCode(reader.TagView()))) text->assign(reader.ValueView());
    current = reader.ReadNext();
  }
  return current;
}

// BIRT, CHR, DEAT, BURI, MARR or DIVO with its date and place; the event line's own value is not used.
template <typename TLines>
bool ReadEvent(TLoad<TLines>& load, TEntryKind kind) {
  std::size_t line = load.Reader.LineNumber();  // the entry's, or its DATE line's when it has one
  std::string& date = load.Date;
  std::string& place = load.Detail;
  date.clear();
  place.clear();
  const bool current = ReadEntryLines(load, [&](uint32_t tag) -> std::string* {
    switch (tag) {
      case "DATE"_tag: line = load.Reader.LineNumber(); return &date;
      case "PLAC"_tag: return &place;
      default: return nullptr;
    }
  });
  load.Records.AddEntry(kind, date, place, line);
  return current;
}

// OCCU: the occupation (or its TITL), organisation and place, with a date range.
template <typename TLines>
bool ReadOccupation(TLoad<TLines>& load) {
  std::size_t line = load.Reader.LineNumber();  // the entry's, or its DATE line's when it has one
  TEntryLineTexts& texts = load.Texts;
  texts.Clear();
  texts.Occupation.assign(load.Reader.ValueView());
  const bool current = ReadEntryLines(load, [&](uint32_t tag) -> std::string* {
    switch (tag) {
      case "TITL"_tag: return &texts.Occupation;
      case "ORG"_tag: return &texts.Organisation;
      case "PLAC"_tag: return &texts.Place;
      case "FROM"_tag: return &texts.From;
      case "TO"_tag: return &texts.To;
      case "DATE"_tag: line = load.Reader.LineNumber(); return &texts.Date;
      default: return nullptr;
    }
  });
  JoinParts(load.Detail, {&texts.Occupation, &texts.Organisation, &texts.Place});
  load.Records.AddEntry(TEntryKind::Occupation, DateRangeText(texts.From, texts.To, texts.Date), load.Detail, line);
  return current;
}

// RESI: the address from dwelling to country (locality before town), with a date range.
template <typename TLines>
bool ReadResidence(TLoad<TLines>& load) {
  std::size_t line = load.Reader.LineNumber();  // the entry's, or its DATE line's when it has one
  TEntryLineTexts& texts = load.Texts;
  texts.Clear();
  const bool current = ReadEntryLines(load, [&](uint32_t tag) -> std::string* {
    switch (tag) {
      case "DWEL"_tag: case "PLAC"_tag: return &texts.Dwelling;
      case "ROAD"_tag: return &texts.Road;
      case "TOWN"_tag: return &texts.Town;
      case "LOCA"_tag: return &texts.Locality;
      case "CO"_tag: return &texts.County;
      case "COUN"_tag: return &texts.Country;
      case "DATE"_tag: line = load.Reader.LineNumber(); return &texts.Date;
      case "FROM"_tag: return &texts.From;
      case "TO"_tag: return &texts.To;
      default: return nullptr;
    }
  });
  JoinParts(load.Detail, {&texts.Dwelling, &texts.Road, &texts.Locality, &texts.Town, &texts.County, &texts.Country});
  load.Records.AddEntry(TEntryKind::Residence, DateRangeText(texts.From, texts.To, texts.Date), load.Detail, line);
  return current;
}

// The id of a link line. GEDCOM 7's @VOID@ is a link that names no record on purpose: it gives the empty id,
// which no record is found under (the file may hold no record of that id, but the empty id says so for certain).
template <typename TLines>
std::string LinkId(const TLoad<TLines>& load) {
  const std::string_view value = load.Reader.ValueView();
  if (load.Gedcom7 && value == "@VOID@") return {};
  return XrefOf(value);
}

// One level-1 line of a record that is not an entry: whether its tag is one read here. The value of a line
// that is not read is not looked at.
template <typename TLines>
bool ReadRecordLine(uint32_t tag, const TLoad<TLines>& load) {
  const TLines& reader = load.Reader;
  TRecordListBuilder& records = load.Records;
  switch (tag) {
    case "NAME"_tag: records.SetName(NormaliseName(reader.ValueView())); return true;
    case "SEX"_tag: records.SetSex(reader.ValueView()); return true;
    case "FAMC"_tag: case "HUSB"_tag: records.SetFamc(LinkId(load)); return true;
    case "FAMS"_tag: case "CHIL"_tag: records.AddFamsOrChild(LinkId(load)); return true;
    case "WIFE"_tag: records.SetWife(LinkId(load)); return true;
    default: return false;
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

namespace {

// Reads the lines into the records; `eachLine` is shown every line as it is read.
template <typename TLines, typename TEachLine>
void LoadLines(TLines& reader, TRecordListBuilder& records, bool gedcom7, TEachLine eachLine) {
  TLoad<TLines> load{reader, records, gedcom7, {}, {}, {}};
  bool current = reader.ReadNext();
  while (current) {
    eachLine(reader);
    const short level = reader.GetLevel();
    if (level == 0) {
      const uint32_t tag = TagCode(reader.TagView());
      if (tag == "INDI"_tag) {
        records.BeginIndividual(reader.XrefView());
      } else if (tag == "FAM"_tag) {
        records.BeginFamily(reader.XrefView());
      } else {
        records.Finish();
      }
    } else if (records.HasRecord() && level == 1) {
      const uint32_t tag = TagCode(reader.TagView());
      // The entry readers stop at the first line past their entry, which is then already current.
      if (tag == "OCCU"_tag) {
        current = ReadOccupation(load);
        continue;
      }
      if (tag == "RESI"_tag) {
        current = ReadResidence(load);
        continue;
      }
      // The lines of a record's own (name, sex, links) are the most of its lines, and none is an event.
      if (!ReadRecordLine(tag, load)) {
        if (const auto kind = gedcom7 ? EntryKindOfGedcom7Tag(reader.TagView()) : EntryKindOfTag(reader.TagView())) {
          current = ReadEvent(load, *kind);
          continue;
        }
      }
    }
    current = reader.ReadNext();
  }
}

// The progress of a load: the lines read against the lines the file is expected to hold, from the length of
// its first lines.
class TLoadProgress {
 public:
  TLoadProgress(const TProgressSpan& progress, std::optional<std::size_t> fileSize)
      : progress_(progress), fileSize_(fileSize) {}

  // Counts a line read; tells the progress every few thousand lines.
  template <typename TLines>
  void Line(const TLines& reader) {
    ++lines_;
    if (lines_ <= TProgress::kStride) Sample(reader);
    if (lines_ % TProgress::kStride == 0) Tell();
  }
  // Counts the lines of a part read apart, all of them sampled there: the file's first part is the sample.
  void Lines(std::size_t lines, std::size_t sampleBytes) {
    if (lines_ == 0) {
      sampleBytes_ = sampleBytes;
      sampleLines_ = lines;
    }
    lines_ += lines;
    Tell();
  }
  // The bytes a line counts for in the sample: its texts, and about four for its level, blanks and line end.
  template <typename TLines>
  static std::size_t SampleBytes(const TLines& reader) {
    return 4 + reader.XrefView().size() + reader.TagView().size() + reader.ValueView().size();
  }

 private:
  template <typename TLines>
  void Sample(const TLines& reader) {
    sampleBytes_ += SampleBytes(reader);
    ++sampleLines_;
  }
  void Tell() {
    if (expectedLines_ == 0 && fileSize_ && sampleBytes_ > 0) {
      expectedLines_ = double(*fileSize_) * double(sampleLines_) / double(sampleBytes_);
    }
    progress_.Step(expectedLines_ > 0 ? std::min(0.99, double(lines_) / expectedLines_) : 0);
  }

  const TProgressSpan& progress_;
  std::optional<std::size_t> fileSize_;
  std::size_t lines_ = 0;
  std::size_t sampleBytes_ = 0;
  std::size_t sampleLines_ = 0;
  double expectedLines_ = 0;
};

// The reading takes most of a load; the rest, resolving the links, is told when it is done.
constexpr double kReadingShare = 0.85;

TProgressSpan ReadingSpan(const TProgressSpan& load) {
  return {load.Progress, load.From, load.From + kReadingShare * (load.To - load.From)};
}

TRecordList Finished(TRecordListBuilder& records, const TProgressSpan& progress) {
  progress.Step(kReadingShare);
  TRecordList done = records.Done();
  progress.Step(1);
  return done;
}

TRecordList ReadLineByLine(const std::string& fileName, const TProgressSpan& progress, TDateForms forms) {
  TRecordListBuilder records;
  TReadGed reader(fileName, true);
  const std::optional<std::size_t> fileSize = reader.TextSize();
  if (fileSize) records.ExpectFileSize(*fileSize);
  records.SetGedcom7(reader.IsGedcom7());
  // A GEDCOM 7 file's dates follow the standard's own grammar, which only the reading of every form reads.
  records.SetDateForms(reader.IsGedcom7() ? TDateForms::Every : forms);
  const TProgressSpan reading = ReadingSpan(progress);
  TLoadProgress told(reading, fileSize);
  if (progress.Progress) {
    LoadLines(reader, records, reader.IsGedcom7(), [&told](const TReadGed& line) { told.Line(line); });
  } else {
    LoadLines(reader, records, reader.IsGedcom7(), [](const TReadGed&) {});
  }
  records.SetOverlongLines(reader.OverlongLines());
  return Finished(records, progress);
}

// The records of one part of the file, made on the thread that read it.
struct TPartRecords final : TPartWork {
  explicit TPartRecords(std::shared_ptr<std::pmr::memory_resource> textMemory)
      : Records(TRecordListBuilder::TPartOfFile{}, std::move(textMemory)) {}
  TRecordListBuilder Records;
  std::size_t Lines = 0;        // the lines read
  std::size_t SampleBytes = 0;  // of its lines, as TLoadProgress samples them
};

// The parts' builders joined already, whose lists keep their room for the next parts: a part then takes no new
// memory but its texts, which all parts carve from the same huge pages.
class TPartPool {
 public:
  TPartPool() : textMemory_(std::make_shared<TCarvedHugePages>()) {}
  std::unique_ptr<TPartRecords> Take() {
    {
      const std::lock_guard lock(mutex_);
      if (!parts_.empty()) {
        std::unique_ptr<TPartRecords> part = std::move(parts_.back());
        parts_.pop_back();
        return part;
      }
    }
    return std::make_unique<TPartRecords>(textMemory_);
  }
  void Give(std::unique_ptr<TPartRecords> part) {
    part->Lines = part->SampleBytes = 0;
    const std::lock_guard lock(mutex_);
    parts_.push_back(std::move(part));
  }

 private:
  std::shared_ptr<TCarvedHugePages> textMemory_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<TPartRecords>> parts_;
};

TRecordList ReadInParts(const std::string& fileName, const TProgressSpan& progress, TDateForms forms,
                        unsigned threads) {
  TRecordListBuilder records;
  records.SetDateForms(forms);
  records.SetThreads(threads);
  std::vector<std::size_t> overlong;
  const TProgressSpan reading = ReadingSpan(progress);
  std::optional<TLoadProgress> told;
  TPartPool pool;
  const auto work = [forms, &pool](TPartLines& lines) -> std::unique_ptr<TPartWork> {
    std::unique_ptr<TPartRecords> part = pool.Take();
    part->Records.SetDateForms(lines.IsGedcom7() ? TDateForms::Every : forms);
    LoadLines(lines, part->Records, lines.IsGedcom7(), [&part = *part](const TPartLines& line) {
      ++part.Lines;
      part.SampleBytes += TLoadProgress::SampleBytes(line);
    });
    return part;
  };
  const auto take = [&](std::unique_ptr<TPartWork> made, const TPartPlace& place) {
    std::unique_ptr<TPartRecords> part(static_cast<TPartRecords*>(made.release()));
    if (!told) {
      if (place.TextSize) records.ExpectFileSize(*place.TextSize);
      records.SetGedcom7(place.Gedcom7);
      records.SetDateForms(place.Gedcom7 ? TDateForms::Every : forms);
      told.emplace(reading, place.TextSize);
    }
    records.Append(part->Records, place.LinesBefore);
    overlong.insert(overlong.end(), place.OverlongLines.begin(), place.OverlongLines.end());
    if (progress.Progress) told->Lines(part->Lines, part->SampleBytes);
    pool.Give(std::move(part));
    return true;
  };
  ReadGedInParts(fileName, work, take, threads);
  records.SetOverlongLines(overlong);
  return Finished(records, progress);
}

}  // namespace

TRecordList ReadGedRecords(const std::string& fileName, const TProgressSpan& progress, TDateForms forms,
                           TReadMode mode, unsigned threads) {
  return mode == TReadMode::InParts ? ReadInParts(fileName, progress, forms, threads)
                                    : ReadLineByLine(fileName, progress, forms);
}

void ReadGedRecords(const std::string& fileName, TRecordList& records) { records = ReadGedRecords(fileName); }

}  // namespace yorvane
