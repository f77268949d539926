// The compound file around a stream: layouts for short, cutoff-sized and long streams, checked field by
// field and read back by following the allocation chains.
#include "spreadsheet/xls/compound_file.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace yorvane::xls {
namespace {

using namespace cfb;

// Just enough of a compound-file reader to check what the writer did.
struct TParsedContainer {
  // Whole container as built, kept so offsets found in the header and tables can be read straight
  // from it.
  TBytes file;
  // Sector numbers of the allocation-table sectors, first those listed in the header, then those
  // from the extended-list sectors, in that order.
  std::vector<uint32_t> tableSectors;
  // All table entries joined in order, 128 per table sector, so fat[s] is the next sector after s;
  // for example table sector 1 supplies fat[128] to fat[255].
  std::vector<uint32_t> fat;

  // Header offset 44 holds the table-sector count, offset 76 starts four-byte slots listing them,
  // and offset 68 names the first extended-list sector. The extended list is followed only while
  // the count is not yet reached.
  explicit TParsedContainer(TBytes bytes) : file(std::move(bytes)) {
    uint32_t count = GetU32(file, 44);
    for (uint32_t i = 0; i < count && i < HeaderTableSlots; ++i) tableSectors.push_back(GetU32(file, 76 + 4 * i));
    uint32_t extended = GetU32(file, 68);
    while (tableSectors.size() < count) {
      // Each extended-list sector carries 127 table-sector numbers; its last four bytes, at offset
      // 508, link to the next extended-list sector.
      for (uint32_t i = 0; i < 127 && tableSectors.size() < count; ++i)
        tableSectors.push_back(GetU32(file, Offset(extended) + 4 * i));
      extended = GetU32(file, Offset(extended) + 508);
    }
    for (uint32_t sector : tableSectors)
      for (uint32_t i = 0; i < 128; ++i) fat.push_back(GetU32(file, Offset(sector) + 4 * i));
  }

  // Sector 0 begins right after the 512-byte header, so sector 3 starts at 512 + 3 * 512 = 2048.
  static std::size_t Offset(uint32_t sector) { return 512 + std::size_t{sector} * 512; }
  uint32_t Header(std::size_t offset) const { return GetU32(file, offset); }
  // Header offset 48 gives the directory's first sector and each entry takes 128 bytes; with the
  // directory in sector 1, entry 1 sits at 1024 + 128 = 1152.
  std::size_t Entry(int index) const { return Offset(Header(48)) + 128 * index; }

  std::vector<uint32_t> Chain(uint32_t start) const {
    std::vector<uint32_t> chain;
    // fat.at throws on an index past the table, so a broken link stops the test instead of reading
    // beyond the table.
    for (uint32_t s = start; s != EndOfChain; s = fat.at(s)) chain.push_back(s);
    return chain;
  }

  TBytes ReadChain(uint32_t start, std::size_t size) const {
    TBytes data;
    // Whole sectors are appended and then cut to the recorded size; a chain too short for the size
    // leaves zero padding that fails the comparison.
    for (uint32_t s : Chain(start)) data += file.substr(Offset(s), 512);
    data.resize(size);
    return data;
  }

  // The stream of directory entry 1, from regular or mini sectors.
  TBytes StreamData() const {
    std::size_t entry = Entry(1);
    uint32_t start = GetU32(file, entry + 116);
    std::size_t size = GetU32(file, entry + 120);
    // Streams at or above the cutoff sit in regular sectors; only smaller ones go into the mini
    // stream.
    if (size >= MiniStreamCutoff) return ReadChain(start, size);
    // The root entry's start and size, at offsets 116 and 120, locate the mini stream, which is
    // itself stored in regular sectors.
    TBytes miniStream = ReadChain(GetU32(file, Entry(0) + 116), GetU32(file, Entry(0) + 120));
    TBytes miniTable = ReadChain(Header(60), Header(64) * 512);
    TBytes data;
    // Mini sectors are 64 bytes and the mini table holds a four-byte link for each; a 100-byte
    // stream starting at mini sector 0 reads mini sectors 0 and 1 and is then cut to 100 bytes.
    for (uint32_t m = start; m != EndOfChain; m = GetU32(miniTable, 4 * m))
      data += miniStream.substr(64 * m, 64);
    data.resize(size);
    return data;
  }
};

// Adding i / 251 to i * 7 makes bytes 256 or 512 apart differ, so data read from a wrong sector or
// a shifted offset does not match by chance.
TBytes Pattern(std::size_t size) {
  TBytes data(size, '\0');
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + i / 251);
  return data;
}

// Inclusive on both ends and needs first <= last: Range(3, 10) gives the eight values 3 to 10.
std::vector<uint32_t> Range(uint32_t first, uint32_t last) {
  std::vector<uint32_t> values(last - first + 1);
  std::iota(values.begin(), values.end(), first);
  return values;
}

TEST(CompoundFile, HeaderHoldsTheFixedFields) {
  TParsedContainer c(TOLEStorage::Build("Workbook", Pattern(5000)));
  EXPECT_EQ(c.file.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  EXPECT_EQ(c.file.substr(8, 16), std::string(16, '\0'));
  EXPECT_EQ(GetU16(c.file, 24), 0x003E);
  EXPECT_EQ(GetU16(c.file, 26), 3);
  EXPECT_EQ(GetU16(c.file, 28), 0xFFFE);
  // Shifts rather than sizes: 2^9 gives 512-byte sectors and 2^6 gives 64-byte mini sectors.
  EXPECT_EQ(GetU16(c.file, 30), 9);
  EXPECT_EQ(GetU16(c.file, 32), 6);
  EXPECT_EQ(c.Header(40), 0u);
  EXPECT_EQ(c.Header(52), 0u);
  // Offset 56 is the mini-stream cutoff; the layout cases below sit at 4095 and 4096 on either
  // side of it.
  EXPECT_EQ(c.Header(56), 4096u);
  EXPECT_EQ(c.Header(68), EndOfChain);
  EXPECT_EQ(c.Header(72), 0u);
}

TEST(CompoundFile, DirectoryHoldsRootAndWorkbookThenEmptyEntries) {
  TParsedContainer c(TOLEStorage::Build("Workbook", Pattern(5000)));
  // The directory follows the first table sector, which occupies sector 0.
  ASSERT_EQ(c.Header(48), 1u);
  std::size_t root = c.Entry(0), book = c.Entry(1);
  EXPECT_EQ(GetU16(c.file, root), u'R');
  EXPECT_EQ(GetU16(c.file, root + 18), u'y');
  // A terminator at byte 20 means a ten-unit UTF-16 name, matching the length 22 at offset 64,
  // which counts the terminator. Likewise, "Workbook" gives 18.
  EXPECT_EQ(GetU16(c.file, root + 20), 0);
  EXPECT_EQ(GetU16(c.file, root + 64), 22);
  EXPECT_EQ(GetU8(c.file, root + 66), 5);
  EXPECT_EQ(GetU8(c.file, root + 67), 1);
  EXPECT_EQ(GetU32(c.file, root + 68), FreeSect);
  EXPECT_EQ(GetU32(c.file, root + 72), FreeSect);
  // The root's child link at offset 76 points at entry 1. The sibling links at 68 and 72 are free
  // because each entry has no siblings.
  EXPECT_EQ(GetU32(c.file, root + 76), 1u);
  EXPECT_EQ(GetU16(c.file, book), u'W');
  EXPECT_EQ(GetU16(c.file, book + 64), 18);
  EXPECT_EQ(GetU8(c.file, book + 66), 2);
  EXPECT_EQ(GetU8(c.file, book + 67), 1);
  EXPECT_EQ(GetU32(c.file, book + 68), FreeSect);
  EXPECT_EQ(GetU32(c.file, book + 72), FreeSect);
  EXPECT_EQ(GetU32(c.file, book + 76), FreeSect);
  // Entries 2 and 3 fill the rest of the 512-byte directory sector, four entries of 128 bytes, and
  // are all zeros.
  EXPECT_EQ(c.file.substr(c.Entry(2), 256), std::string(256, '\0'));
}

struct TLayoutCase {
  std::size_t size;
  uint32_t tableSectors;
  uint32_t firstMiniTable, miniTableSectors;
  uint32_t rootStart, rootSize;
  uint32_t bookStart;
  // For mini-stored cases, this is the chain of regular sectors that holds the mini stream rather
  // than the stream itself.
  std::vector<uint32_t> chain;  // the stream's sectors, or the mini stream's
};

class CompoundFileLayout : public testing::TestWithParam<TLayoutCase> {};

TEST_P(CompoundFileLayout, PlacesTablesDirectoryAndStream) {
  const TLayoutCase& expected = GetParam();
  TBytes stream = Pattern(expected.size);
  TParsedContainer c(TOLEStorage::Build("Workbook", stream));

  // Everything after the 512-byte header comes in whole sectors.
  EXPECT_EQ((c.file.size() - 512) % 512, 0u);
  EXPECT_EQ(c.Header(44), expected.tableSectors);
  EXPECT_EQ(c.Header(48), 1u);
  EXPECT_EQ(c.Header(60), expected.firstMiniTable);
  EXPECT_EQ(c.Header(64), expected.miniTableSectors);
  EXPECT_EQ(GetU32(c.file, c.Entry(0) + 116), expected.rootStart);
  EXPECT_EQ(GetU32(c.file, c.Entry(0) + 120), expected.rootSize);
  EXPECT_EQ(GetU32(c.file, c.Entry(1) + 116), expected.bookStart);
  EXPECT_EQ(GetU32(c.file, c.Entry(1) + 120), expected.size);

  EXPECT_EQ(c.tableSectors[0], 0u);
  EXPECT_EQ(c.fat[0], FatSect);
  EXPECT_EQ(c.fat[1], EndOfChain);
  EXPECT_EQ(c.Chain(expected.chain.front()), expected.chain);
  // Sectors past the data are free, except multiples of 128, where later table sectors can sit.
  for (uint32_t s = expected.chain.back() + 1; s < c.fat.size(); ++s) {
    if (s % 128 != 0) {
      EXPECT_EQ(c.fat[s], FreeSect) << s;
    }
  }
  // Below the cutoff, sector 2 holds a single-sector mini table. For size 100, miniSectors is 2,
  // so entry 0 links to 1, entry 1 ends the chain and entries 2 to 127 are free.
  if (expected.size < 4096) {
    EXPECT_EQ(c.fat[2], EndOfChain);
    TBytes miniTable = c.ReadChain(2, 512);
    uint32_t miniSectors = static_cast<uint32_t>((expected.size + 63) / 64);
    for (uint32_t m = 0; m < 128; ++m)
      EXPECT_EQ(GetU32(miniTable, 4 * m), m + 1 < miniSectors ? m + 1 : m + 1 == miniSectors ? EndOfChain : FreeSect);
  }
  EXPECT_EQ(c.StreamData(), stream);
  // Past the last byte written, the last sector is filled with 0xFF.
  std::size_t end = TParsedContainer::Offset(expected.chain.back()) +
                    (expected.size < 4096 ? expected.rootSize : expected.size) % 512;
  if (end % 512 != 0) {
    EXPECT_EQ(c.file.substr(end), std::string(c.file.size() - end, '\xFF'));
  }
  // Nothing follows the stream's last sector.
  EXPECT_EQ(c.file.size(), TParsedContainer::Offset(expected.chain.back()) + 512);
}

// 70000 bytes need 137 sectors; sector 128 is taken by the second table sector, so the chain runs
// 2 to 127 (126 sectors), then 129 to 139 (11).
std::vector<uint32_t> LongChain() {
  auto chain = Range(2, 127);
  auto rest = Range(129, 139);
  chain.insert(chain.end(), rest.begin(), rest.end());
  return chain;
}

INSTANTIATE_TEST_SUITE_P(
    StreamSizes, CompoundFileLayout,
    testing::Values(TLayoutCase{4095, 1, 2, 1, 3, 4096, 0, Range(3, 10)},
                    TLayoutCase{100, 1, 2, 1, 3, 128, 0, {3}},
                    TLayoutCase{4096, 1, EndOfChain, 0, EndOfChain, 0, 2, Range(2, 9)},
                    TLayoutCase{70000, 2, EndOfChain, 0, EndOfChain, 0, 2, LongChain()}));

TEST(CompoundFile, SecondTableSectorSitsAtSector128) {
  TParsedContainer c(TOLEStorage::Build("Workbook", Pattern(70000)));
  EXPECT_EQ(c.tableSectors, (std::vector<uint32_t>{0, 128}));
  // The stream's chain steps over sector 128, which the table marks as a table sector.
  EXPECT_EQ(c.fat[127], 129u);
  EXPECT_EQ(c.fat[128], FatSect);
  // Header slot 2 stays free because only two table sectors exist.
  EXPECT_EQ(GetU32(c.file, 76 + 8), FreeSect);
}

// Past 109 allocation-table sectors (about 7 MB) the table sectors are listed in extended-list sectors.
TEST(CompoundFile, LargeStreamUsesExtendedListSectors) {
  TBytes stream = Pattern(9'000'000);
  TParsedContainer c(TOLEStorage::Build("Workbook", stream));
  ASSERT_GT(c.tableSectors.size(), 109u);
  EXPECT_EQ(c.Header(72), 1u);
  // The extended-list sector comes right after the table sector at 109 * 128 = 13952.
  EXPECT_EQ(c.Header(68), 109u * 128 + 1);
  EXPECT_EQ(c.fat[109 * 128 + 1], DifSect);
  // Each table sector is the first sector of the 128-sector block it describes.
  for (std::size_t k = 0; k < c.tableSectors.size(); ++k) EXPECT_EQ(c.tableSectors[k], 128 * k);
  EXPECT_EQ(c.StreamData(), stream);
}

TEST(CompoundFile, RefusesNamesThatCannotBeStreamNames) {
  // An empty name, a name with a slash and a name over 31 characters must each be refused with the
  // same message form.
  for (const char* name : {"", "A/B", "ThisNameIsLongerThanThirtyOneChars"}) {
    try {
      TOLEStorage::Build(name, Pattern(10));
      // Reached only when Build returned instead of throwing.
      FAIL() << name;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unable to open /") + name);
    }
  }
}

}  // namespace
}  // namespace yorvane::xls
