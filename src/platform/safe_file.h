// Saving a file so that an existing file is never damaged: the bytes go to a temporary file in the same
// folder, which replaces the target only once it is complete and flushed to disk.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace yorvane {

// A file that could not be created, written or replaced. The message names the file and the step.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes bytes as the whole content of fileName. On any failure the old file (if any) is left as it was
// and no temporary file remains. With overwrite false an existing file is refused with
// "File \"<name>\" already exists."; an existing file without write permission is refused as well. A
// symbolic link is followed: the file it points to is replaced.
void SaveBytesSafely(const std::string& fileName, std::string_view bytes, bool overwrite = true);

}  // namespace yorvane
