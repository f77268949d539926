// Reading the entries of a ZIP archive file over libzip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/zip_archive.h"

struct zip;

namespace yorvane {

// An archive open for reading. Move-only; the destructor closes it.
class TZipReader {
 public:
  // Opens the archive; throws EZipError naming the file when it cannot be opened or is no ZIP archive.
  explicit TZipReader(const std::string& fileName);
  ~TZipReader();
  TZipReader(TZipReader&& other) noexcept;
  TZipReader& operator=(TZipReader&& other) noexcept;
  TZipReader(const TZipReader&) = delete;
  TZipReader& operator=(const TZipReader&) = delete;

  // The data of the entry of that exact name (case-sensitive), or its first limit bytes; nothing when the
  // archive has no such entry. Throws EZipError, naming the file and the entry, when it cannot be read.
  std::optional<std::string> ReadEntry(std::string_view name, std::size_t limit = SIZE_MAX) const;

 private:
  zip* archive_ = nullptr;
  std::string fileName_;
};

}  // namespace yorvane
