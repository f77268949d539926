// Saving a file so that an existing file is never damaged: the bytes go to a temporary file in the same
// folder, which replaces the target only once it is complete and flushed to disk.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <memory>
#include <optional>
#include <vector>

namespace yorvane {

// A file that could not be created, written or replaced. The message names the file and the step; the
// system's error number, where there is one, tells a full disk from the other failures.
class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const std::string& message, int systemError = 0)
      : std::runtime_error(message), systemError_(systemError) {}
  int SystemError() const { return systemError_; }
  // Whether the disk (or the user's share of it) has no room left.
  bool NoRoom() const;

 private:
  int systemError_;
};

// What a save does with a symbolic link under the file's name: follows it and replaces the file it points to
// (a file the user chose), or replaces the link itself with the file and never looks where it points (a name
// the program chose in a folder that others may write in, where a planted link must not steer the save).
enum class TLinks { Follow, Replace };

// The name of the file a temporary of a save would have become: ".NAME.XXXXXX" (six letters or digits, as
// the save makes them beside NAME) gives NAME; any other name gives nothing. A program killed before its
// save ended (SIGKILL, a crash) leaves such files, which nothing else makes.
std::optional<std::string> SavedNameOfTemporary(std::string_view entryName);

// Writes bytes as the whole content of fileName. On any failure the old file (if any) is left as it was
// and no temporary file remains. With overwrite false an existing file is refused with
// "File \"<name>\" already exists."; an existing file without write permission is refused as well. A
// symbolic link is followed or replaced, as links says. The file is whole on the disk, under its name, when
// the call returns.
void SaveBytesSafely(const std::string& fileName, std::string_view bytes, bool overwrite = true,
                     TLinks links = TLinks::Follow);

// Saves of many files made durable together. A save usually flushes its file and then its folder to the disk:
// two waits for the disk a file. The group's Save writes a file whole under a temporary name and stops there;
// Commit then flushes the file system once, and only after that gives each file its name, so that no name ever
// shows a file that is not whole. Files not committed are removed with the group. A group belongs to one
// thread at a time.
class TSaveGroup {
 public:
  // A file that could not be given its name, with the message of the failure.
  struct TFailure {
    std::string FileName;
    std::string Message;
  };

  explicit TSaveGroup(TLinks links = TLinks::Follow);
  ~TSaveGroup();
  TSaveGroup(const TSaveGroup&) = delete;
  TSaveGroup& operator=(const TSaveGroup&) = delete;

  // Writes bytes as the whole content of fileName under a temporary name beside it, to take the name at the
  // next Commit. Refuses what SaveBytesSafely refuses, with the same EFileError, leaving no temporary.
  void Save(const std::string& fileName, std::string_view bytes, bool overwrite = true);
  std::size_t Waiting() const { return waiting_.size(); }
  // Flushes the waiting files and gives them their names; tells the files that failed.
  std::vector<TFailure> Commit();

 private:
  class TWrittenFile;
  friend void SaveBytesSafely(const std::string&, std::string_view, bool, TLinks);
  TLinks links_;
  std::vector<std::unique_ptr<TWrittenFile>> waiting_;
};

}  // namespace yorvane
