// TReadGed over the record-reader library.
#include "family/gedfile.h"

#include <cstring>
#include <filesystem>

#include "family/ged_read_error.h"
#include "family/gedzip.h"
#include "platform/kinfile/kinfile.h"

namespace yorvane {
namespace {

std::string_view Text(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The same for a text that is usually a few bytes long, such as a tag, where a call to strlen costs more
// than looking at the first bytes.
std::string_view ShortText(const char* text) {
  if (!text) return {};
  for (std::size_t length = 0; length < 5; ++length) {
    if (text[length] == '\0') return std::string_view(text, length);
  }
  return std::string_view(text, 5 + std::strlen(text + 5));
}

// Guards the record-reader library's one open file.
std::mutex g_libraryMutex;

}  // namespace

TGedText GedTextOf(const std::string& fileName) {
  TGedText text;
  if (IsGedzipFile(fileName)) {
    text.Archived = ReadGedzipGedcom(fileName);
    text.Size = text.Archived->size();
  } else {
    std::error_code error;
    const auto size = std::filesystem::file_size(fileName, error);
    if (!error) text.Size = static_cast<std::size_t>(size);
  }
  return text;
}

TReadGed::TReadGed(const std::string& fileName, bool flag)
    : text_(GedTextOf(fileName)), library_(g_libraryMutex), fileName_(fileName) {
  if (text_.Archived) {
    openrgbuf(text_.Archived->data(), text_.Archived->size(), flag ? 1 : 0);
  } else {
    openrg(fileName.c_str(), flag ? 1 : 0);
  }
}

TReadGed::~TReadGed() { closerg(); }

bool TReadGed::ReadNext() {
  const short result = readfield();
  // The library answers less than 0 when the file could not be read on: the rest of the file is missing, and
  // a model of its first part would pass for the whole.
  if (result < 0) throw EGedReadError("Cannot read the GEDCOM file \"" + fileName_ + "\"", fileName_, lines_ + 1);
  if (result == 0) return false;
  ++lines_;
  return true;
}

short TReadGed::GetLevel() const { return getlvl(); }

std::size_t TReadGed::LineNumber() const { return getlineno(); }

std::vector<std::size_t> TReadGed::OverlongLines() const {
  std::vector<std::size_t> lines(getskipcount());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = getskipline(i);
  return lines;
}

std::string TReadGed::GetXref() const { return std::string(XrefView()); }
std::string TReadGed::GetTag() const { return std::string(TagView()); }
std::string TReadGed::GetValue() const { return std::string(ValueView()); }

bool TReadGed::IsGedcom7() const { return isged7() == 1; }

std::optional<std::size_t> TReadGed::TextSize() const { return text_.Size; }

std::string_view TReadGed::XrefView() const { return ShortText(getstr(0)); }
std::string_view TReadGed::TagView() const { return ShortText(getstr(1)); }
std::string_view TReadGed::ValueView() const { return Text(getstr(2)); }

}  // namespace yorvane
