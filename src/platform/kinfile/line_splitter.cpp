// Line splitting over a buffer that is refilled in large blocks and grows only for a longer line.
#include "platform/kinfile/line_splitter.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace yorvane::kinfile {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

}  // namespace

// One pass finds the line end and tells whether the line is plain, sixteen bytes at a time where the processor
// allows.
const char* ScanToLineEnd(const char* from, const char* end, bool& plain) {
  plain = true;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  for (; end - from >= 16; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
    // The high bit of a byte marks a byte past ASCII.
    auto unplain = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, zero))));
    if (ends != 0) {
      const int first = __builtin_ctz(ends);
      if ((unplain & ((1u << first) - 1)) != 0) plain = false;
      return from + first;
    }
    if (unplain != 0) plain = false;
  }
#endif
  for (; from < end; ++from) {
    const auto byte = static_cast<unsigned char>(*from);
    if (byte == '\n' || byte == '\r') return from;
    if (byte == 0 || byte >= 0x80) plain = false;
  }
  return nullptr;
}

TLineSplitter::TLineSplitter(std::unique_ptr<TByteSource> source)
    : source_(std::move(source)), buffer_(kBlockSize) {}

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
    bool plain = true;
    if (const char* lineEnd = ScanToLineEnd(begin, end, plain)) {
      line = std::string_view(begin, lineEnd - begin);
      lastPlain_ = plain;
      pos_ = lineEnd - buffer_.data() + 1;
      skipLf_ = *lineEnd == '\r';
      return true;
    }
    if (eof_) {
      if (pos_ == end_) return false;
      line = std::string_view(begin, end - begin);  // the last line has no line end
      lastPlain_ = plain;
      pos_ = end_;
      return true;
    }
    Fill();
  }
}

}  // namespace yorvane::kinfile
