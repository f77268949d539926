// A whole GEDCOM file read in parts on every core through the record-reader library: each part's lines are
// worked on by the thread that read them, and what the work made of the parts is taken in file order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/kinfile/kinfile.h"

namespace yorvane {

// The lines of one part, stepped through as TReadGed steps through a file: no line is current until the first
// ReadNext. Their numbers count from the part's first line (1). A load asks each line for its parts several
// times, so they are read where they are called.
class TPartLines {
 public:
  explicit TPartLines(const ::kinpart& part) : part_(part) {}

  bool ReadNext() {
    if (next_ >= part_.count) {
      line_ = nullptr;
      return false;
    }
    line_ = &part_.lines[next_++];
    return true;
  }
  short GetLevel() const { return line_ ? line_->level : 0; }
  std::string_view XrefView() const { return line_ ? std::string_view(line_->xref, line_->xreflen) : ""; }
  std::string_view TagView() const { return line_ ? std::string_view(line_->tag, line_->taglen) : ""; }
  std::string_view ValueView() const { return line_ ? std::string_view(line_->value, line_->valuelen) : ""; }
  std::size_t LineNumber() const { return line_ ? line_->lineno : 0; }
  // Whether the file's header names GEDCOM 7.
  bool IsGedcom7() const { return part_.ged7 == 1; }

 private:
  const ::kinpart& part_;
  const ::kinline* line_ = nullptr;
  std::size_t next_ = 0;
};

// What the work on a part made of it.
class TPartWork {
 public:
  virtual ~TPartWork() = default;
};

// Where a part taken lies in the file.
struct TPartPlace {
  std::size_t LinesBefore = 0;                   // the lines of the file before the part
  std::span<const unsigned long> OverlongLines;  // the part's lines passed over as damage, numbered in the file
  std::optional<std::size_t> TextSize;           // the length of the GEDCOM text, when it can be told
  bool Gedcom7 = false;                          // whether the file's header names GEDCOM 7
};

// The files smaller than this are read on one thread beside the one that takes the parts: more cost more to
// start than they save.
inline constexpr std::size_t kOneThreadBytes = 8 * 1024 * 1024;

// Reads the file (a GEDZIP archive through its gedcom.ged) in parts on every core, or on at most `threads`
// (0: every core): `work` runs on the thread
// that read a part, parts in any order and several at once, and must be safe to run so; `take` then gets what
// it made, on the calling thread, in file order, and answers false to stop the reading. A file that cannot be
// opened gives no parts; one that cannot be read on throws EGedReadError (as TReadGed does) once the parts
// before the failure were taken, and std::bad_alloc when memory ran out. An exception from `work` or `take`
// stops the reading and is thrown again.
void ReadGedInParts(const std::string& fileName, const std::function<std::unique_ptr<TPartWork>(TPartLines&)>& work,
                    const std::function<bool(std::unique_ptr<TPartWork>, const TPartPlace&)>& take,
                    unsigned threads = 0);

}  // namespace yorvane
