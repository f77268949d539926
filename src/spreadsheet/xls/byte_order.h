// Little-endian numbers appended to or patched into a byte buffer: the byte order of every field of the
// Excel 97 records and of the compound file around them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace yorvane::xls {

// A byte buffer: the writers of the program build their files in std::string.
using TBytes = std::string;

inline void PutU8(TBytes& out, uint8_t value) { out.push_back(static_cast<char>(value)); }

inline void PutU16(TBytes& out, uint16_t value) {
  const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
  out.append(bytes, 2);
}

inline void PutU32(TBytes& out, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 24)};
  out.append(bytes, 4);
}

inline void PutU64(TBytes& out, uint64_t value) {
  PutU32(out, static_cast<uint32_t>(value));
  PutU32(out, static_cast<uint32_t>(value >> 32));
}

// An IEEE 754 double, as BIFF stores margins.
inline void PutF64(TBytes& out, double value) { PutU64(out, std::bit_cast<uint64_t>(value)); }

inline void PutBytes(TBytes& out, std::string_view bytes) { out.append(bytes); }

inline void PutZeros(TBytes& out, std::size_t count) { out.append(count, '\0'); }

// UTF-16 code units, each as two bytes, low byte first.
inline void PutUtf16(TBytes& out, std::u16string_view text) {
  for (char16_t unit : text) PutU16(out, static_cast<uint16_t>(unit));
}

inline void PatchU32(TBytes& out, std::size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>(value >> (8 * i));
}

inline uint8_t GetU8(std::string_view in, std::size_t offset) { return static_cast<uint8_t>(in[offset]); }

inline uint16_t GetU16(std::string_view in, std::size_t offset) {
  return static_cast<uint16_t>(GetU8(in, offset) | (GetU8(in, offset + 1) << 8));
}

inline uint32_t GetU32(std::string_view in, std::size_t offset) {
  return static_cast<uint32_t>(GetU16(in, offset)) | (static_cast<uint32_t>(GetU16(in, offset + 2)) << 16);
}

inline double GetF64(std::string_view in, std::size_t offset) {
  uint64_t bits = GetU32(in, offset) | (static_cast<uint64_t>(GetU32(in, offset + 4)) << 32);
  return std::bit_cast<double>(bits);
}

}  // namespace yorvane::xls
