// Plain and UTF-16 byte sources over a POSIX file descriptor or bytes in memory; ICU decodes UTF-16.
#include "platform/kinfile/byte_source.h"

#include <fcntl.h>
#include <unistd.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace yorvane::kinfile {
namespace {

// The raw bytes of a file or a buffer. The bytes read to look for a byte-order mark are served again first,
// less the mark.
class TRawSource : public TByteSource {
 public:
  bool HasUtf8Mark() const override { return utf8Mark_; }
  void SetUtf8Mark() { utf8Mark_ = true; }

  // Reads the first bytes (up to 4) to be looked at.
  std::string_view Peek() {
    while (prefix_.size() < 4) {
      char bytes[4];
      const std::size_t got = ReadRaw(bytes, 4 - prefix_.size());
      if (got == 0) break;
      prefix_.append(bytes, got);
    }
    return prefix_;
  }
  void SkipPrefix(std::size_t count) { prefixPos_ = count; }

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (prefixPos_ < prefix_.size()) {
      const std::size_t count = std::min(capacity, prefix_.size() - prefixPos_);
      std::memcpy(buffer, prefix_.data() + prefixPos_, count);
      prefixPos_ += count;
      return count;
    }
    return ReadRaw(buffer, capacity);
  }

 private:
  virtual std::size_t ReadRaw(char* buffer, std::size_t capacity) = 0;

  std::string prefix_;
  std::size_t prefixPos_ = 0;
  bool utf8Mark_ = false;
};

// The file itself, through its descriptor.
class TFileSource final : public TRawSource {
 public:
  explicit TFileSource(int fd) : fd_(fd) {}
  ~TFileSource() override { ::close(fd_); }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

 private:
  std::size_t ReadRaw(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      // A read error is not the end of the file: the reader reports it, so that no part of a file passes
      // for the whole.
      if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "read");
    }
  }

  int fd_;
};

// Bytes held in memory by the caller.
class TMemorySource final : public TRawSource {
 public:
  explicit TMemorySource(std::string_view bytes) : bytes_(bytes) {}

 private:
  std::size_t ReadRaw(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min(capacity, bytes_.size());
    std::memcpy(buffer, bytes_.data(), count);
    bytes_.remove_prefix(count);
    return count;
  }

  std::string_view bytes_;
};

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// UTF-16 (little- or big-endian) decoded to UTF-8 a chunk at a time. A lone surrogate becomes U+FFFD.
class TUtf16Source final : public TByteSource {
 public:
  TUtf16Source(std::unique_ptr<TRawSource> file, const char* converterName) : file_(std::move(file)) {
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open(converterName, &status));
    if (U_FAILURE(status)) converter_.reset();
  }

  bool IsUtf16() const override { return true; }

  std::size_t Read(char* buffer, std::size_t capacity) override {
    while (outPos_ == out_.size()) {
      if (done_ || !converter_) return 0;
      Refill();
    }
    const std::size_t count = std::min(capacity, out_.size() - outPos_);
    std::memcpy(buffer, out_.data() + outPos_, count);
    outPos_ += count;
    return count;
  }

 private:
  void Refill() {
    constexpr std::size_t kChunk = 1 << 16;
    raw_.resize(kChunk);
    raw_.resize(file_->Read(raw_.data(), raw_.size()));
    const bool atEnd = raw_.empty();

    units_.resize(held_.size() + raw_.size() / 2 + 4);
    std::copy(held_.begin(), held_.end(), units_.begin());
    UChar* target = units_.data() + held_.size();
    const char* source = raw_.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter_.get(), &target, units_.data() + units_.size(), &source, raw_.data() + raw_.size(),
                   nullptr, atEnd, &status);
    std::size_t count = target - units_.data();
    held_.clear();
    // A lead surrogate at the end of the chunk waits for its trail in the next one.
    if (!atEnd && count > 0 && U16_IS_LEAD(units_[count - 1])) {
      held_.push_back(units_[count - 1]);
      --count;
    }

    out_.resize(count * 3);
    int32_t length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out_.data(), static_cast<int32_t>(out_.size()), &length, units_.data(),
                       static_cast<int32_t>(count), 0xFFFD, nullptr, &status);
    out_.resize(U_SUCCESS(status) ? length : 0);
    outPos_ = 0;
    done_ = atEnd;
  }

  std::unique_ptr<TRawSource> file_;
  std::unique_ptr<UConverter, ConverterCloser> converter_;
  std::vector<char> raw_;
  std::vector<UChar> units_;
  std::vector<UChar> held_;
  std::string out_;
  std::size_t outPos_ = 0;
  bool done_ = false;
};

}  // namespace

std::size_t TRewindSource::Read(char* buffer, std::size_t capacity) {
  if (rewound_ && pos_ < kept_.size()) {
    const std::size_t count = std::min(capacity, kept_.size() - pos_);
    std::memcpy(buffer, kept_.data() + pos_, count);
    pos_ += count;
    if (pos_ == kept_.size()) {
      std::string().swap(kept_);  // served: let it go
      pos_ = 0;
    }
    return count;
  }
  const std::size_t got = source_->Read(buffer, capacity);
  if (!rewound_) kept_.append(buffer, got);
  return got;
}

namespace {

// The source as its first bytes tell: EF BB BF is dropped; FF FE or FE FF (dropped), or a first character
// "0" as UTF-16 without a mark, make a UTF-16 source.
std::unique_ptr<TByteSource> MarkedSource(std::unique_ptr<TRawSource> file) {
  const std::string_view head = file->Peek();
  auto startsWith = [&](std::string_view bytes) { return head.substr(0, bytes.size()) == bytes; };
  using namespace std::string_view_literals;
  if (startsWith("\xEF\xBB\xBF"sv)) {
    file->SkipPrefix(3);
    file->SetUtf8Mark();
    return file;
  }
  if (startsWith("\xFF\xFE"sv) || startsWith("\xFE\xFF"sv)) {
    const bool little = head[0] == '\xFF';
    file->SkipPrefix(2);
    return std::make_unique<TUtf16Source>(std::move(file), little ? "UTF-16LE" : "UTF-16BE");
  }
  // Without a mark, a GEDCOM file begins with the level number 0, which tells the byte order.
  if (startsWith("0\0"sv)) return std::make_unique<TUtf16Source>(std::move(file), "UTF-16LE");
  if (startsWith("\0" "0"sv)) return std::make_unique<TUtf16Source>(std::move(file), "UTF-16BE");
  return file;
}

}  // namespace

std::unique_ptr<TByteSource> OpenByteSource(const char* fileName) {
  const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return MarkedSource(std::make_unique<TFileSource>(fd));
}

std::unique_ptr<TByteSource> MemoryByteSource(std::string_view bytes) {
  return MarkedSource(std::make_unique<TMemorySource>(bytes));
}

}  // namespace yorvane::kinfile
