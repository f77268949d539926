// A whole GEDCOM file read in parts on several threads: the bytes are read in large blocks and cut before
// level-0 lines (where no continuation and no passing over of damage can reach across), each part is decoded,
// split into lines and parsed on a thread of its own, and the parts are handed on in file order. The lines
// are those the line-by-line reader gives, with the same numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/kinfile/ged_line_reader.h"
#include "platform/kinfile/kinfile.h"

namespace yorvane::kinfile {

// One line of a part: its texts are held, each ended by a zero, in the part's Text.
struct TPartLine {
  short Level = 0;
  std::size_t Number = 0;  // in the whole file, counted from 1
  std::size_t Xref = 0, XrefSize = 0;
  std::size_t Tag = 0, TagSize = 0;
  std::size_t Value = 0, ValueSize = 0;
};

struct TFilePart {
  std::string Text;
  std::vector<TPartLine> Lines;
  std::vector<std::size_t> OverlongLines;  // the numbers, in the whole file, of the lines passed over as damage
  std::size_t FileLines = 0;               // the lines of the file in the part
  std::string Bytes;                       // the part's bytes as read, kept for the next part to use
  std::size_t LinesBefore = 0;             // the lines of the file before the part, once it is handed on
  void* Work = nullptr;                    // what the work on its lines made of it
  std::vector<kinline> Handed;             // its lines as the exports hand them, made again for each part
};

// The bytes a part holds at least, where the file goes on: large enough that a thread's start is small beside its
// work, small enough that parts in flight hold little memory.
inline constexpr std::size_t kPartBytes = 1024 * 1024;

// Reads the file whose start is given in parts on up to `threads` threads (1: all on the calling thread), does
// `work` (when given) on each part on the thread that parsed it, its line numbers counted from the part's first
// line, and hands each part, in file order and its lines numbered in the file, to `take` on the calling thread;
// `take` answers false to stop the reading. A failure to read the file on is thrown, after the parts before it
// were handed on.
void ReadInParts(TFileStart start, unsigned threads, const std::function<void(TFilePart&)>& work,
                 const std::function<bool(const TFilePart&)>& take);

}  // namespace yorvane::kinfile
