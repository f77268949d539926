// GEDZIP archives through the ZIP reader.
#include "family/gedzip.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "family/ged_read_error.h"
#include "platform/ascii_case.h"
#include "platform/zip_reader.h"

namespace yorvane {
namespace {

// The name of the GEDCOM file inside every GEDZIP archive.
constexpr std::string_view kGedcomEntry = "gedcom.ged";

// Compares the last four characters ignoring ASCII case, so "TREE.GDZ" matches; a name shorter
// than ".gdz" gives false.
bool HasGdzExtension(std::string_view fileName) {
  constexpr std::string_view kExtension = ".gdz";
  return fileName.size() >= kExtension.size() &&
         EqualsIgnoringAsciiCase(fileName.substr(fileName.size() - kExtension.size()), kExtension);
}

bool BeginsWithZipSignature(const std::string& fileName) {
  std::error_code error;
  // Only a regular file is opened, so a pipe's bytes are not taken from the reader.
  if (!std::filesystem::is_regular_file(fileName, error)) return false;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
  if (!file) return false;
  char start[4];
  // A file shorter than four bytes gives false, as does any other start.
  return std::fread(start, 1, sizeof start, file.get()) == sizeof start && std::string_view(start, 4) == "PK\x03\x04";
}

}  // namespace

// A name ending in ".gdz" is taken as an archive without opening the file.
bool IsGedzipFile(const std::string& fileName) { return HasGdzExtension(fileName) || BeginsWithZipSignature(fileName); }

std::string ReadGedzipGedcom(const std::string& fileName, std::size_t limit) {
  try {
    // A ZIP error becomes an EGedReadError that carries its message and names the file.
    const TZipReader archive(fileName);
    // When the entry is not found, control falls through to the throw below.
    if (auto data = archive.ReadEntry(kGedcomEntry, limit)) return std::move(*data);
  } catch (const EZipError& error) {
    throw EGedReadError(error.what(), fileName);
  }
  throw EGedReadError("\"" + fileName + "\" is not a GEDZIP archive: it holds no file \"gedcom.ged\".", fileName);
}

}  // namespace yorvane
