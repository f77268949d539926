// A ZIP archive built in memory over libzip: entries are added in order, then Finish returns the bytes.
#pragma once

#include <ctime>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

struct zip;
struct zip_source;

namespace yorvane {

// A failure of libzip while an archive is built; the message names the step and the entry.
class EZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TZipMethod { Deflate, Store };

// Move-only; an archive that is never finished is discarded without trace.
class TZipArchive {
 public:
  TZipArchive();
  ~TZipArchive();
  TZipArchive(TZipArchive&& other) noexcept;
  TZipArchive& operator=(TZipArchive&& other) noexcept;
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  // Adds an entry after those added before. Deflate uses the default level; modified is the entry's
  // modification time, which the archive records in local time.
  void AddEntry(std::string_view name, std::string data, TZipMethod method, std::time_t modified);
  // Adds an entry whose data has been deflated already (by Deflate): the archive takes the deflated bytes
  // as they are, so a large part is compressed once. data gives the size and checksum; it is not kept.
  void AddDeflatedEntry(std::string_view name, std::string_view data, std::string deflated, std::time_t modified);
  // Writes the archive (local headers and data in order, then the central directory) and returns its
  // bytes. The object is empty afterwards.
  std::string Finish();

 private:
  void Release() noexcept;

  zip* archive_ = nullptr;
  zip_source* buffer_ = nullptr;   // the in-memory archive file
  std::deque<std::string> data_;   // entry data, kept alive until Finish
};

// The size of data after raw deflate at zlib's default level (6), as the archive stores it.
std::size_t DeflatedSize(std::string_view data);
// data after raw deflate at the default level, the bytes that an archive stores for a deflated entry.
std::string Deflate(std::string_view data);

}  // namespace yorvane
