// GEDCOM line reading: the character set from the header, line parsing and the joining of continuations.
#include "platform/kinfile/ged_line_reader.h"

#include <algorithm>
#include <cstring>

namespace yorvane::kinfile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value of the first level-1 CHAR line of the HEAD record, or empty when the file has none.
std::string HeaderCharValue(TLineSplitter& splitter) {
  std::string_view text;
  TGedLine line;
  bool inHead = false;
  while (splitter.Next(text)) {
    if (!line.Parse(text)) continue;
    if (line.Level() == 0) {
      if (inHead || line.TagView() != "HEAD") break;
      inHead = true;
    } else if (!inHead) {
      break;
    } else if (line.Level() == 1 && line.TagView() == "CHAR") {
      return std::string(line.ValueView());
    }
  }
  return {};
}

}  // namespace

bool TGedLine::Parse(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && IsBlank(text[i])) ++i;
  if (i == n || text[i] < '0' || text[i] > '9') return false;
  int level = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) level = std::min(level * 10 + (text[i] - '0'), 32767);
  level_ = static_cast<short>(level);
  while (i < n && IsBlank(text[i])) ++i;

  text_.assign(text);
  char* line = text_.data();
  xref_ = kNone;
  std::size_t xrefEnd = kNone;
  if (i < n && line[i] == '@') {
    xref_ = i + 1;
    if (const void* close = std::memchr(line + xref_, '@', n - xref_)) {
      xrefEnd = static_cast<const char*>(close) - line;
      i = xrefEnd + 1;
    } else {  // no closing sign: the id runs to the next blank
      xrefEnd = xref_;
      while (xrefEnd < n && !IsBlank(line[xrefEnd])) ++xrefEnd;
      i = xrefEnd;
    }
    while (i < n && IsBlank(line[i])) ++i;
  }

  tag_ = i;
  while (i < n && !IsBlank(line[i])) ++i;
  tagSize_ = i - tag_;
  if (i < n) {
    value_ = i + 1;  // after the one blank between the tag and the value, which ends the tag
  } else {
    text_.push_back('\0');  // the tag ends the line: a zero of its own ends it, and the empty value follows
    line = text_.data();
    value_ = text_.size();
  }
  line[tag_ + tagSize_] = '\0';
  if (xrefEnd != kNone && xrefEnd < n) line[xrefEnd] = '\0';  // at the end of the line the zero is there already
  return true;
}

bool TGedLineReader::Open(const char* fileName) {
  auto source = OpenByteSource(fileName);
  if (!source) return false;
  TCharset charset = TCharset::Utf8;
  // UTF-16 and a UTF-8 byte-order mark tell the character set whatever the header says; otherwise the header
  // is read first, and the same bytes again after it (the file is opened once: it may be a pipe).
  if (!source->IsUtf16() && !source->HasUtf8Mark()) {
    auto rewind = std::make_unique<TRewindSource>(std::move(source));
    {
      TLineSplitter header(std::make_unique<TBorrowedSource>(*rewind));
      charset = CharsetOfCharValue(HeaderCharValue(header));
    }
    rewind->Rewind();
    source = std::move(rewind);
  }
  splitter_ = std::make_unique<TLineSplitter>(std::move(source));
  fileLines_ = 0;
  decoder_ = std::make_unique<TLineDecoder>(charset);
  hasNext_ = false;
  return true;
}

bool TGedLineReader::ReadLine(TGedLine& line) {
  std::string_view text;
  while (splitter_->Next(text)) {
    ++fileLines_;
    // Plain ASCII reads the same in every character set: the decoder need not look at it again.
    if (line.Parse(splitter_->LastLineIsPlain() ? text : decoder_->Decode(text))) {
      line.SetNumber(fileLines_);
      return true;
    }
  }
  return false;
}

// A CONC or CONT line one level below the current line continues it: CONC appends its value, CONT a line
// feed and its value. Any other line is kept for the next call.
bool TGedLineReader::ReadField() {
  if (!splitter_) return false;
  if (!hasNext_ && !ReadLine(lines_[1 - current_])) return false;
  current_ = 1 - current_;
  hasNext_ = false;
  TGedLine& line = lines_[current_];
  TGedLine& next = lines_[1 - current_];
  while (ReadLine(next)) {
    const std::string_view tag = next.TagView();
    const bool continuation = tag.size() == 4 && tag.substr(0, 3) == "CON" && (tag[3] == 'C' || tag[3] == 'T');
    if (!continuation || next.Level() != line.Level() + 1) {
      hasNext_ = true;
      break;
    }
    if (tag[3] == 'T') line.AppendToValue('\n');
    line.AppendToValue(next.ValueView());
  }
  return true;
}

}  // namespace yorvane::kinfile
