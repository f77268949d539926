// Where the program's own files are: the help pages, the historic events lists and the example family sit
// beside the executable in the build folder, and under share/yorvane/ of an installed (or moved) tree.
#pragma once

#include <filesystem>
#include <string_view>

namespace yorvane {

// The folder of the running executable (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path ProgramFolder();

// A file or folder of the program by its name relative to the data folder ("help", "HistEvnts.txt",
// "examples/harrow.ged"): programFolder/name when it exists (the build folder), else
// programFolder/../share/yorvane/name when that exists (an installed tree, wherever its prefix), else
// programFolder/name.
std::filesystem::path ProgramFile(const std::filesystem::path& programFolder, std::string_view name);
// The same for the running executable.
std::filesystem::path ProgramFile(std::string_view name);

}  // namespace yorvane
