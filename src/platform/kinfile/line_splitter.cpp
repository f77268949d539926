// Line splitting over a buffer that is refilled in large blocks and grows only for a longer line.
#include "platform/kinfile/line_splitter.h"

#include <cstdint>
#include <cstring>

namespace yorvane::kinfile {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

// The first byte that is not ASCII or is zero, or end. Four words at a time: the test of a word is the
// classic one for a zero byte, with the high bits of the bytes added.
const char* FindUnplainByte(const char* from, const char* end) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  auto unplain = [](uint64_t word) { return ((word - kOnes) & ~word) | word; };
  for (; end - from >= 32; from += 32) {
    uint64_t words[4];
    std::memcpy(words, from, sizeof words);
    if ((unplain(words[0]) | unplain(words[1]) | unplain(words[2]) | unplain(words[3])) & kHighBits) break;
  }
  for (; from < end; ++from) {
    const auto byte = static_cast<unsigned char>(*from);
    if (byte == 0 || byte >= 0x80) return from;
  }
  return end;
}

}  // namespace

TLineSplitter::TLineSplitter(std::unique_ptr<TByteSource> source)
    : source_(std::move(source)), buffer_(kBlockSize) {}

// Finds the first CR or LF. The next LF and the next CR found (or the end of the bytes, when there is none)
// are remembered until a line passes them: a file of LF lines is then searched for a CR once per block rather
// than once per line, and a file of lone CRs is not searched to its end for an LF at every line.
const char* TLineSplitter::FindLineEnd(const char* from, const char* end) {
  auto next = [&](const char*& cached, char c) {
    if (cached == nullptr || cached < from) {
      const void* found = std::memchr(from, c, end - from);
      cached = found ? static_cast<const char*>(found) : end;
    }
  };
  next(lf_, '\n');
  next(cr_, '\r');
  const char* lineEnd = cr_ < lf_ ? cr_ : lf_;
  return lineEnd < end ? lineEnd : nullptr;
}

// Whether the bytes from..end are plain ASCII; the next byte that is not is remembered as the line ends are.
bool TLineSplitter::IsPlain(const char* from, const char* end) {
  if (unplain_ == nullptr || unplain_ < from) unplain_ = FindUnplainByte(from, buffer_.data() + end_);
  return unplain_ >= end;
}

void TLineSplitter::Fill() {
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one line fills the whole buffer
  const std::size_t got = source_->Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) eof_ = true;
  end_ += got;
  lf_ = nullptr;
  cr_ = nullptr;
  unplain_ = nullptr;
}

bool TLineSplitter::Next(std::string_view& line) {
  for (;;) {
    if (skipLf_) {
      if (pos_ == end_ && !eof_) {
        Fill();
        continue;
      }
      if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
      skipLf_ = false;
    }
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + end_;
    if (const char* lineEnd = FindLineEnd(begin, end)) {
      line = std::string_view(begin, lineEnd - begin);
      lastPlain_ = IsPlain(begin, lineEnd);
      pos_ = lineEnd - buffer_.data() + 1;
      skipLf_ = *lineEnd == '\r';
      return true;
    }
    if (eof_) {
      if (pos_ == end_) return false;
      line = std::string_view(begin, end - begin);  // the last line has no line end
      lastPlain_ = IsPlain(begin, end);
      pos_ = end_;
      return true;
    }
    Fill();
  }
}

}  // namespace yorvane::kinfile
