// GEDCOM line reading: the character set from the header, line parsing and the joining of continuations.
#include "platform/kinfile/ged_line_reader.h"

#include <algorithm>
#include <optional>

#include "platform/kinfile/kinfile.h"

namespace yorvane::kinfile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What the HEAD record says about how the rest of the file is written.
struct THeaderFacts {
  std::string CharValue;  // the value of the first level-1 CHAR line, or empty when there is none
  bool Gedcom7 = false;   // the GEDC structure's VERS begins "7."
};

THeaderFacts ReadHeader(TLineSplitter& splitter) {
  THeaderFacts facts;
  std::string_view text;
  TGedLine line;
  bool inHead = false, inGedc = false, charFound = false;
  while (splitter.Next(text)) {
    const TGedLine::TParsed parsed = line.Parse(text);
    if (parsed == TGedLine::TParsed::NotALine) continue;
    if (parsed == TGedLine::TParsed::Overlong) {  // damage: a record of it ends the header
      if (line.Level() == 0) break;
      continue;
    }
    if (line.Level() == 0) {
      if (inHead || line.TagView() != "HEAD") break;
      inHead = true;
    } else if (!inHead) {
      break;
    } else if (line.Level() == 1) {
      inGedc = line.TagView() == "GEDC";
      if (line.TagView() == "CHAR" && !charFound) {
        facts.CharValue = line.ValueView();
        charFound = true;
      }
    } else if (line.Level() == 2 && inGedc && line.TagView() == "VERS") {
      facts.Gedcom7 = line.ValueView().starts_with("7.");
    }
  }
  return facts;
}

}  // namespace

TLineFields FindLineFields(std::string_view text) {
  constexpr std::size_t kNone = TLineFields::kNone;
  TLineFields fields;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && IsBlank(text[i])) ++i;
  if (i == n || text[i] < '0' || text[i] > '9') return fields;
  int level = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) level = std::min(level * 10 + (text[i] - '0'), 32767);
  fields.Level = static_cast<short>(level);
  while (i < n && IsBlank(text[i])) ++i;

  if (i < n && text[i] == '@') {
    fields.Xref = i + 1;
    fields.XrefEnd = text.find('@', fields.Xref);
    if (fields.XrefEnd != kNone) {
      i = fields.XrefEnd + 1;
    } else {  // no closing sign: the id runs to the next blank
      fields.XrefEnd = fields.Xref;
      while (fields.XrefEnd < n && !IsBlank(text[fields.XrefEnd])) ++fields.XrefEnd;
      i = fields.XrefEnd;
    }
    while (i < n && IsBlank(text[i])) ++i;
  }
  fields.Tag = i;
  while (i < n && !IsBlank(text[i])) ++i;
  fields.TagSize = i - fields.Tag;
  if (fields.TagSize > KINFILE_LONGEST_ID_OR_TAG ||
      (fields.Xref != kNone && fields.XrefEnd - fields.Xref > KINFILE_LONGEST_ID_OR_TAG)) {
    fields.Parsed = TLineFields::TParsed::Overlong;
    return fields;
  }
  if (i < n) fields.Value = i + 1;  // after the one blank between the tag and the value, which ends the tag
  fields.Parsed = TLineFields::TParsed::Line;
  return fields;
}

TGedLine::TParsed TGedLine::Parse(std::string_view text) {
  // The parts are found in the text itself, so that a line of damage is told before it is copied.
  const TLineFields fields = FindLineFields(text);
  if (fields.Parsed != TParsed::NotALine) level_ = fields.Level;
  if (fields.Parsed != TParsed::Line) return fields.Parsed;

  text_.assign(text);
  xref_ = fields.Xref;
  tag_ = fields.Tag;
  tagSize_ = fields.TagSize;
  if (fields.Value != TLineFields::kNone) {
    value_ = fields.Value;
  } else {
    text_.push_back('\0');  // the tag ends the line: a zero of its own ends it, and the empty value follows
    value_ = text_.size();
  }
  char* line = text_.data();
  line[tag_ + tagSize_] = '\0';
  // At the end of the line the zero is there already.
  if (fields.XrefEnd != TLineFields::kNone && fields.XrefEnd < text.size()) line[fields.XrefEnd] = '\0';
  return TParsed::Line;
}

bool TGedLineReader::Open(const char* fileName) {
  auto source = OpenByteSource(fileName);
  if (!source) return false;
  Open(std::move(source));
  return true;
}

TFileStart ReadFileStart(std::unique_ptr<TByteSource> source) {
  // The header is read first, and the same bytes again after it (the file is opened once: it may be a pipe).
  auto rewind = std::make_unique<TRewindSource>(std::move(source));
  THeaderFacts header;
  {
    TLineSplitter lines(std::make_unique<TBorrowedSource>(*rewind));
    header = ReadHeader(lines);
  }
  rewind->Rewind();
  TFileStart start;
  // UTF-16 and a UTF-8 byte-order mark tell the character set whatever the header says; GEDCOM 7 is UTF-8
  // only.
  if (!rewind->IsUtf16() && !rewind->HasUtf8Mark() && !header.Gedcom7) {
    start.Charset = CharsetOfCharValue(header.CharValue);
  }
  start.Gedcom7 = header.Gedcom7;
  start.Source = std::move(rewind);
  return start;
}

void TGedLineReader::Open(std::unique_ptr<TByteSource> source) {
  TFileStart start = ReadFileStart(std::move(source));
  OpenPart(std::move(start.Source), start.Charset, start.Gedcom7);
}

void TGedLineReader::OpenPart(std::unique_ptr<TByteSource> source, TCharset charset, bool gedcom7) {
  gedcom7_ = gedcom7;
  splitter_ = std::make_unique<TLineSplitter>(std::move(source));
  fileLines_ = 0;
  overlongLines_.clear();
  decoder_ = std::make_unique<TLineDecoder>(charset);
  hasNext_ = false;
}

// A line of damage (an overlong id or tag) is passed over with the lines under it: were they read, a record's
// lines would land in the record before it.
bool TGedLineReader::ReadLine(TGedLine& line) {
  std::string_view text;
  std::optional<short> passingUnder;  // the level of the line of damage whose lines are being passed over
  while (splitter_->Next(text)) {
    ++fileLines_;
    // Plain ASCII reads the same in every character set: the decoder need not look at it again.
    const TGedLine::TParsed parsed = line.Parse(splitter_->LastLineIsPlain() ? text : decoder_->Decode(text));
    if (parsed == TGedLine::TParsed::NotALine || (passingUnder && line.Level() > *passingUnder)) continue;
    if (parsed == TGedLine::TParsed::Overlong) {
      overlongLines_.push_back(fileLines_);
      passingUnder = line.Level();
      continue;
    }
    line.SetNumber(fileLines_);
    return true;
  }
  return false;
}

// A CONC or CONT line one level below the current line continues it: CONC appends its value, CONT a line
// feed and its value. Any other line is kept for the next call. GEDCOM 7 has no CONC (such a line is an
// unknown tag like any other), and escapes an @ that begins a line's value by doubling it.
bool TGedLineReader::ReadField() {
  if (!splitter_) return false;
  if (!hasNext_ && !ReadLine(lines_[1 - current_])) return false;
  current_ = 1 - current_;
  hasNext_ = false;
  TGedLine& line = lines_[current_];
  TGedLine& next = lines_[1 - current_];
  if (gedcom7_) line.UndoubleLeadingAt();
  while (ReadLine(next)) {
    if (!ContinuesLine(next.TagView(), next.Level(), line.Level(), gedcom7_)) {
      hasNext_ = true;
      break;
    }
    if (StartsNewTextLine(next.TagView())) line.AppendToValue('\n');
    if (gedcom7_) next.UndoubleLeadingAt();
    line.AppendToValue(next.ValueView());
  }
  return true;
}

}  // namespace yorvane::kinfile
