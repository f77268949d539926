// The bytes of a GEDCOM file, with a UTF-8 byte-order mark dropped and UTF-16 decoded to UTF-8.
#pragma once

#include <cstddef>
#include <memory>

namespace yorvane::kinfile {

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Reads up to capacity bytes into the buffer; 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  // Whether the file is UTF-16 (its text then arrives as UTF-8, whatever its header says).
  virtual bool IsUtf16() const { return false; }
};

// Opens the file for reading from its start; null when it cannot be opened. The first bytes decide the
// form: EF BB BF is dropped; FF FE or FE FF (dropped), or a first character "0" as UTF-16 without a mark,
// make a UTF-16 source.
std::unique_ptr<TByteSource> OpenByteSource(const char* fileName);

}  // namespace yorvane::kinfile
