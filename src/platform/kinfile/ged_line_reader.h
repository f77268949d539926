// The lines of one GEDCOM file as level, id, tag and value, in UTF-8, with CONC and CONT lines joined into
// the line they continue.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/kinfile/line_decoder.h"
#include "platform/kinfile/line_splitter.h"

namespace yorvane::kinfile {

struct TGedLine {
  short Level = 0;
  std::string Xref;   // the id without its @ signs, or empty
  std::string Tag;
  std::string Value;  // the rest of the line after the tag and one blank, as written
};

// Splits one line (blanks and tabs before the level number allowed) into its parts; false when it does not
// begin with a level number.
bool ParseGedLine(std::string_view text, TGedLine& line);

class TGedLineReader {
 public:
  // Opens the file and settles its character set; false when it cannot be opened.
  bool Open(const char* fileName);
  // Reads the next line with its continuations; false at the end of the file.
  bool ReadField();
  const TGedLine& Current() const { return current_; }

 private:
  bool ReadLine(TGedLine& line);

  std::unique_ptr<TLineSplitter> splitter_;
  std::unique_ptr<TLineDecoder> decoder_;
  TGedLine current_;
  TGedLine next_;         // the line read after the current one to see whether it continues it
  bool hasNext_ = false;
};

}  // namespace yorvane::kinfile
