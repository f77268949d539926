// Line decoding: UTF-8 checked, code pages through ICU, ANSEL through its table with the diacritics moved
// after their letters and the result composed (NFC).
#include "platform/kinfile/line_decoder.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstring>

#include "platform/ascii_case.h"
#include "platform/kinfile/ansel_table.h"

namespace yorvane::kinfile {
namespace {

bool IsAscii(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

// Whether the text is ASCII without zero bytes, eight bytes at a time. Such a line reads the same in every
// character set the decoder knows and needs no work: checking this in one pass first keeps the usual line
// from being scanned once for zero bytes and again for its character set.
bool IsAsciiWithoutNul(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    // The second test is the classic one for a zero byte in a word of bytes below 0x80.
    if ((word & kHighBits) != 0 || ((word - kOnes) & ~word & kHighBits) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0 || byte >= 0x80) return false;
  }
  return true;
}

std::string UpperTrimmed(std::string_view value) {
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
  std::string upper(value);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

void AppendCodePoint(std::string& out, char32_t c) {
  char bytes[4];
  int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
  out.append(bytes, length);
}

}  // namespace

TCharset CharsetOfCharValue(std::string_view value) {
  const std::string name = UpperTrimmed(value);
  if (name == "ANSEL") return TCharset::Ansel;
  if (name == "ANSI" || name == "WINDOWS-1252" || name == "CP1252") return TCharset::Windows1252;
  if (name == "IBMPC" || name == "IBM PC" || name == "CP437") return TCharset::Cp437;
  if (name == "MACINTOSH" || name == "MACROMAN") return TCharset::MacRoman;
  if (name == "ISO-8859-1" || name == "LATIN1") return TCharset::Latin1;
  return TCharset::Utf8;
}

TLineDecoder::TLineDecoder(TCharset charset) : charset_(charset), windows1252_("windows-1252") {
  switch (charset) {
    case TCharset::Cp437: codePage_ = std::make_unique<TSingleByteDecoder>("ibm-437"); break;
    case TCharset::MacRoman: codePage_ = std::make_unique<TSingleByteDecoder>("macintosh"); break;
    case TCharset::Latin1: codePage_ = std::make_unique<TSingleByteDecoder>("ISO-8859-1"); break;
    default: break;
  }
}

std::string_view TLineDecoder::Decode(std::string_view line) {
  if (IsAsciiWithoutNul(line)) return line;
  return WithoutNul(DecodeCharset(line));
}

// A zero byte would end the text the library hands out: it becomes U+FFFD, and the rest of the line stays. It
// is replaced after decoding, so that the bytes of U+FFFD are not read again in the file's character set. (A
// zero byte is U+0000 in every set here, and no other character has a zero byte in UTF-8.)
std::string_view TLineDecoder::WithoutNul(std::string_view text) {
  if (std::memchr(text.data(), '\0', text.size()) == nullptr) return text;
  nulFree_.clear();
  for (const char c : text) {
    if (c == '\0') {
      nulFree_ += "\xEF\xBF\xBD";
    } else {
      nulFree_ += c;
    }
  }
  return nulFree_;
}

std::string_view TLineDecoder::DecodeCharset(std::string_view line) {
  switch (charset_) {
    case TCharset::Utf8:
      if (IsValidUtf8(line)) return line;
      scratch_.clear();
      windows1252_.AppendUtf8(scratch_, line);
      return scratch_;
    case TCharset::Ansel:
      return IsAscii(line) ? line : DecodeAnsel(line);
    case TCharset::Windows1252:
      if (IsAscii(line)) return line;
      scratch_.clear();
      windows1252_.AppendUtf8(scratch_, line);
      return scratch_;
    default:
      if (IsAscii(line)) return line;
      scratch_.clear();
      codePage_->AppendUtf8(scratch_, line);
      return scratch_;
  }
}

// ANSEL writes a diacritic before its letter, Unicode after it: the marks are held until the next
// character has been written. Bytes ANSEL does not assign are read as windows-1252, so none is lost.
std::string_view TLineDecoder::DecodeAnsel(std::string_view line) {
  scratch_.clear();
  std::string marks;
  bool anyMark = false;
  for (const char byte : line) {
    const auto b = static_cast<unsigned char>(byte);
    if (IsAnselDiacritic(b)) {
      AppendCodePoint(marks, AnselCharacter(b));
      anyMark = true;
      continue;
    }
    if (b < 0x80) {
      scratch_ += byte;
    } else if (const char32_t c = AnselCharacter(b)) {
      AppendCodePoint(scratch_, c);
    } else {
      scratch_ += windows1252_.UpperByte(b);
    }
    scratch_ += marks;
    marks.clear();
  }
  scratch_ += marks;  // marks at the end of the line, with no letter after them, are kept as they are
  if (anyMark) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString text = icu::UnicodeString::fromUTF8(scratch_);
      icu::UnicodeString composed = nfc->normalize(text, status);
      if (U_SUCCESS(status)) {
        scratch_.clear();
        composed.toUTF8String(scratch_);
      }
    }
  }
  return scratch_;
}

}  // namespace yorvane::kinfile
