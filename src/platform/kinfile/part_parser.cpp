// Parsing a part of a file where its bytes lie.
#include "platform/kinfile/part_parser.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/kinfile/ged_line_reader.h"
#include "platform/kinfile/line_splitter.h"

namespace yorvane::kinfile {
namespace {

// A line found in the part: places in the text, its value running from Value to the zero at ValueEnd.
struct TFoundLine {
  short Level = 0;
  std::size_t Number = 0;
  std::size_t Xref = 0, XrefSize = 0;
  std::size_t Tag = 0, TagSize = 0;
  std::size_t Value = 0, ValueEnd = 0;
};

// Steps through the part's lines as TGedLineReader steps through a file's: the same lines split at the same
// ends, decoded, parsed, passed over and joined by the same rules, in the part's own text.
class TPartParser {
 public:
  TPartParser(TFilePart& part, TCharset charset, bool gedcom7)
      : part_(part), text_(part.Text), decoder_(charset), gedcom7_(gedcom7) {
    bytesEnd_ = text_.size();
    // A zero after the bytes ends a last line that has no line end; decoded lines go after it. Room beyond a
    // short string's own keeps the texts where they are when the part is moved.
    text_.reserve(std::max<std::size_t>(bytesEnd_ + 1, 64));
    text_.push_back('\0');
  }

  void Run() {
    TFoundLine line;
    while (ReadField(line)) {
      const char* text = text_.data();
      part_.Lines.push_back(kinline{line.Level, line.Number, text + line.Xref, line.XrefSize, text + line.Tag,
                                    line.TagSize, text + line.Value, line.ValueEnd - line.Value});
    }
    part_.FileLines = fileLines_;
  }

 private:
  // Makes room in the text for `size` bytes in all. When the text moves, the lines made so far follow it.
  void MakeRoom(std::size_t size) {
    if (size <= text_.capacity()) return;
    places_.clear();
    const char* from = text_.data();
    for (const kinline& line : part_.Lines) {
      places_.insert(places_.end(), {static_cast<std::size_t>(line.xref - from),
                                     static_cast<std::size_t>(line.tag - from),
                                     static_cast<std::size_t>(line.value - from)});
    }
    text_.reserve(std::max(size, 2 * text_.capacity()));
    const char* to = text_.data();
    const std::size_t* place = places_.data();
    for (kinline& line : part_.Lines) {
      line.xref = to + *place++;
      line.tag = to + *place++;
      line.value = to + *place++;
    }
  }

  // Whether a place lies in the bytes of the part (or on the zero after them), not in the decoded lines.
  bool InBytes(std::size_t at) const { return at <= bytesEnd_; }

  // The next line of the bytes, without its line end, as places in the text: false at the end.
  bool SplitNext(std::size_t& start, std::size_t& size, bool& plain) {
    if (skipLf_) {
      if (next_ < bytesEnd_ && text_[next_] == '\n') ++next_;
      skipLf_ = false;
    }
    if (next_ >= bytesEnd_) return false;
    const char* begin = text_.data() + next_;
    const char* lineEnd = ScanToLineEnd(begin, text_.data() + bytesEnd_, plain);
    start = next_;
    if (lineEnd != nullptr) {
      size = static_cast<std::size_t>(lineEnd - begin);
      skipLf_ = *lineEnd == '\r';
      next_ = start + size + 1;
    } else {
      size = bytesEnd_ - start;
      next_ = bytesEnd_;
    }
    return true;
  }

  // Reads the next line that is one, passing over lines of damage with the lines under them.
  bool ReadLine(TFoundLine& line) {
    std::size_t start = 0, size = 0;
    bool plain = true;
    std::optional<short> passingUnder;  // the level of the line of damage whose lines are being passed over
    while (SplitNext(start, size, plain)) {
      ++fileLines_;
      if (!plain) {
        const std::string_view bytes(text_.data() + start, size);
        const std::string_view decoded = decoder_.Decode(bytes);
        if (decoded.data() != bytes.data()) {
          // The decoded line goes after the text, with a zero after it as a line end.
          start = text_.size();
          size = decoded.size();
          MakeRoom(start + size + 1);
          text_.append(decoded);
          text_.push_back('\0');
        }
      }
      const TLineFields fields = FindLineFields(std::string_view(text_.data() + start, size));
      if (fields.Parsed == TLineFields::TParsed::NotALine || (passingUnder && fields.Level > *passingUnder)) continue;
      if (fields.Parsed == TLineFields::TParsed::Overlong) {
        part_.OverlongLines.push_back(fileLines_);
        passingUnder = fields.Level;
        continue;
      }
      // The id, the tag and the value are ended where they stand; the value ends at the line end.
      char* text = text_.data() + start;
      if (fields.Xref != TLineFields::kNone && fields.XrefEnd < size) text[fields.XrefEnd] = '\0';
      text[fields.Tag + fields.TagSize] = '\0';
      text[size] = '\0';
      line.Level = fields.Level;
      line.Number = fileLines_;
      // A line without an id has the empty text of the zero after its tag, which no join writes over.
      line.Xref = fields.Xref == TLineFields::kNone ? start + fields.Tag + fields.TagSize : start + fields.Xref;
      line.XrefSize = fields.Xref == TLineFields::kNone ? 0 : fields.XrefEnd - fields.Xref;
      line.Tag = start + fields.Tag;
      line.TagSize = fields.TagSize;
      // A tag that ends the line has the zero of the line end after it, which is also its empty value.
      line.Value = fields.Value == TLineFields::kNone ? start + size : start + fields.Value;
      line.ValueEnd = start + size;
      return true;
    }
    return false;
  }

  std::string_view ValueOf(const TFoundLine& line) const {
    return std::string_view(text_.data() + line.Value, line.ValueEnd - line.Value);
  }

  // Appends the continuation's value to the line's (after a line feed for CONT). The text goes right after the
  // line's value: back over the lines between when the continuation comes after the value (bytes already
  // read), or onto the end of the text when the line's value is the last text there.
  void Join(TFoundLine& line, const TFoundLine& continuation, bool newTextLine) {
    const std::size_t size = continuation.ValueEnd - continuation.Value;
    const std::size_t added = size + (newTextLine ? 1 : 0);
    if (InBytes(line.ValueEnd) && !InBytes(continuation.Value)) {
      // The continuation was decoded after the text, and the bytes after the line are still to be read: the
      // line's value goes to the end of the text first.
      const std::size_t length = line.ValueEnd - line.Value;
      const std::size_t at = text_.size();
      MakeRoom(at + length + 1);
      text_.resize(at + length + 1);
      std::memcpy(text_.data() + at, text_.data() + line.Value, length);
      line.Value = at;
      line.ValueEnd = at + length;
    } else if (line.Value == line.Tag + line.TagSize) {
      // The empty value shares its zero with the tag (and an id running to the line end): the joined text
      // starts a place later, over the line end or the continuation's own first bytes, read already.
      ++line.Value;
      ++line.ValueEnd;
    }
    if (continuation.Value > line.ValueEnd) {
      char* to = text_.data() + line.ValueEnd;
      if (newTextLine) *to++ = '\n';
      std::memmove(to, text_.data() + continuation.Value, size);
    } else {
      // The line's value is in the decoded lines after the text and the continuation in the bytes before it:
      // whatever was decoded after the value was passed over or joined already.
      MakeRoom(line.ValueEnd + added + 1);
      text_.resize(line.ValueEnd + added + 1);
      char* to = text_.data() + line.ValueEnd;
      if (newTextLine) *to++ = '\n';
      std::memcpy(to, text_.data() + continuation.Value, size);
    }
    line.ValueEnd += added;
    text_[line.ValueEnd] = '\0';
  }

  // Reads the next line with its continuations; false at the end of the part.
  bool ReadField(TFoundLine& line) {
    if (!hasNext_ && !ReadLine(nextLine_)) return false;
    line = nextLine_;
    hasNext_ = false;
    if (gedcom7_) line.Value += DoubledAtBefore(ValueOf(line));
    while (ReadLine(nextLine_)) {
      const std::string_view tag(text_.data() + nextLine_.Tag, nextLine_.TagSize);
      if (!ContinuesLine(tag, nextLine_.Level, line.Level, gedcom7_)) {
        hasNext_ = true;
        break;
      }
      if (gedcom7_) nextLine_.Value += DoubledAtBefore(ValueOf(nextLine_));
      Join(line, nextLine_, StartsNewTextLine(tag));
    }
    return true;
  }

  TFilePart& part_;
  std::string& text_;
  TLineDecoder decoder_;
  bool gedcom7_ = false;
  std::size_t bytesEnd_ = 0;  // the end of the part's bytes in the text
  std::size_t next_ = 0;      // where the next line of the bytes starts
  bool skipLf_ = false;       // the last line ended in CR: an LF right after it belongs to that line end
  std::size_t fileLines_ = 0;
  TFoundLine nextLine_;      // the line read after a field to see whether it continues it
  bool hasNext_ = false;
  std::vector<std::size_t> places_;  // the places of the lines' texts while the text moves
};

}  // namespace

void ParsePartInPlace(TFilePart& part, TCharset charset, bool gedcom7) {
  part.Lines.clear();
  part.OverlongLines.clear();
  part.FileLines = 0;
  TPartParser(part, charset, gedcom7).Run();
}

}  // namespace yorvane::kinfile
