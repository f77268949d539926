// Line access to a GEDCOM file through the record-reader library.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yorvane {

// The GEDCOM text of a file as the record-reader library is given it: a GEDZIP archive's gedcom.ged read whole
// (which the library reads in place), or none for a file it reads itself; and the text's length in bytes, when
// it can be told. An archive that is no ZIP archive or holds no gedcom.ged throws EGedReadError.
struct TGedText {
  std::optional<std::string> Archived;
  std::optional<std::size_t> Size;
};
TGedText GedTextOf(const std::string& fileName);

// Steps through the lines of one GEDCOM file. The open file lives in the record-reader library, one for the
// whole process: a TReadGed has the library to itself from open to close, and one made meanwhile on another
// thread waits until then. A thread must not make a second while it has one.
class TReadGed {
 public:
  // Opens the file (an unreadable file simply yields no lines); reads no line yet. A GEDZIP archive
  // (IsGedzipFile) is read through its gedcom.ged; one that is no ZIP archive or holds no gedcom.ged throws
  // EGedReadError naming the file.
  TReadGed(const std::string& fileName, bool flag);
  ~TReadGed();
  TReadGed(const TReadGed&) = delete;
  TReadGed& operator=(const TReadGed&) = delete;

  // Reads the next line; false at the end of the file. Throws EGedReadError, naming the file and the line,
  // when the file cannot be read on.
  bool ReadNext();
  short GetLevel() const;
  std::string GetXref() const;   // the id without its @ signs, or empty
  std::string GetTag() const;
  std::string GetValue() const;
  // Whether the file's header names GEDCOM 7 (HEAD.GEDC.VERS beginning "7."); known once it is open.
  bool IsGedcom7() const;
  // The length in bytes of the GEDCOM text (of gedcom.ged for an archive), when it can be told.
  std::optional<std::size_t> TextSize() const;

  // The current line's number in the file, counted from 1.
  std::size_t LineNumber() const;
  // The numbers of the lines passed over so far as damage (an id or tag longer than the reader takes, with the
  // lines under it), in file order.
  std::vector<std::size_t> OverlongLines() const;

  // The same texts without a copy; each view stays valid until the next ReadNext.
  std::string_view XrefView() const;
  std::string_view TagView() const;
  std::string_view ValueView() const;

 private:
  // Read before the library is held.
  TGedText text_;
  std::unique_lock<std::mutex> library_;  // held from open to close
  std::string fileName_;                  // for the message of a read error
  std::size_t lines_ = 0;                 // the lines read so far
};

}  // namespace yorvane
