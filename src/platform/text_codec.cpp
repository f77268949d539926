// Code-page decoding over ICU's converters, and the UTF-8 validity check over ICU's UTF-8 macros.
#include "platform/text_codec.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace yorvane {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

// Returns false at the first ill-formed sequence and true otherwise; empty text is valid.
bool IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    // Most GEDCOM text is ASCII: step over it eight bytes at a time.
    while (i + 8 <= length) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      // A set top bit in any of the eight bytes ends the fast step. For "abcdefg\xC3…" the word is
      // not all ASCII, so the byte loop below passes the seven ASCII bytes and stops at 0xC3.
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    while (i < length && bytes[i] < 0x80) ++i;
    if (i >= length) break;
    UChar32 c;
    // U8_NEXT moves i past one sequence and gives a negative c when that sequence is ill-formed.
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string ToValidUtf8(std::string_view text) {
  // Text that is already valid is returned as a plain copy, without the loop below.
  if (IsValidUtf8(text)) return std::string(text);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  std::string out;
  // A bad byte grows from one byte to three, so a little room is added beyond the input size.
  out.reserve(text.size() + 8);
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);  // a bad sequence is passed over as ICU's converters do: its longest bad start
    if (c < 0) {
      out.append("\xEF\xBF\xBD");
    } else {
      // A good sequence is copied as its original bytes, not re-encoded.
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

std::string ToPlainUtf8(std::string_view text) {
  std::string out = ToValidUtf8(text);
  std::string plain;
  plain.reserve(out.size());
  for (const char c : out) {
    const auto byte = static_cast<unsigned char>(c);
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so this byte test only ever
    // matches whole ASCII characters.
    if (byte < 0x20 || byte == 0x7F) {
      plain.append("\xEF\xBF\xBD");
    } else {
      plain.push_back(c);
    }
  }
  return plain;
}

TSingleByteDecoder::TSingleByteDecoder(const char* icuName) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(icuName, &status));
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("Cannot open the ICU converter \"") + icuName + "\": " +
                             u_errorName(status));
  }
  // Each upper byte is converted on its own, once; AppendUtf8 then only looks the bytes up in the
  // table.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char in = static_cast<char>(byte);
    UChar units[4];
    status = U_ZERO_ERROR;
    int32_t count = ucnv_toUChars(converter.get(), units, 4, &in, 1, &status);
    UChar32 c = 0xFFFD;
    if (U_SUCCESS(status) && count > 0) {
      int32_t at = 0;
      // U16_NEXT joins a surrogate pair into one code point when ICU gives two units.
      U16_NEXT(units, at, count, c);
    }
    if (c < 0 || c == 0x1A) c = 0xFFFD;  // an unmapped byte; ICU gives SUB for it in some tables
    char utf8[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(utf8, length, c);
    upper_[byte - 0x80].assign(utf8, length);
  }
}

void TSingleByteDecoder::AppendUtf8(std::string& out, std::string_view bytes) const {
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) continue;
    // ASCII runs are copied in one append each. For "ab\xE9c", "ab" is copied at i == 2, then the
    // table text of 0xE9, and "c" is copied after the loop.
    out.append(bytes.data() + start, i - start);
    out += upper_[byte - 0x80];
    start = i + 1;
  }
  out.append(bytes.data() + start, bytes.size() - start);
}

std::string TSingleByteDecoder::ToUtf8(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  AppendUtf8(out, bytes);
  return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
  // A function-local static is built once, on the first call, and then shared read-only.
  static const TSingleByteDecoder decoder("windows-1252");
  return decoder.ToUtf8(text);
}

}  // namespace yorvane
