// Helpers of the GEDCOM generators and the dump tool of bench/: GEDCOM lines written in large blocks, and ids
// spelled in the other case.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// GEDCOM lines gathered in memory and written to the file a megabyte at a time; the rest when destroyed.
class TGedText {
 public:
  explicit TGedText(FILE* out) : out_(out) {}
  TGedText(const TGedText&) = delete;
  TGedText& operator=(const TGedText&) = delete;
  ~TGedText() { Flush(); }

  // Writes "level tag value", or "level tag" for an empty value.
  void Line(int level, std::string_view tag, std::string_view value = {}) {
    buffer_ += std::to_string(level);
    buffer_ += ' ';
    buffer_ += tag;
    if (!value.empty()) {
      buffer_ += ' ';
      buffer_ += value;
    }
    buffer_ += '\n';
    if (buffer_.size() > (1 << 20)) Flush();
  }
  // Writes the text as it is.
  void Write(std::string_view text) { buffer_ += text; }

 private:
  void Flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    buffer_.clear();
  }

  FILE* out_;
  std::string buffer_;
};

// The id with the case of every ASCII letter turned round ("I12" gives "i12").
inline std::string OtherCase(std::string id) {
  for (char& c : id) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return id;
}
