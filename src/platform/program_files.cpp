// Finds the program's own files relative to its executable.
#include "platform/program_files.h"

#include <system_error>

namespace yorvane {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A failed read_symlink sets ec and gives the empty path, so ProgramFile's names then resolve
  // against the current working directory.
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path ProgramFile(const std::filesystem::path& programFolder, std::string_view name) {
  std::error_code ec;
  const std::filesystem::path beside = programFolder / name;
  // With an error code, exists returns false instead of throwing when a path cannot be checked, so
  // the next candidate is tried.
  if (std::filesystem::exists(beside, ec)) return beside;
  // lexically_normal folds the "..": folder /opt/y/bin and name "help" give
  // /opt/y/share/yorvane/help.
  const std::filesystem::path installed = (programFolder / ".." / "share" / "yorvane" / name).lexically_normal();
  if (std::filesystem::exists(installed, ec)) return installed;
  return beside;
}

// Reads /proc/self/exe again on every call.
std::filesystem::path ProgramFile(std::string_view name) { return ProgramFile(ProgramFolder(), name); }

}  // namespace yorvane
