// Safe save with POSIX calls: mkstemp beside the target, write, fsync, rename over the target; a group of
// saves is flushed with one syncfs before any of its files is renamed.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace yorvane {
namespace {

std::string SystemMessage(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::string& step, const std::string& fileName, int error) {
  throw EFileError(step + " \"" + fileName + "\": " + SystemMessage(error), error);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The path the save replaces: the file a symbolic link points to, so the link itself survives.
std::string ResolveTarget(const std::string& fileName) {
  struct stat info {};
  if (lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return fileName;
  char resolved[PATH_MAX];
  if (realpath(fileName.c_str(), resolved) == nullptr) return fileName;  // a dangling link: replace it
  return resolved;
}

// The process's umask. Linux reports it in /proc; setting and restoring it instead would briefly change it
// for every thread of the program.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The permissions a newly created file would get (0666 less the umask), or those of the existing file (a
// symbolic link that is to be replaced counts as no file).
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) return info.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

// Whether the path is a symbolic link.
bool IsLink(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Removes the temporary file unless it was handed over.
class TTempFile {
 public:
  explicit TTempFile(std::string pattern) : path_(std::move(pattern)) {
    std::vector<char> name(path_.begin(), path_.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ >= 0) path_.assign(name.data());
  }
  ~TTempFile() {
    if (fd_ >= 0) close(fd_);
    if (!kept_ && fd_ != -1) unlink(path_.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Closes the descriptor, reporting a failure of the close itself.
  int Close() {
    const int result = close(fd_);
    fd_ = -2;  // closed, but the file still belongs to us
    return result;
  }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

// Makes the new directory entries of a folder durable too; a failure here no longer endangers any data.
void SyncFolder(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

}  // namespace

// The pattern of the temporaries: ".NAME" and the six characters mkstemp puts in place of its X's.
constexpr std::string_view kTemporaryEnd = ".XXXXXX";

std::optional<std::string> SavedNameOfTemporary(std::string_view entryName) {
  if (entryName.size() < 2 + kTemporaryEnd.size() || entryName[0] != '.') return std::nullopt;
  const std::size_t dot = entryName.size() - kTemporaryEnd.size();
  if (entryName[dot] != '.') return std::nullopt;
  for (const char c : entryName.substr(dot + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return std::string(entryName.substr(1, dot - 1));
}

bool EFileError::NoRoom() const { return systemError_ == ENOSPC || systemError_ == EDQUOT; }

// A file written whole under a temporary name beside its target, waiting to be given the target's name.
class TSaveGroup::TWrittenFile {
 public:
  // Writes the bytes; throws EFileError (with no temporary left) when the file cannot be written.
  TWrittenFile(const std::string& fileName, std::string_view bytes, bool overwrite, TLinks links)
      : fileName_(fileName), target_(links == TLinks::Follow ? ResolveTarget(fileName) : fileName), overwrite_(overwrite) {
    // A link that is replaced, not followed, is a name like any other: what it points to is never looked at.
    const bool replacedLink = links == TLinks::Replace && IsLink(target_);
    if (!overwrite && (replacedLink || access(target_.c_str(), F_OK) == 0))
      throw EFileError("File \"" + fileName + "\" already exists.");
    // A file the user may not write is not replaced behind its back, although the folder would allow it.
    if (!replacedLink && access(target_.c_str(), F_OK) == 0 && access(target_.c_str(), W_OK) != 0) {
      Fail("Cannot write", fileName, errno);
    }
    const auto slash = target_.find_last_of('/');
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    temp_ = std::make_unique<TTempFile>(Folder() + "/." + base + std::string(kTemporaryEnd));
    if (temp_->Fd() < 0) Fail("Cannot create", fileName, errno);
    if (fchmod(temp_->Fd(), ModeFor(target_)) != 0) Fail("Cannot set the permissions of", fileName, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = write(temp_->Fd(), bytes.data() + written, bytes.size() - written);
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail("Cannot write", fileName, errno);
      }
      written += static_cast<std::size_t>(n);
    }
  }

  const std::string& FileName() const { return fileName_; }
  std::string Folder() const { return FolderOf(target_); }

  // Flushes the bytes to the disk.
  void Flush() {
    if (fsync(temp_->Fd()) != 0) Fail("Cannot flush", fileName_, errno);
  }
  void Close() {
    if (temp_->Close() != 0) Fail("Cannot close", fileName_, errno);
  }

  // Gives the closed file its name.
  void Place() {
    if (overwrite_) {
      if (rename(temp_->Path().c_str(), target_.c_str()) != 0) Fail("Cannot replace", fileName_, errno);
    } else {
      // link() refuses an existing name, so a file that appeared meanwhile is not replaced either.
      if (link(temp_->Path().c_str(), target_.c_str()) != 0) {
        if (errno == EEXIST) throw EFileError("File \"" + fileName_ + "\" already exists.");
        Fail("Cannot create", fileName_, errno);
      }
      unlink(temp_->Path().c_str());
    }
    temp_->Keep();
  }

 private:
  std::string fileName_;
  std::string target_;
  bool overwrite_;
  std::unique_ptr<TTempFile> temp_;
};

void SaveBytesSafely(const std::string& fileName, std::string_view bytes, bool overwrite, TLinks links) {
  auto file = std::make_unique<TSaveGroup::TWrittenFile>(fileName, bytes, overwrite, links);
  file->Flush();
  file->Close();
  file->Place();
  SyncFolder(file->Folder());
}

TSaveGroup::TSaveGroup(TLinks links) : links_(links) {}
TSaveGroup::~TSaveGroup() = default;

void TSaveGroup::Save(const std::string& fileName, std::string_view bytes, bool overwrite) {
  auto file = std::make_unique<TWrittenFile>(fileName, bytes, overwrite, links_);
  file->Close();
  waiting_.push_back(std::move(file));
}

std::vector<TSaveGroup::TFailure> TSaveGroup::Commit() {
  std::vector<TFailure> failures;
  if (waiting_.empty()) return failures;
  std::vector<std::unique_ptr<TWrittenFile>> files = std::move(waiting_);
  waiting_.clear();
  // One flush of the whole file system puts every waiting file on the disk; the names come only after it.
  const int folder = open(files.front()->Folder().c_str(), O_RDONLY | O_DIRECTORY);
  const int synced = folder >= 0 ? syncfs(folder) : -1;
  const int error = errno;
  if (folder >= 0) close(folder);
  std::set<std::string> folders;
  for (auto& file : files) {
    try {
      if (synced != 0) Fail("Cannot flush", file->FileName(), error);
      file->Place();
      folders.insert(file->Folder());
    } catch (const EFileError& e) {
      failures.push_back({file->FileName(), e.what()});
    }
  }
  files.clear();  // removes the temporary files that were not placed
  for (const std::string& name : folders) SyncFolder(name);
  return failures;
}

}  // namespace yorvane
