// One part of a GEDCOM file, its lines parsed where its bytes lie: each line's id, tag and value are ended by a
// zero written over the sign, blank or line end after them, and a continuation's text is moved back to the end
// of the value it continues. Only a line whose bytes change in decoding is copied (to the end of the part's
// text). The lines are those the line-by-line reader gives, numbered from the part's first line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/kinfile/kinfile.h"
#include "platform/kinfile/line_decoder.h"

namespace yorvane::kinfile {

struct TFilePart {
  std::string Text;  // the part's bytes, parsed where they lie, and the texts of the lines decoded after them
  // Its lines as the exports hand them, their texts in Text, their numbers counted in the part or, once it is
  // handed on without work done on it, in the whole file.
  std::vector<kinline> Lines;
  std::vector<std::size_t> OverlongLines;  // the numbers of the lines passed over as damage
  std::size_t FileLines = 0;               // the lines of the file in the part
  std::size_t LinesBefore = 0;             // the lines of the file before the part, once it is handed on
  void* Work = nullptr;                    // what the work on its lines made of it
};

// Parses the part whose bytes are its Text (a whole number of lines, the file's marks taken off, in the file's
// character set; UTF-8 for GEDCOM 7), filling in its lines. The lists of a part parsed before are reused. The
// texts stay where they are when the part is moved.
void ParsePartInPlace(TFilePart& part, TCharset charset, bool gedcom7);

}  // namespace yorvane::kinfile
