// A file in the temporary folder that lives as long as the object, for tests that need bytes on disk.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace yorvane::testing {

class TTempFile {
 public:
  // Writes the bytes to a new file named after the suffix.
  explicit TTempFile(std::string_view bytes, std::string_view suffix = ".ged") {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("yorvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + std::string(suffix));
    std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TTempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace yorvane::testing
