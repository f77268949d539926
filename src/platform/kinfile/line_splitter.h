// Splits a byte source into lines ending at LF, CR LF or a lone CR, without a limit on their length.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/kinfile/byte_source.h"

namespace yorvane::kinfile {

// Finds the first CR or LF from `from` on, or null when there is none before `end`, and tells whether the bytes
// before it are plain: ASCII without zero bytes.
const char* ScanToLineEnd(const char* from, const char* end, bool& plain);

class TLineSplitter {
 public:
  explicit TLineSplitter(std::unique_ptr<TByteSource> source);

  // The next line without its line end; false at the end of the file. The view stays valid until the next
  // call.
  bool Next(std::string_view& line);
  // Whether the line last returned is ASCII without zero bytes (found while its end was looked for).
  bool LastLineIsPlain() const { return lastPlain_; }

 private:
  void Fill();

  std::unique_ptr<TByteSource> source_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;  // start of the unread bytes
  std::size_t end_ = 0;  // end of the bytes read
  bool eof_ = false;
  bool skipLf_ = false;         // the last line ended in CR: an LF right after it belongs to that line end
  bool lastPlain_ = false;      // whether the line last returned is plain ASCII
};

}  // namespace yorvane::kinfile
