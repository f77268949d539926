// The character set of a GEDCOM file and the decoding of its lines to UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace yorvane::kinfile {

enum class TCharset { Utf8, Ansel, Windows1252, Cp437, MacRoman, Latin1 };

// The character set a HEAD CHAR value names (ASCII letters in any case, blanks around it ignored). UTF-8,
// ASCII, UNICODE and every unknown value give UTF-8.
TCharset CharsetOfCharValue(std::string_view value);

// Turns the lines of one file into UTF-8. No invalid UTF-8 comes out and no byte is dropped: in a file
// taken as UTF-8, a line that is not valid UTF-8 is read as windows-1252.
class TLineDecoder {
 public:
  explicit TLineDecoder(TCharset charset);

  // The line as UTF-8; the view is the line itself or text held until the next call.
  std::string_view Decode(std::string_view line);

 private:
  std::string_view DecodeCharset(std::string_view line);
  std::string_view DecodeAnsel(std::string_view line);
  std::string_view WithoutNul(std::string_view text);

  TCharset charset_;
  std::unique_ptr<TSingleByteDecoder> codePage_;  // the code page of the file, if it has one
  TSingleByteDecoder windows1252_;                // for bad UTF-8 and bytes ANSEL leaves unassigned
  std::string scratch_;
  std::string nulFree_;  // the line with its zero bytes replaced
};

}  // namespace yorvane::kinfile
