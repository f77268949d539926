// The check that a file begins as a GEDCOM file does.
#include "family/gedcom_check.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "family/ged_read_error.h"
#include "family/gedzip.h"

namespace yorvane {
namespace {

// Enough for a mark, a few blank lines and the header line in UTF-16.
constexpr std::size_t kStartSize = 512;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text of UTF-16 bytes whose characters are all ASCII; empty when one is not.
std::string NarrowUtf16(std::string_view bytes, bool littleEndian) {
  std::string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned char low = static_cast<unsigned char>(littleEndian ? bytes[i] : bytes[i + 1]);
    const unsigned char high = static_cast<unsigned char>(littleEndian ? bytes[i + 1] : bytes[i]);
    if (high != 0 || low >= 0x80) break;
    text.push_back(static_cast<char>(low));
  }
  return text;
}

bool BeginsWithHeadLine(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size() || text[pos] != '0') return false;
  ++pos;
  if (pos >= text.size() || !IsBlank(text[pos])) return false;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  return text.substr(pos, 4) == "HEAD" && (pos + 4 == text.size() || IsBlank(text[pos + 4]));
}

}  // namespace

bool BeginsAsGedcom(std::string_view start) {
  if (start.starts_with("\xEF\xBB\xBF")) return BeginsWithHeadLine(start.substr(3));
  if (start.starts_with("\xFF\xFE")) return BeginsWithHeadLine(NarrowUtf16(start.substr(2), true));
  if (start.starts_with("\xFE\xFF")) return BeginsWithHeadLine(NarrowUtf16(start.substr(2), false));
  // UTF-16 without a mark: every other byte is zero.
  if (start.size() >= 2 && start[1] == '\0') return BeginsWithHeadLine(NarrowUtf16(start, true));
  if (start.size() >= 2 && start[0] == '\0') return BeginsWithHeadLine(NarrowUtf16(start, false));
  return BeginsWithHeadLine(start);
}

void CheckGedcomStart(const std::string& fileName) {
  if (IsGedzipFile(fileName)) {
    if (!BeginsAsGedcom(ReadGedzipGedcom(fileName, kStartSize))) {
      throw EGedReadError("\"" + fileName + "\" is not a GEDCOM file: the gedcom.ged in it does not begin with the "
                          "line \"0 HEAD\".", fileName, 1);
    }
    return;
  }
  // A pipe cannot be read twice: its start is left to the loader, which keeps what it reads.
  std::error_code error;
  if (std::filesystem::exists(fileName, error) && !std::filesystem::is_regular_file(fileName, error)) return;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
  if (!file) throw EGedReadError("Cannot open the file \"" + fileName + "\".", fileName);
  char buffer[kStartSize];
  const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
  if (std::ferror(file.get())) throw EGedReadError("Cannot read the file \"" + fileName + "\".", fileName);
  if (!BeginsAsGedcom(std::string_view(buffer, read))) {
    throw EGedReadError("\"" + fileName + "\" is not a GEDCOM file: it does not begin with the line \"0 HEAD\".", fileName,
                        1);
  }
}

}  // namespace yorvane
