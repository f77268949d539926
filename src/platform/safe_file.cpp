// Safe save with POSIX calls: mkstemp beside the target, write, fsync, rename over the target.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace yorvane {
namespace {

std::string SystemMessage(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::string& step, const std::string& fileName, int error) {
  throw EFileError(step + " \"" + fileName + "\": " + SystemMessage(error));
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

// The permissions a newly created file would get (0666 less the umask), or those of the existing file.
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  return 0666 & ~CurrentUmask();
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

}  // namespace

void SaveBytesSafely(const std::string& fileName, std::string_view bytes, bool overwrite) {
  const std::string target = ResolveTarget(fileName);
  if (!overwrite && access(target.c_str(), F_OK) == 0)
    throw EFileError("File \"" + fileName + "\" already exists.");
  // A file the user may not write is not replaced behind its back, although the folder would allow it.
  if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) Fail("Cannot write", fileName, errno);

  const std::string folder = FolderOf(target);
  const auto slash = target.find_last_of('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  TTempFile temp(folder + "/." + base + ".XXXXXX");
  if (temp.Fd() < 0) Fail("Cannot create", fileName, errno);

  if (fchmod(temp.Fd(), ModeFor(target)) != 0) Fail("Cannot set the permissions of", fileName, errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(temp.Fd(), bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", fileName, errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (fsync(temp.Fd()) != 0) Fail("Cannot flush", fileName, errno);
  if (temp.Close() != 0) Fail("Cannot close", fileName, errno);

  if (overwrite) {
    if (rename(temp.Path().c_str(), target.c_str()) != 0) Fail("Cannot replace", fileName, errno);
  } else {
    // link() refuses an existing name, so a file that appeared meanwhile is not replaced either.
    if (link(temp.Path().c_str(), target.c_str()) != 0) {
      if (errno == EEXIST) throw EFileError("File \"" + fileName + "\" already exists.");
      Fail("Cannot create", fileName, errno);
    }
    unlink(temp.Path().c_str());
  }
  temp.Keep();

  // Make the new directory entry durable too; a failure here no longer endangers any data.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

}  // namespace yorvane
