// Builds a new compound file around one stream, sector by sector, in memory.
#include "spreadsheet/xls/compound_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "spreadsheet/spreadsheet_error.h"
#include "spreadsheet/xls/utf16_text.h"

namespace yorvane::xls {

using namespace cfb;

namespace {

// The sector allocation table. Table sector k sits at sector 128·k, the first of the 128 sectors it
// describes, and comes into being when a free sector is first looked for in its range. Beyond the 109 table
// sectors that the header lists, each group of 127 more needs an extended-list sector, placed right after
// the table sector that opens the group.
class TSectorTable {
 public:
  // The first sector of a new chain: the lowest free sector.
  uint32_t NewChain() {
    uint32_t sector = LowestFree();
    entries_[sector] = EndOfChain;
    return sector;
  }

  // Adds a sector after the chain's last one: the next sector if free, else the lowest free one in the
  // next sector's table range, else the lowest free one overall. In a new container that keeps a chain
  // consecutive, stepping over the table sectors.
  uint32_t Extend(uint32_t last) {
    uint32_t next = last + 1;
    uint32_t sector;
    if (IsFree(next)) {
      sector = next;
    } else if (auto inRange = LowestFreeIn(next / EntriesPerTableSector)) {
      sector = *inRange;
    } else {
      sector = LowestFree();
    }
    entries_[last] = sector;
    entries_[sector] = EndOfChain;
    return sector;
  }

  const std::vector<uint32_t>& Entries() const { return entries_; }
  const std::vector<uint32_t>& TableSectors() const { return tableSectors_; }
  const std::vector<uint32_t>& ExtendedListSectors() const { return extendedSectors_; }

 private:
  void EnsureTable(uint32_t k) {
    while (tableSectors_.size() <= k) AddTableSector();
  }

  void AddTableSector() {
    uint32_t k = static_cast<uint32_t>(tableSectors_.size());
    uint32_t sector = k * EntriesPerTableSector;
    entries_.resize(entries_.size() + EntriesPerTableSector, FreeSect);
    entries_[sector] = FatSect;
    tableSectors_.push_back(sector);
    if (k >= HeaderTableSlots && (k - HeaderTableSlots) % (EntriesPerTableSector - 1) == 0) {
      entries_[sector + 1] = DifSect;
      extendedSectors_.push_back(sector + 1);
    }
  }

  bool IsFree(uint32_t sector) {
    EnsureTable(sector / EntriesPerTableSector);
    return entries_[sector] == FreeSect;
  }

  std::optional<uint32_t> LowestFreeIn(uint32_t k) {
    EnsureTable(k);
    auto begin = entries_.begin() + k * EntriesPerTableSector;
    auto found = std::find(begin, begin + EntriesPerTableSector, FreeSect);
    if (found == begin + EntriesPerTableSector) return std::nullopt;
    return static_cast<uint32_t>(found - entries_.begin());
  }

  uint32_t LowestFree() {
    for (uint32_t k = 0;; ++k) {
      if (auto sector = LowestFreeIn(k)) return *sector;
    }
  }

  std::vector<uint32_t> entries_;
  std::vector<uint32_t> tableSectors_;
  std::vector<uint32_t> extendedSectors_;
};

// The file as it is written: the header, then sectors; a write past the end leaves zeros in between.
class TContainerImage {
 public:
  explicit TContainerImage(std::size_t expectedSize) {
    bytes_.reserve(expectedSize);
    bytes_.resize(SectorSize, '\0');  // the header, written last
  }

  TSectorTable& Table() { return table_; }

  void WriteAt(uint32_t sector, std::string_view data) {
    std::size_t position = SectorSize + std::size_t{sector} * SectorSize;
    if (bytes_.size() < position + data.size()) bytes_.resize(position + data.size(), '\0');
    bytes_.replace(position, data.size(), data);
  }

  // Writes data into a new chain of sectors taken one by one; the first sector, or EndOfChain for no data.
  uint32_t WriteChain(std::string_view data) {
    if (data.empty()) return EndOfChain;
    uint32_t first = table_.NewChain();
    uint32_t sector = first;
    for (std::size_t offset = 0;;) {
      std::size_t length = std::min<std::size_t>(SectorSize, data.size() - offset);
      WriteAt(sector, data.substr(offset, length));
      offset += length;
      if (offset == data.size()) break;
      sector = table_.Extend(sector);
    }
    return first;
  }

  void WriteHeader(std::string_view header) { bytes_.replace(0, header.size(), header); }

  // Fills the last sector up with 0xFF bytes.
  TBytes Finish() && {
    std::size_t partial = (bytes_.size() - SectorSize) % SectorSize;
    if (partial != 0) bytes_.append(SectorSize - partial, '\xFF');
    return std::move(bytes_);
  }

 private:
  TBytes bytes_;
  TSectorTable table_;
};

enum TEntryType : uint8_t { etEmpty = 0, etStream = 2, etRoot = 5 };

// One 128-byte directory entry without siblings.
void PutDirEntry(TBytes& out, std::u16string_view name, TEntryType type, uint32_t child, uint32_t start,
                 uint64_t size) {
  PutUtf16(out, name);
  PutZeros(out, 64 - 2 * name.size());
  PutU16(out, static_cast<uint16_t>(2 * (name.size() + 1)));
  PutU8(out, type);
  PutU8(out, 1);  // colour: black
  PutU32(out, FreeSect);  // left sibling
  PutU32(out, FreeSect);  // right sibling
  PutU32(out, child);
  PutZeros(out, 16 + 4 + 8 + 8);  // class id, state bits, creation and modification times
  PutU32(out, start);
  PutU64(out, size);
}

TBytes TableSectorBytes(const std::vector<uint32_t>& entries, uint32_t tableSector) {
  TBytes out;
  out.reserve(SectorSize);
  for (uint32_t i = 0; i < EntriesPerTableSector; ++i) PutU32(out, entries[tableSector + i]);
  return out;
}

// Extended-list sector j: the numbers of table sectors 109 + 127·j onwards, then the next such sector.
TBytes ExtendedListSectorBytes(const TSectorTable& table, std::size_t j) {
  const auto& tables = table.TableSectors();
  const auto& extended = table.ExtendedListSectors();
  TBytes out;
  out.reserve(SectorSize);
  std::size_t first = HeaderTableSlots + j * (EntriesPerTableSector - 1);
  for (std::size_t i = first; i < first + EntriesPerTableSector - 1; ++i)
    PutU32(out, i < tables.size() ? tables[i] : FreeSect);
  PutU32(out, j + 1 < extended.size() ? extended[j + 1] : EndOfChain);
  return out;
}

struct THeaderFields {
  uint32_t firstDirSector;
  uint32_t firstMiniTableSector;
  uint32_t miniTableSectors;
};

TBytes HeaderBytes(const TSectorTable& table, const THeaderFields& fields) {
  static constexpr std::string_view Signature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
  const auto& tables = table.TableSectors();
  const auto& extended = table.ExtendedListSectors();
  TBytes out;
  out.reserve(SectorSize);
  PutBytes(out, Signature);
  PutZeros(out, 16);     // class id
  PutU16(out, 0x003E);   // minor version
  PutU16(out, 3);        // major version: 512-byte sectors
  PutU16(out, 0xFFFE);   // byte order mark
  PutU16(out, 9);        // sector shift
  PutU16(out, 6);        // mini sector shift
  PutZeros(out, 6);
  PutU32(out, 0);        // directory sectors: not counted in version 3
  PutU32(out, static_cast<uint32_t>(tables.size()));
  PutU32(out, fields.firstDirSector);
  PutU32(out, 0);        // transaction signature
  PutU32(out, MiniStreamCutoff);
  PutU32(out, fields.firstMiniTableSector);
  PutU32(out, fields.miniTableSectors);
  PutU32(out, extended.empty() ? EndOfChain : extended.front());
  PutU32(out, static_cast<uint32_t>(extended.size()));
  for (uint32_t i = 0; i < HeaderTableSlots; ++i) PutU32(out, i < tables.size() ? tables[i] : FreeSect);
  return out;
}

std::u16string StreamNameUtf16(std::string_view streamName) {
  auto name = Utf8ToUtf16(streamName);
  bool valid = name && !name->empty() && name->size() <= MaxNameLength &&
               name->find_first_of(u"/\\:!") == std::u16string::npos;
  if (!valid) throw ESpreadsheetError("Unable to open /" + std::string(streamName));
  return *name;
}

}  // namespace

TBytes TOLEStorage::Build(std::string_view streamName, std::string_view stream) {
  const std::u16string name = StreamNameUtf16(streamName);
  TContainerImage image(SectorSize + stream.size() + stream.size() / 64 + 4 * SectorSize);
  TSectorTable& table = image.Table();

  // A new container: the root entry and one empty entry make the directory, at sector 1 after table
  // sector 0.
  const uint32_t dirSector = table.NewChain();
  TBytes directory;
  PutDirEntry(directory, u"Root Entry", etRoot, FreeSect, EndOfChain, 0);
  PutZeros(directory, DirEntrySize);
  image.WriteAt(dirSector, directory);

  uint32_t streamStart = EndOfChain;
  uint32_t miniTableStart = EndOfChain;
  uint32_t miniTableSectors = 0;
  uint32_t miniStreamStart = EndOfChain;
  uint64_t miniStreamSize = 0;
  if (stream.size() >= MiniStreamCutoff) {
    streamStart = image.WriteChain(stream);
  } else if (!stream.empty()) {
    // A short stream goes to consecutive mini sectors from 0; the mini table grows in whole sectors.
    const uint32_t miniSectors = static_cast<uint32_t>((stream.size() + MiniSectorSize - 1) / MiniSectorSize);
    const uint32_t tableEntries =
        (miniSectors + EntriesPerTableSector - 1) / EntriesPerTableSector * EntriesPerTableSector;
    TBytes miniTable;
    for (uint32_t i = 0; i < tableEntries; ++i)
      PutU32(miniTable, i + 1 < miniSectors ? i + 1 : i + 1 == miniSectors ? EndOfChain : FreeSect);
    miniTableStart = image.WriteChain(miniTable);
    miniTableSectors = tableEntries / EntriesPerTableSector;

    // The last mini sector is written whole; its bytes past the stream's end are zeros.
    TBytes miniStream(stream);
    miniStream.resize(std::size_t{miniSectors} * MiniSectorSize, '\0');
    miniStreamStart = image.WriteChain(miniStream);
    miniStreamSize = miniStream.size();
    streamStart = 0;
  }

  directory.clear();
  PutDirEntry(directory, u"Root Entry", etRoot, 1, miniStreamStart, miniStreamSize);
  PutDirEntry(directory, name, etStream, FreeSect, streamStart, stream.size());
  PutZeros(directory, DirEntrySize);
  image.WriteAt(dirSector, directory);

  for (uint32_t tableSector : table.TableSectors())
    image.WriteAt(tableSector, TableSectorBytes(table.Entries(), tableSector));
  for (std::size_t j = 0; j < table.ExtendedListSectors().size(); ++j)
    image.WriteAt(table.ExtendedListSectors()[j], ExtendedListSectorBytes(table, j));
  image.WriteHeader(HeaderBytes(table, {dirSector, miniTableStart, miniTableSectors}));
  return std::move(image).Finish();
}

}  // namespace yorvane::xls
