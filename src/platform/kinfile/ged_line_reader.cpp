// GEDCOM line reading: the character set from the header, line parsing and the joining of continuations.
#include "platform/kinfile/ged_line_reader.h"

namespace yorvane::kinfile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value of the first level-1 CHAR line of the HEAD record, or empty when the file has none.
std::string HeaderCharValue(TLineSplitter& splitter) {
  std::string_view text;
  TGedLine line;
  bool inHead = false;
  while (splitter.Next(text)) {
    if (!ParseGedLine(text, line)) continue;
    if (line.Level == 0) {
      if (inHead || line.Tag != "HEAD") break;
      inHead = true;
    } else if (!inHead) {
      break;
    } else if (line.Level == 1 && line.Tag == "CHAR") {
      return line.Value;
    }
  }
  return {};
}

}  // namespace

bool ParseGedLine(std::string_view text, TGedLine& line) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  if (i == n || text[i] < '0' || text[i] > '9') return false;
  int level = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    level = std::min(level * 10 + (text[i] - '0'), 32767);
  }
  line.Level = static_cast<short>(level);
  while (i < n && IsBlank(text[i])) ++i;

  line.Xref.clear();
  if (i < n && text[i] == '@') {
    const std::size_t close = text.find('@', i + 1);
    std::size_t idEnd = close;
    if (close == std::string_view::npos) {  // no closing sign: the id runs to the next blank
      idEnd = i + 1;
      while (idEnd < n && !IsBlank(text[idEnd])) ++idEnd;
    }
    line.Xref.assign(text.substr(i + 1, idEnd - i - 1));
    i = close == std::string_view::npos ? idEnd : close + 1;
    while (i < n && IsBlank(text[i])) ++i;
  }

  const std::size_t tagStart = i;
  while (i < n && !IsBlank(text[i])) ++i;
  line.Tag.assign(text.substr(tagStart, i - tagStart));
  if (i < n) ++i;  // the one blank between the tag and the value
  line.Value.assign(text.substr(i));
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
    if (ParseGedLine(decoder_->Decode(text), line)) return true;
  }
  return false;
}

// A CONC or CONT line one level below the current line continues it: CONC appends its value, CONT a line
// feed and its value. Any other line is kept for the next call.
bool TGedLineReader::ReadField() {
  if (!splitter_) return false;
  if (!hasNext_ && !ReadLine(next_)) return false;
  std::swap(current_, next_);
  hasNext_ = false;
  while (ReadLine(next_)) {
    const std::string& tag = next_.Tag;
    const bool continuation = tag.size() == 4 && tag.compare(0, 3, "CON") == 0 && (tag[3] == 'C' || tag[3] == 'T');
    if (!continuation || next_.Level != current_.Level + 1) {
      hasNext_ = true;
      break;
    }
    if (tag[3] == 'T') current_.Value += '\n';
    current_.Value += next_.Value;
  }
  return true;
}

}  // namespace yorvane::kinfile
