// The format registry and the workbook's write through it: to bytes, and to a file saved safely.
#include "spreadsheet/format_registry.h"

#include <algorithm>

#include "platform/safe_file.h"

namespace yorvane {

// The registry is a function-local static filled by a lambda that runs once, so the built-in
// formats are registered before any caller gets the reference; the language also makes that first
// initialization thread-safe.
TsSpreadFormatRegistry& TsSpreadFormatRegistry::Instance() {
  static TsSpreadFormatRegistry registry = [] {
    TsSpreadFormatRegistry filled;
    RegisterBuiltinFormats(filled);
    return filled;
  }();
  return registry;
}

void TsSpreadFormatRegistry::Register(TsSpreadFormatData format) {
  // The lookup is a linear search by FormatId. A repeated id overwrites the entry where it stands,
  // so Formats() keeps the order of first registration.
  auto it = std::ranges::find(formats_, format.FormatId, &TsSpreadFormatData::FormatId);
  if (it != formats_.end())
    *it = std::move(format);
  else
    formats_.push_back(std::move(format));
}

const TsSpreadFormatData* TsSpreadFormatRegistry::Find(int formatId) const {
  auto it = std::ranges::find(formats_, formatId, &TsSpreadFormatData::FormatId);
  // The pointer points into formats_, so a later Register that appends can reallocate the vector
  // and leave the pointer dangling.
  return it == formats_.end() ? nullptr : &*it;
}

std::unique_ptr<TsCustomSpreadWriter> TsSpreadFormatRegistry::CreateWriter(int formatId, TsWorkbook& workbook) const {
  const TsSpreadFormatData* format = Find(formatId);
  // An unknown id and an entry whose CreateWriter is empty both give null.
  if (format == nullptr || !format->CreateWriter) return nullptr;
  return format->CreateWriter(workbook);
}

std::string TsWorkbook::WriteToBytes(int formatId) {
  if (formatId == sfidUser)
    throw ESpreadsheetError("[TsWorkbook.WriteToFile] Don't call this method for user-provided file formats.");
  std::unique_ptr<TsCustomSpreadWriter> writer = TsSpreadFormatRegistry::Instance().CreateWriter(formatId, *this);
  if (!writer) throw ESpreadsheetError("Tried to write a spreadsheet using an unsupported format");
  return WriteToBytes(*writer, formatId);
}

std::string TsWorkbook::WriteToBytes(TsCustomSpreadWriter& writer, int formatId) {
  // formatId_ is set before PrepareBeforeWriting and CheckLimits run, so both see the target
  // format. They run before the mark is set, so an exception from them leaves writing_ as it was.
  formatId_ = formatId;
  PrepareBeforeWriting();
  writer.CheckLimits();
  // The writing mark is cleared on every way out, errors included.
  struct TWritingMark {
    bool& flag;
    explicit TWritingMark(bool& f) : flag(f) { flag = true; }
    ~TWritingMark() { flag = false; }
  } mark(writing_);
  std::string bytes;
  writer.WritePackage(bytes);
  return bytes;
}

void TsWorkbook::WriteToFile(const std::string& fileName, int formatId, bool overwrite) {
  fileName_ = fileName;
  // The bytes are built completely before SaveBytesSafely is called, so a failed write throws
  // before the file is opened. fileName_ is still set first.
  SaveBytesSafely(fileName, WriteToBytes(formatId), overwrite);
}

}  // namespace yorvane
