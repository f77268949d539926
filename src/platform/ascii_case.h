// Texts compared and hashed with the case of ASCII letters ignored: record ids, month names, qualifiers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace yorvane {

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

// FNV-1a over the upper-cased bytes: texts equal ignoring ASCII case hash alike.
inline uint64_t HashIgnoringAsciiCase(std::string_view text) noexcept {
  uint64_t h = 14695981039346656037ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(UpperAscii(c));
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace yorvane
