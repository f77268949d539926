// What the fuzz targets share: the input as a file the record reader can open, and the checks of a text.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

namespace yorvane::fuzz {

// The bytes as a file in memory, opened by name through /proc/self/fd.
class TMemoryFile {
 public:
  TMemoryFile(const uint8_t* data, std::size_t size) {
    fd_ = memfd_create("yorvane-fuzz", MFD_CLOEXEC);
    if (fd_ < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
      const ssize_t wrote = ::write(fd_, data + done, size - done);
      if (wrote <= 0) std::abort();
      done += static_cast<std::size_t>(wrote);
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~TMemoryFile() { ::close(fd_); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Stops the run with a message: a finding.
[[noreturn]] inline void Fail(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "%.*s: \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data());
  std::abort();
}

}  // namespace yorvane::fuzz
