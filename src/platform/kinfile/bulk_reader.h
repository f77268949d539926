// A whole GEDCOM file read in parts on several threads: the bytes are read in large blocks and cut before
// level-0 lines (where no continuation and no passing over of damage can reach across), each part is split
// into lines, decoded and parsed where its bytes lie, on a thread of its own, and the parts are handed on in
// file order. The lines are those the line-by-line reader gives, with the same numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/kinfile/ged_line_reader.h"
#include "platform/kinfile/part_parser.h"

namespace yorvane::kinfile {

// The bytes a part holds at least, where the file goes on: large enough that a thread's start is small beside its
// work, small enough that parts in flight hold little memory.
inline constexpr std::size_t kPartBytes = 1024 * 1024;

// Reads the file whose start is given in parts on up to `threads` threads (1: all on the calling thread), does
// `work` (when given) on each part on the thread that parsed it, its line numbers counted from the part's first
// line, and hands each part, in file order, to `take` on the calling thread: its lines numbered in the file,
// or, when work was done on it, as the work saw them (LinesBefore tells where they lie); its lines passed over
// are numbered in the file. `take` answers false to stop the reading. A failure to read the file on is thrown, after the parts before it
// were handed on.
void ReadInParts(TFileStart start, unsigned threads, const std::function<void(TFilePart&)>& work,
                 const std::function<bool(const TFilePart&)>& take);

}  // namespace yorvane::kinfile
