// Line splitting over a buffer that is refilled in large blocks and grows only for a longer line.
#include "platform/kinfile/line_splitter.h"

#include <cstring>

namespace yorvane::kinfile {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

}  // namespace

TLineSplitter::TLineSplitter(std::unique_ptr<TByteSource> source)
    : source_(std::move(source)), buffer_(kBlockSize) {}

// Finds the first CR or LF. The LF found is remembered, so a file of lone CRs is not searched to its end for
// an LF at every line.
const char* TLineSplitter::FindLineEnd(const char* from, const char* end) {
  if (lf_ == nullptr || lf_ < from) {
    const void* found = std::memchr(from, '\n', end - from);
    lf_ = found ? static_cast<const char*>(found) : end;
  }
  if (const void* cr = std::memchr(from, '\r', lf_ - from)) return static_cast<const char*>(cr);
  return lf_ < end ? lf_ : nullptr;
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
      pos_ = lineEnd - buffer_.data() + 1;
      skipLf_ = *lineEnd == '\r';
      return true;
    }
    if (eof_) {
      if (pos_ == end_) return false;
      line = std::string_view(begin, end - begin);  // the last line has no line end
      pos_ = end_;
      return true;
    }
    Fill();
  }
}

}  // namespace yorvane::kinfile
