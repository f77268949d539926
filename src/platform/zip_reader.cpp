// ZIP archives read over libzip.
#include "platform/zip_reader.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace yorvane {

TZipReader::TZipReader(const std::string& fileName) : fileName_(fileName) {
  int error = 0;
  // On failure zip_open gives only an error code, which is turned into text below.
  archive_ = zip_open(fileName.c_str(), ZIP_RDONLY, &error);
  if (archive_ == nullptr) {
    zip_error_t detail;
    zip_error_init_with_code(&detail, error);
    const std::string reason = zip_error_strerror(&detail);
    zip_error_fini(&detail);
    throw EZipError("Cannot open the ZIP archive \"" + fileName + "\": " + reason);
  }
}

TZipReader::~TZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

TZipReader::TZipReader(TZipReader&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), fileName_(std::move(other.fileName_)) {}

TZipReader& TZipReader::operator=(TZipReader&& other) noexcept {
  if (this != &other) {
    if (archive_ != nullptr) zip_discard(archive_);
    archive_ = std::exchange(other.archive_, nullptr);
    fileName_ = std::move(other.fileName_);
  }
  return *this;
}

std::optional<std::string> TZipReader::ReadEntry(std::string_view name, std::size_t limit) const {
  const std::string entryName(name);
  // Flags 0: the name must match exactly, case included.
  const zip_int64_t index = zip_name_locate(archive_, entryName.c_str(), 0);
  if (index < 0) return std::nullopt;
  // Builds the exception with the file and entry names; each caller throws it.
  const auto fail = [&](const std::string& reason) {
    return EZipError("Cannot read \"" + entryName + "\" in the ZIP archive \"" + fileName_ + "\": " + reason);
  };
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) throw fail(zip_strerror(archive_));
  // The entry is closed on every way out, the throws included.
  const auto closer = [](zip_file_t* file) { zip_fclose(file); };
  const std::unique_ptr<zip_file_t, decltype(closer)> file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0),
                                                            closer);
  if (!file) throw fail(zip_strerror(archive_));
  // The size recorded in the archive is only a first guess: the data ends where the entry's data ends.
  std::string data;
  const std::size_t expected = (stat.valid & ZIP_STAT_SIZE) != 0 ? static_cast<std::size_t>(stat.size) : 0;
  // The recorded size is only a capacity hint and never more than limit.
  data.reserve(std::min(expected, limit));
  char buffer[65536];
  // Reads stop at limit or at the end of the data. With limit 10, one read asks for 10 bytes and
  // the loop ends.
  while (data.size() < limit) {
    const zip_int64_t got = zip_fread(file.get(), buffer, std::min(sizeof buffer, limit - data.size()));
    // A negative count is a read error; its text comes from the open entry, not from the archive.
    if (got < 0) throw fail(zip_error_strerror(zip_file_get_error(file.get())));
    if (got == 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  return data;
}

}  // namespace yorvane
