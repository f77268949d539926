// GEDCOM line reading: the character set from the header, line parsing and the joining of continuations.
#include "platform/kinfile/ged_line_reader.h"

#include <algorithm>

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
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  if (i == n || text[i] < '0' || text[i] > '9') return false;
  int level = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) level = std::min(level * 10 + (text[i] - '0'), 32767);
  level_ = static_cast<short>(level);
  while (i < n && IsBlank(text[i])) ++i;

  std::string_view xref;
  if (i < n && text[i] == '@') {
    const std::size_t close = text.find('@', i + 1);
    std::size_t idEnd = close;
    if (close == std::string_view::npos) {  // no closing sign: the id runs to the next blank
      idEnd = i + 1;
      while (idEnd < n && !IsBlank(text[idEnd])) ++idEnd;
    }
    xref = text.substr(i + 1, idEnd - i - 1);
    i = close == std::string_view::npos ? idEnd : close + 1;
    while (i < n && IsBlank(text[i])) ++i;
  }

  const std::size_t tagStart = i;
  while (i < n && !IsBlank(text[i])) ++i;
  const std::string_view tag = text.substr(tagStart, i - tagStart);
  if (i < n) ++i;  // the one blank between the tag and the value
  const std::string_view value = text.substr(i);

  text_.clear();
  text_.append(xref).append(1, '\0').append(tag).append(1, '\0').append(value);
  tag_ = xref.size() + 1;
  value_ = tag_ + tag.size() + 1;
  return true;
}

bool TGedLineReader::Open(const char* fileName) {
  auto source = OpenByteSource(fileName);
  if (!source) return false;
  TCharset charset = TCharset::Utf8;
  if (!source->IsUtf16()) {
    TLineSplitter header(std::move(source));
    charset = CharsetOfCharValue(HeaderCharValue(header));
    source = OpenByteSource(fileName);  // read again from the start
    if (!source) return false;
  }
  splitter_ = std::make_unique<TLineSplitter>(std::move(source));
  decoder_ = std::make_unique<TLineDecoder>(charset);
  hasNext_ = false;
  return true;
}

bool TGedLineReader::ReadLine(TGedLine& line) {
  std::string_view text;
  while (splitter_->Next(text)) {
    if (line.Parse(decoder_->Decode(text))) return true;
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
