// The bytes of a GEDCOM file (on disk or in memory), with a UTF-8 byte-order mark dropped and UTF-16 decoded to UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace yorvane::kinfile {

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Reads up to capacity bytes into the buffer; 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  // Whether the file is UTF-16 (its text then arrives as UTF-8, whatever its header says).
  virtual bool IsUtf16() const { return false; }
  // Whether the file began with the UTF-8 byte-order mark (its text is then UTF-8, whatever its header says).
  virtual bool HasUtf8Mark() const { return false; }
};

// A source read twice from one reading of its file, so that pipes and other inputs that cannot be opened a
// second time are read whole: what is read before Rewind() is kept and served again after it.
class TRewindSource final : public TByteSource {
 public:
  explicit TRewindSource(std::unique_ptr<TByteSource> source) : source_(std::move(source)) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool IsUtf16() const override { return source_->IsUtf16(); }
  bool HasUtf8Mark() const override { return source_->HasUtf8Mark(); }
  // From now on the bytes read so far come again first, then the rest of the file.
  void Rewind() {
    rewound_ = true;
    pos_ = 0;
  }

 private:
  std::unique_ptr<TByteSource> source_;
  std::string kept_;
  std::size_t pos_ = 0;
  bool rewound_ = false;
};

// Another reader of a source that someone else owns.
class TBorrowedSource final : public TByteSource {
 public:
  explicit TBorrowedSource(TByteSource& source) : source_(source) {}
  std::size_t Read(char* buffer, std::size_t capacity) override { return source_.Read(buffer, capacity); }

 private:
  TByteSource& source_;
};

// Opens the file for reading from its start; null when it cannot be opened. The first bytes decide the
// form: EF BB BF is dropped; FF FE or FE FF (dropped), or a first character "0" as UTF-16 without a mark,
// make a UTF-16 source.
std::unique_ptr<TByteSource> OpenByteSource(const char* fileName);
// The same over bytes in memory (a GEDCOM file taken out of an archive), which must outlive the source.
std::unique_ptr<TByteSource> MemoryByteSource(std::string_view bytes);

}  // namespace yorvane::kinfile
