// The lines of one GEDCOM file (5.5, 5.5.1 or 7.0) as level, id, tag and value, in UTF-8, with continuation
// lines joined into the line they continue.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kinfile/line_decoder.h"
#include "platform/kinfile/line_splitter.h"

namespace yorvane::kinfile {

// Where the parts of one line's text lie, found without changing it.
struct TLineFields {
  enum class TParsed {
    Line,      // the line's parts are set
    NotALine,  // the text does not begin with a level number
    Overlong,  // the id or the tag is longer than KINFILE_LONGEST_ID_OR_TAG; only the level is set
  };
  static constexpr std::size_t kNone = std::string_view::npos;

  TParsed Parsed = TParsed::NotALine;
  short Level = 0;
  std::size_t Xref = kNone;     // where the id starts (after its @ sign), or kNone when the line has none
  std::size_t XrefEnd = kNone;  // where it ends: its closing @ sign, the blank after it or the end of the text
  std::size_t Tag = 0;
  std::size_t TagSize = 0;      // the tag ends at a blank or at the end of the text
  std::size_t Value = kNone;    // the rest after the tag and one blank, or kNone when the tag ends the text
};
// Splits the text (blanks and tabs before the level number allowed) into its parts.
TLineFields FindLineFields(std::string_view text);

// Whether a line of the given tag and level continues the line of `lineLevel` before it: CONT, or CONC outside
// GEDCOM 7 (which has no CONC: there it is an unknown tag like any other), one level below.
inline bool ContinuesLine(std::string_view tag, short level, short lineLevel, bool gedcom7) {
  return (tag == "CONT" || (tag == "CONC" && !gedcom7)) && level == lineLevel + 1;
}
// Whether a continuation of that tag starts a new line of text (CONT) rather than going on with it (CONC).
inline bool StartsNewTextLine(std::string_view continuationTag) { return continuationTag == "CONT"; }
// GEDCOM 7 escapes an @ that begins a line's value by doubling it: the number of bytes to pass over.
inline std::size_t DoubledAtBefore(std::string_view value) { return value.starts_with("@@") ? 1 : 0; }

// One line split into its parts. The line is copied once, whole, and its parts are ended where they stand
// by writing a zero over the @ sign or blank after each; the value comes last, so continuations simply
// extend it.
class TGedLine {
 public:
  using TParsed = TLineFields::TParsed;
  // Splits the text (blanks and tabs before the level number allowed) into its parts.
  TParsed Parse(std::string_view text);
  // Appends text to the value.
  void AppendToValue(std::string_view more) { text_.append(more); }
  void AppendToValue(char c) { text_.push_back(c); }
  // Drops the first of two @ signs that begin the value: GEDCOM 7's escape of a leading @.
  void UndoubleLeadingAt() { value_ += DoubledAtBefore(ValueView()); }

  short Level() const { return level_; }
  // The line's number in the file, counted from 1 (a continued line's first).
  std::size_t Number() const { return number_; }
  void SetNumber(std::size_t number) { number_ = number; }
  const char* Xref() const { return xref_ == kNone ? "" : text_.c_str() + xref_; }  // without @ signs, or empty
  const char* Tag() const { return text_.c_str() + tag_; }
  const char* Value() const { return text_.c_str() + value_; }  // the rest after the tag and one blank
  std::string_view TagView() const { return std::string_view(text_).substr(tag_, tagSize_); }
  std::string_view ValueView() const { return std::string_view(text_).substr(value_); }

 private:
  static constexpr std::size_t kNone = std::string::npos;

  short level_ = 0;
  std::size_t number_ = 0;
  std::string text_;
  std::size_t xref_ = kNone;  // where the id starts, or kNone when the line has none
  std::size_t tag_ = 0;
  std::size_t tagSize_ = 0;
  std::size_t value_ = 0;
};

// The start of a file as its header tells it: the character set and the grammar, and the source to read the
// whole file from (the header's bytes served again: the file is opened once, since it may be a pipe).
struct TFileStart {
  std::unique_ptr<TByteSource> Source;
  TCharset Charset = TCharset::Utf8;
  bool Gedcom7 = false;
};
TFileStart ReadFileStart(std::unique_ptr<TByteSource> source);

class TGedLineReader {
 public:
  // Opens the file and settles its character set; false when it cannot be opened.
  bool Open(const char* fileName);
  // The same over a source already open (bytes in memory).
  void Open(std::unique_ptr<TByteSource> source);
  // Reads a part of a file whose start is known: its lines are counted from 1 within the part, and no header
  // is looked for.
  void OpenPart(std::unique_ptr<TByteSource> source, TCharset charset, bool gedcom7);
  // The lines split so far, continuations, blank lines and lines of damage included.
  std::size_t FileLines() const { return fileLines_; }
  // Whether the header names GEDCOM 7 (HEAD.GEDC.VERS beginning "7."): the file is then UTF-8 whatever it
  // says, and its lines are read by the 7.0 grammar.
  bool IsGedcom7() const { return gedcom7_; }
  // Reads the next line with its continuations; false at the end of the file.
  bool ReadField();
  const TGedLine& Current() const { return lines_[current_]; }
  // The numbers of the lines passed over so far for an overlong id or tag, in file order; the lines under
  // each went with it.
  const std::vector<std::size_t>& OverlongLines() const { return overlongLines_; }

 private:
  bool ReadLine(TGedLine& line);

  std::unique_ptr<TLineSplitter> splitter_;
  std::unique_ptr<TLineDecoder> decoder_;
  // The current line and the one read after it to see whether it continues it; they trade places.
  TGedLine lines_[2];
  int current_ = 0;
  bool hasNext_ = false;
  std::size_t fileLines_ = 0;  // the lines of the file split so far
  std::vector<std::size_t> overlongLines_;
  bool gedcom7_ = false;
};

}  // namespace yorvane::kinfile
