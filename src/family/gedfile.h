// Line access to a GEDCOM file through the record-reader library.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace yorvane {

// Steps through the lines of one GEDCOM file. The open file lives in the record-reader library, so at most
// one TReadGed may exist at a time.
class TReadGed {
 public:
  // Opens the file (an unreadable file simply yields no lines); reads no line yet.
  TReadGed(const std::string& fileName, bool flag);
  ~TReadGed();
  TReadGed(const TReadGed&) = delete;
  TReadGed& operator=(const TReadGed&) = delete;

  // Reads the next line; false at the end of the file. Throws when the file cannot be read on.
  bool ReadNext();
  short GetLevel() const;
  std::string GetXref() const;   // the id without its @ signs, or empty
  std::string GetTag() const;
  std::string GetValue() const;

  // The same texts without a copy; each view stays valid until the next ReadNext.
  std::string_view XrefView() const;
  std::string_view TagView() const;
  std::string_view ValueView() const;

 private:
  std::string fileName_;  // for the message of a read error
};

}  // namespace yorvane
