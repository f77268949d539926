// Splits a byte source into lines ending at LF, CR LF or a lone CR, without a limit on their length.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/kinfile/byte_source.h"

namespace yorvane::kinfile {

class TLineSplitter {
 public:
  explicit TLineSplitter(std::unique_ptr<TByteSource> source);

  // The next line without its line end; false at the end of the file. The view stays valid until the next
  // call.
  bool Next(std::string_view& line);
  // Whether the line last returned is ASCII without zero bytes. The bytes are checked a block at a time,
  // far faster than line by line.
  bool LastLineIsPlain() const { return lastPlain_; }

 private:
  const char* FindLineEnd(const char* from, const char* end);
  bool IsPlain(const char* from, const char* end);
  void Fill();

  std::unique_ptr<TByteSource> source_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;  // start of the unread bytes
  std::size_t end_ = 0;  // end of the bytes read
  bool eof_ = false;
  bool skipLf_ = false;         // the last line ended in CR: an LF right after it belongs to that line end
  const char* lf_ = nullptr;    // the next LF at or after pos_ (end of the bytes when none), once searched
  const char* cr_ = nullptr;    // the same for CR
  const char* unplain_ = nullptr;  // the same for a byte that is not ASCII, or zero
  bool lastPlain_ = false;
};

}  // namespace yorvane::kinfile
