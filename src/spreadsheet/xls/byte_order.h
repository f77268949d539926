// Little-endian numbers appended to or patched into a byte buffer: the byte order of every field of the
// Excel 97 records and of the compound file around them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace yorvane::xls {

using TBytes = std::vector<uint8_t>;

inline void PutU8(TBytes& out, uint8_t value) { out.push_back(value); }

inline void PutU16(TBytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(TBytes& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void PutU64(TBytes& out, uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// An IEEE 754 double, as BIFF stores margins.
inline void PutF64(TBytes& out, double value) { PutU64(out, std::bit_cast<uint64_t>(value)); }

inline void PutBytes(TBytes& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

inline void PutZeros(TBytes& out, std::size_t count) { out.insert(out.end(), count, 0); }

// UTF-16 code units, each as two bytes, low byte first.
inline void PutUtf16(TBytes& out, std::u16string_view text) {
  for (char16_t unit : text) PutU16(out, static_cast<uint16_t>(unit));
}

inline void PatchU32(TBytes& out, std::size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint16_t GetU16(std::span<const uint8_t> in, std::size_t offset) {
  return static_cast<uint16_t>(in[offset] | (in[offset + 1] << 8));
}

inline uint32_t GetU32(std::span<const uint8_t> in, std::size_t offset) {
  return static_cast<uint32_t>(in[offset]) | (static_cast<uint32_t>(in[offset + 1]) << 8) |
         (static_cast<uint32_t>(in[offset + 2]) << 16) | (static_cast<uint32_t>(in[offset + 3]) << 24);
}

inline double GetF64(std::span<const uint8_t> in, std::size_t offset) {
  uint64_t bits = GetU32(in, offset) | (static_cast<uint64_t>(GetU32(in, offset + 4)) << 32);
  return std::bit_cast<double>(bits);
}

}  // namespace yorvane::xls
