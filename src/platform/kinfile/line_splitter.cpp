// Line splitting over a buffer that is refilled in large blocks and grows only for a longer line.
#include "platform/kinfile/line_splitter.h"

#include <cstring>

namespace yorvane::kinfile {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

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
