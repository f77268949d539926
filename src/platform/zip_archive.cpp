// ZIP archives over libzip, built in a memory buffer.
#include "platform/zip_archive.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace yorvane {
namespace {

std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }

std::string ArchiveError(zip_t* archive) { return zip_strerror(archive); }

}  // namespace

namespace {

// Runs raw deflate (no zlib header, as inside a ZIP entry) at the default level over data, handing each
// piece of output to sink. libzip uses the same window and memory level.
template <typename Sink>
void RunDeflate(std::string_view data, Sink sink) {
  z_stream stream{};
  // Negative window bits make zlib write raw deflate, with no zlib header or trailer.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EZipError("Cannot start deflate: out of memory");
  std::array<unsigned char, 65536> out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  int result = Z_OK;
  // With Z_FINISH, deflate returns Z_OK while it has more output than the buffer holds and
  // Z_STREAM_END once it is done. Each round hands on only the filled part of the buffer. Any
  // other result ends the loop, and the throw comes after deflateEnd.
  while (result == Z_OK) {
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    result = deflate(&stream, Z_FINISH);
    sink(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
  }
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw EZipError("Cannot deflate an entry: zlib error " + std::to_string(result));
}

// An entry whose data is deflated already: libzip copies it into the archive as it is, instead of
// deflating the data a second time.
struct TDeflatedEntry {
  // Points into the archive's data_. A deque keeps its elements in place as more are added, so the
  // pointer stays good until Release.
  const std::string* Deflated;
  zip_uint64_t Size;
  // The checksum of the data before deflating, which libzip cannot work out from the deflated
  // bytes.
  uLong Crc;
  zip_uint64_t Position = 0;
};

// The libzip source callback of a TDeflatedEntry.
zip_int64_t ReadDeflatedEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* entry = static_cast<TDeflatedEntry*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      // A source may be opened more than once, so each open starts reading from the beginning
      // again.
      entry->Position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // The bytes left, at most length; 0 tells libzip the data has ended.
      const zip_uint64_t count = std::min<zip_uint64_t>(length, entry->Deflated->size() - entry->Position);
      std::memcpy(data, entry->Deflated->data() + entry->Position, count);
      entry->Position += count;
      return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      // Reporting the compressed size, method and CRC tells libzip the data is deflated already,
      // so it copies it instead of compressing it again.
      stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
      stat->size = entry->Size;
      stat->comp_size = entry->Deflated->size();
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->crc = static_cast<zip_uint32_t>(entry->Crc);
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
      // libzip sends FREE when it frees the source, so from then on the entry belongs to the
      // source.
      delete entry;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      // The bitmap list is ended by -1.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

}  // namespace

std::size_t DeflatedSize(std::string_view data) {
  // Only the size is wanted: the output goes through one small buffer, so a large part is not held twice.
  std::size_t size = 0;
  RunDeflate(data, [&size](const char*, std::size_t count) { size += count; });
  return size;
}

std::string Deflate(std::string_view data) {
  std::string deflated;
  RunDeflate(data, [&deflated](const char* piece, std::size_t count) { deflated.append(piece, count); });
  return deflated;
}

TZipArchive::TZipArchive() {
  zip_error_t error;
  zip_error_init(&error);
  // An empty buffer source that the archive grows as it writes.
  buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer_ == nullptr) {
    const std::string text = ErrorText(&error);
    zip_error_fini(&error);
    throw EZipError("Cannot create the archive buffer: " + text);
  }
  archive_ = zip_open_from_source(buffer_, ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive_ == nullptr) {
    const std::string text = ErrorText(&error);
    zip_error_fini(&error);
    // The archive was not opened, so it never took the buffer, and the buffer is freed here.
    zip_source_free(buffer_);
    buffer_ = nullptr;
    throw EZipError("Cannot open the archive buffer: " + text);
  }
  zip_error_fini(&error);
  // The archive now owns the buffer; keep a reference of our own to read the bytes after closing.
  zip_source_keep(buffer_);
}

TZipArchive::~TZipArchive() { Release(); }

TZipArchive::TZipArchive(TZipArchive&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)),
      buffer_(std::exchange(other.buffer_, nullptr)),
      data_(std::move(other.data_)) {}

TZipArchive& TZipArchive::operator=(TZipArchive&& other) noexcept {
  if (this != &other) {
    Release();
    archive_ = std::exchange(other.archive_, nullptr);
    buffer_ = std::exchange(other.buffer_, nullptr);
    data_ = std::move(other.data_);
  }
  return *this;
}

// Discarding writes nothing. Freeing buffer_ drops the reference taken with zip_source_keep, and
// clearing data_ ends the entry data.
void TZipArchive::Release() noexcept {
  if (archive_ != nullptr) zip_discard(archive_);
  if (buffer_ != nullptr) zip_source_free(buffer_);
  archive_ = nullptr;
  buffer_ = nullptr;
  data_.clear();
}

void TZipArchive::AddEntry(std::string_view name, std::string data, TZipMethod method, std::time_t modified) {
  if (archive_ == nullptr) throw EZipError("Cannot add \"" + std::string(name) + "\": the archive is finished");
  // zip_source_buffer with 0 neither copies nor frees the bytes; libzip reads them only at
  // zip_close, so data_ must hold them until Finish.
  const std::string& kept = data_.emplace_back(std::move(data));
  zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
  if (source == nullptr) throw EZipError("Cannot add \"" + std::string(name) + "\": " + ArchiveError(archive_));
  const zip_int64_t index = zip_file_add(archive_, std::string(name).c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    const std::string text = ArchiveError(archive_);
    // A source that zip_file_add refused is still the caller's to free.
    zip_source_free(source);
    throw EZipError("Cannot add \"" + std::string(name) + "\": " + text);
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  const zip_int32_t compression = method == TZipMethod::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
  // libzip's own default (flags 0) is deflate level 9; the packages use zlib's default level, 6.
  constexpr zip_uint32_t DefaultDeflateLevel = 6;
  // Level 6 is applied only for ZIP_CM_DEFLATE; the modification time is set on every entry.
  if (zip_set_file_compression(archive_, entry, compression, DefaultDeflateLevel) != 0 ||
      zip_file_set_mtime(archive_, entry, modified, 0) != 0)
    throw EZipError("Cannot set up \"" + std::string(name) + "\": " + ArchiveError(archive_));
}

void TZipArchive::AddDeflatedEntry(std::string_view name, std::string_view data, std::string deflated,
                                   std::time_t modified) {
  if (archive_ == nullptr) throw EZipError("Cannot add \"" + std::string(name) + "\": the archive is finished");
  const std::string& kept = data_.emplace_back(std::move(deflated));
  // crc32(0, nullptr, 0) gives the starting value; the checksum is taken over the data before
  // deflating.
  auto* entry = new TDeflatedEntry{&kept, data.size(),
                                   crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                                         static_cast<uInt>(data.size()))};
  zip_source_t* source = zip_source_function(archive_, ReadDeflatedEntry, entry);
  if (source == nullptr) {
    // No source was made, so no FREE command will come and the entry is deleted here.
    delete entry;
    throw EZipError("Cannot add \"" + std::string(name) + "\": " + ArchiveError(archive_));
  }
  const zip_int64_t index = zip_file_add(archive_, std::string(name).c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    const std::string text = ArchiveError(archive_);
    // Freeing the source sends FREE to ReadDeflatedEntry, which deletes the entry.
    zip_source_free(source);
    throw EZipError("Cannot add \"" + std::string(name) + "\": " + text);
  }
  if (zip_file_set_mtime(archive_, static_cast<zip_uint64_t>(index), modified, 0) != 0)
    throw EZipError("Cannot set up \"" + std::string(name) + "\": " + ArchiveError(archive_));
}

std::string TZipArchive::Finish() {
  if (archive_ == nullptr) throw EZipError("Cannot write the archive: it is already finished");
  // zip_close writes every entry and the central directory into buffer_; on success it also frees
  // the archive, so archive_ is only reset.
  if (zip_close(archive_) != 0) {
    const std::string text = ArchiveError(archive_);
    Release();
    throw EZipError("Cannot write the archive: " + text);
  }
  archive_ = nullptr;

  std::string bytes;
  zip_stat_t info;
  // An archive whose size is unknown or zero comes back as an empty string.
  if (zip_source_stat(buffer_, &info) == 0 && (info.valid & ZIP_STAT_SIZE) && info.size > 0) {
    if (zip_source_open(buffer_) != 0) {
      Release();
      throw EZipError("Cannot read the archive buffer");
    }
    bytes.resize(info.size);
    const zip_int64_t read = zip_source_read(buffer_, bytes.data(), info.size);
    zip_source_close(buffer_);
    // A short read counts as a failure, so a partial archive is never returned.
    if (read != static_cast<zip_int64_t>(info.size)) {
      Release();
      throw EZipError("Cannot read the archive buffer");
    }
  }
  // After this, archive_ is null, and any further AddEntry or Finish throws "finished".
  Release();
  return bytes;
}

}  // namespace yorvane
