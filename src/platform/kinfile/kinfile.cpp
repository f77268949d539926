// The exports of the record-reader library over the one open file's line reader.
#include "platform/kinfile/kinfile.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/kinfile/bulk_reader.h"
#include "platform/kinfile/ged_line_reader.h"

namespace {

// Every export that reads acts on this one reader without a lock. Each open and closerg drop it
// first, so an open that fails leaves no file open rather than the one before.
std::unique_ptr<yorvane::kinfile::TGedLineReader> g_reader;  // the open file, or null
// Set only by readfield while g_reader is present and cleared whenever g_reader is reset, so when
// it is true, getlvl, getstr and getlineno may call Current() without checking g_reader.
bool g_hasLine = false;                                       // whether a line is current

}  // namespace

extern "C" {

KINFILE_API void openrg(const char* fileName, unsigned int /*option*/) {
  g_hasLine = false;
  g_reader.reset();
  if (fileName == nullptr) return;
  try {
    auto reader = std::make_unique<yorvane::kinfile::TGedLineReader>();
    // The reader is kept only when Open succeeds; otherwise g_reader stays null and readfield
    // answers 0.
    if (reader->Open(fileName)) g_reader = std::move(reader);
  } catch (...) {
    // Nothing may cross the C boundary: a file that cannot be set up gives no lines.
  }
}

KINFILE_API void openrgbuf(const char* bytes, unsigned long length, unsigned int /*option*/) {
  g_hasLine = false;
  g_reader.reset();
  if (bytes == nullptr && length > 0) return;
  try {
    auto reader = std::make_unique<yorvane::kinfile::TGedLineReader>();
    reader->Open(yorvane::kinfile::MemoryByteSource(std::string_view(bytes ? bytes : "", length)));
    g_reader = std::move(reader);
  } catch (...) {
    // As openrg: nothing crosses the C boundary.
  }
}

KINFILE_API short isged7(void) { return g_reader && g_reader->IsGedcom7() ? 1 : 0; }

KINFILE_API short readfield(void) {
  if (!g_reader) return 0;
  try {
    // A throw from reading, such as a read error, closes the file: -1 now, and 0 from every later
    // readfield, since g_reader is null.
    g_hasLine = g_reader->ReadField();
  } catch (...) {
    g_hasLine = false;
    g_reader.reset();
    return -1;
  }
  return g_hasLine ? 1 : 0;
}

KINFILE_API short getlvl(void) { return g_hasLine ? g_reader->Current().Level() : 0; }

KINFILE_API const char* getstr(int selector) {
  if (!g_hasLine) return "";
  const auto& line = g_reader->Current();
  switch (selector) {
    case 0: return line.Xref();
    case 1: return line.Tag();
    case 2: return line.Value();
    default: return "";
  }
}

KINFILE_API unsigned long getlineno(void) { return g_hasLine ? g_reader->Current().Number() : 0; }

// Grows as reading goes on: it counts lines passed over up to the current line, not in the whole
// file.
KINFILE_API unsigned long getskipcount(void) { return g_reader ? g_reader->OverlongLines().size() : 0; }

KINFILE_API unsigned long getskipline(unsigned long n) {
  if (!g_reader || n >= g_reader->OverlongLines().size()) return 0;
  return g_reader->OverlongLines()[n];
}

KINFILE_API void closerg(void) {
  g_hasLine = false;
  g_reader.reset();
}

KINFILE_API short readrgpartswork(const char* fileName, const char* bytes, unsigned long length,
                                  unsigned int threads, kinworkfn work, kinpartfn callback, void* context) {
  using namespace yorvane::kinfile;
  // The same null-with-length rule as openrgbuf; with no callback there is nowhere to hand the
  // parts.
  if (callback == nullptr || (fileName == nullptr && bytes == nullptr && length > 0)) return 0;
  try {
    std::unique_ptr<TByteSource> source =
        fileName ? OpenByteSource(fileName) : MemoryByteSource(std::string_view(bytes ? bytes : "", length));
    if (!source) return 0;
    TFileStart start = ReadFileStart(std::move(source));
    const short ged7 = start.Gedcom7 ? 1 : 0;
    // hardware_concurrency may answer 0, hence the floor of 1.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::function<void(TFilePart&)> partWork;
    if (work) {
      partWork = [work, context, ged7](TFilePart& part) {
        // The part's numbers are copied into unsigned long, the type kinpart holds; the copy lives
        // until work returns.
        const std::vector<unsigned long> skipped(part.OverlongLines.begin(), part.OverlongLines.end());
        const kinpart handed{part.Lines.data(), part.Lines.size(), skipped.data(), skipped.size(), ged7, nullptr, 0};
        part.Work = work(context, &handed);
      };
    }
    // Kept outside the lambda and reassigned for each part, so skiplines stays valid until the
    // callback returns.
    std::vector<unsigned long> skipped;
    ReadInParts(std::move(start), threads, partWork, [&](const TFilePart& part) {
      // A part that did its work hands on only what the work made of it.
      skipped.assign(part.OverlongLines.begin(), part.OverlongLines.end());
      const kinpart handed{work ? nullptr : part.Lines.data(), work ? 0 : part.Lines.size(), skipped.data(),
                           skipped.size(), ged7, part.Work, part.LinesBefore};
      // The callback's 0 means go on, and take's true means the same.
      return callback(context, &handed) == 0;
    });
  } catch (const std::bad_alloc&) {
    // Caught before the catch-all so that running out of memory answers -2 rather than -1.
    return -2;
  } catch (...) {
    // Nothing may cross the C boundary.
    return -1;
  }
  // Reached both when the file was read to its end and when the callback stopped it.
  return 1;
}

KINFILE_API short readrgparts(const char* fileName, const char* bytes, unsigned long length, unsigned int threads,
                              kinpartfn callback, void* context) {
  return readrgpartswork(fileName, bytes, length, threads, nullptr, callback, context);
}

}  // extern "C"
