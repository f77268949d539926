// The compound file (OLE2 structured storage) that wraps the "Workbook" stream of an Excel 97 file: a
// 512-byte header, sector allocation tables, a directory and the stream, in 512-byte sectors, with streams
// under 4096 bytes kept in 64-byte mini sectors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/xls/byte_order.h"

namespace yorvane::xls {

// The format's fixed values.
namespace cfb {
inline constexpr uint32_t SectorSize = 512;
inline constexpr uint32_t MiniSectorSize = 64;
inline constexpr uint32_t MiniStreamCutoff = 4096;
inline constexpr uint32_t EntriesPerTableSector = SectorSize / 4;  // 128
inline constexpr uint32_t HeaderTableSlots = 109;                  // table sectors listed in the header
inline constexpr uint32_t DirEntrySize = 128;
inline constexpr uint32_t MaxNameLength = 31;  // UTF-16 units, without the terminator

inline constexpr uint32_t FreeSect = 0xFFFFFFFF;
inline constexpr uint32_t EndOfChain = 0xFFFFFFFE;
inline constexpr uint32_t FatSect = 0xFFFFFFFD;
inline constexpr uint32_t DifSect = 0xFFFFFFFC;
}  // namespace cfb

// Writes one stream into a new, empty compound file. The layout is the one any compound-file writer gives
// a fresh container: allocation table at sector 0 (another at every 128th sector as the file grows),
// directory at sector 1, then the stream (or the mini table and the mini stream when it is short).
class TOLEStorage {
 public:
  // The whole container holding the stream under streamName ("Workbook"). Throws ESpreadsheetError
  // "Unable to open /<name>" when the name cannot be a stream name (empty, over 31 characters, or
  // holding / \ : !).
  static TBytes Build(std::string_view streamName, std::string_view stream);

};

}  // namespace yorvane::xls
