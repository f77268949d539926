// Text in 8-bit code pages turned into UTF-8 through ICU's converters, and the UTF-8 validity check.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace yorvane {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The text as valid UTF-8: each bad sequence becomes U+FFFD. A file name in the file system's encoding (UTF-8
// here) that holds bytes of another is read so.
std::string ToValidUtf8(std::string_view text);

// ToValidUtf8, with every control character (C0 and DEL) also U+FFFD: for names that no file may hold raw,
// such as a font name.
std::string ToPlainUtf8(std::string_view text);

// The windows-1252 bytes as UTF-8. Every byte yields a character (0x81, 0x8D, 0x8F, 0x90 and 0x9D become
// the C1 controls of the same value), so nothing is lost.
std::string Windows1252ToUtf8(std::string_view text);

// A single-byte code page, decoded through the ICU converter of that name. The converter runs once, when the
// decoder is made, to fill a table of the 128 upper bytes; the lower 128 are ASCII.
class TSingleByteDecoder {
 public:
  // Throws std::runtime_error when ICU has no converter of that name.
  explicit TSingleByteDecoder(const char* icuName);

  // Appends the bytes, decoded, to out as UTF-8.
  void AppendUtf8(std::string& out, std::string_view bytes) const;
  std::string ToUtf8(std::string_view bytes) const;
  // The UTF-8 text of one upper byte (0x80 to 0xFF).
  std::string_view UpperByte(unsigned char byte) const { return upper_[byte - 0x80]; }

 private:
  std::array<std::string, 128> upper_;
};

}  // namespace yorvane
