// ZIP package assembly: entries in order, deflated or stored, stamped with the save time, no comment;
// read back with libzip and with Python's zipfile.
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "support/test_files.h"
#include "spreadsheet/zip_package.h"

namespace yorvane {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

// Reads a little-endian 16-bit field, as ZIP headers store them: the bytes 0x08 0x00 give 8.
uint16_t Le16(const std::string& bytes, std::size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::string RandomBytes(std::size_t size) {
  // The fixed seed makes both calls to Entries() produce the same bytes; random() yields 32 bits,
  // and the cast keeps only the low byte.
  std::mt19937 random(42);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

struct TEntryCase {
  const char* name;
  std::string data;
  TZipPackage::TEntryKind kind;
  // The expected method shows that Compressible entries are stored whenever deflating would not
  // make them smaller, as with tiny, random or empty data.
  zip_uint16_t method;  // expected
};

std::vector<TEntryCase> Entries() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
  // 200 near-identical rows compress well, so this entry must come out deflated.
  for (int i = 0; i < 200; ++i) xml += "<row r=\"" + std::to_string(i) + "\"><c t=\"s\"><v>1</v></c></row>";
  return {
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", TZipPackage::AlwaysStored, ZIP_CM_STORE},
      {"xl/worksheets/sheet1.xml", xml, TZipPackage::Compressible, ZIP_CM_DEFLATE},
      {"tiny.txt", "ab", TZipPackage::Compressible, ZIP_CM_STORE},      // deflate would grow it
      {"noise.bin", RandomBytes(3000), TZipPackage::Compressible, ZIP_CM_STORE},
      {"empty.xml", "", TZipPackage::Compressible, ZIP_CM_STORE},
      {"Zoë/名前.xml", std::string(500, 'z'), TZipPackage::Compressible, ZIP_CM_DEFLATE},
  };
}

std::string BuildPackage(std::time_t when) {
  TZipPackage package(when);
  for (TEntryCase& entry : Entries()) package.AddEntry(entry.name, entry.data, entry.kind);
  return package.Assemble();
}

TEST(ZipPackage, entries_keep_their_order_method_content_and_save_time) {
  const std::time_t when = 1781000000;  // some moment in 2026
  std::string bytes = BuildPackage(when);

  zip_error_t error;
  zip_error_init(&error);
  // The buffer source does not copy and is told not to free the data, so bytes must outlive the
  // archive until zip_close.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  // ZIP_CHECKCONS makes libzip check the archive more strictly, so headers that do not agree fail
  // here.
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  ASSERT_NE(archive, nullptr) << zip_error_strerror(&error);

  const std::vector<TEntryCase> expected = Entries();
  ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    zip_stat_t info;
    ASSERT_EQ(zip_stat_index(archive, i, 0, &info), 0);
    EXPECT_STREQ(info.name, expected[i].name);
    EXPECT_EQ(info.comp_method, expected[i].method) << expected[i].name;
    EXPECT_LE(std::abs(static_cast<long>(info.mtime - when)), 2) << expected[i].name;  // DOS time: 2 s steps
    std::string content(info.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(zip_fread(file, content.data(), info.size), static_cast<zip_int64_t>(info.size));
    zip_fclose(file);
    EXPECT_EQ(content, expected[i].data) << expected[i].name;
  }
  // Starting at -1 means a call that leaves the length unset fails the check.
  int commentLength = -1;
  zip_get_archive_comment(archive, &commentLength, 0);
  EXPECT_EQ(commentLength, 0);
  zip_close(archive);
  zip_error_fini(&error);

  // The first local header is the stored "mimetype" with no extra field, as OpenDocument readers demand.
  ASSERT_GT(bytes.size(), 38u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\3\4"));
  EXPECT_EQ(Le16(bytes, 8), 0);   // method: stored
  EXPECT_EQ(Le16(bytes, 26), 8);  // name length
  EXPECT_EQ(Le16(bytes, 28), 0);  // extra field length
  EXPECT_EQ(bytes.substr(30, 8), "mimetype");
  // The content starts at offset 38: a 30-byte fixed header plus 8 name bytes and no extra field.
  // 46 is the length of the content.
  EXPECT_EQ(bytes.substr(38, 46), "application/vnd.oasis.opendocument.spreadsheet");
}

TEST(ZipPackage, python_zipfile_reads_the_package) {
  // The process id keeps concurrent runs from sharing the folder.
  const fs::path folder = fs::path(testing::TempDir()) / ("zip_readback_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "package.zip";
  std::ofstream(file, std::ios::binary) << BuildPackage(std::time(nullptr));

  // Python's compress_type 0 means stored and 8 means deflated. The date check compares the first
  // entry's stamp with today's local date, so it expects the stamp in local time.
  const auto result = test::RunPython(folder, R"(
import sys, zipfile, time
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    assert z.comment == b""
    for info in z.infolist():
        data = z.read(info)
        print(info.filename, info.compress_type, len(data))
    now = time.localtime()
    assert z.infolist()[0].date_time[:3] == (now.tm_year, now.tm_mon, now.tm_mday), z.infolist()[0].date_time
)", file.string());
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(result.Output,
            "mimetype 0 46\nxl/worksheets/sheet1.xml 8 " + std::to_string(Entries()[1].data.size()) +
                "\ntiny.txt 0 2\nnoise.bin 0 3000\nempty.xml 0 0\nZoë/名前.xml 8 500\n");
  fs::remove_all(folder);
}

TEST(ZipPackage, deflates_at_the_default_level) {
  // Text varied enough that levels 6 and 9 give different bytes (a slice of this very file).
  std::string text = ReadFile(fs::path(YORVANE_SOURCE_DIR) / "tests/spreadsheet/zip_package_test.cpp");
  TZipPackage package(0);
  package.AddEntry("part.xml", text);
  std::string bytes = package.Assemble();

  z_stream stream{};
  // The reference is raw deflate (negative window bits, no zlib header or trailer, as ZIP stores
  // it) at the default level; deflateBound sizes the buffer so that a single Z_FINISH is enough.
  ASSERT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY), Z_OK);
  std::string expected(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(text.data());
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(expected.data());
  stream.avail_out = static_cast<uInt>(expected.size());
  ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  expected.resize(stream.total_out);
  deflateEnd(&stream);

  EXPECT_EQ(Le16(bytes, 6), 0);  // general purpose flags: normal compression, sizes in the local header
  const uint16_t nameLength = Le16(bytes, 26);
  const uint16_t extraLength = Le16(bytes, 28);
  // The data starts right after the 30-byte header, the name and the extra field, and must match
  // the reference byte for byte.
  EXPECT_EQ(bytes.substr(30 + nameLength + extraLength, expected.size()), expected);
  // DeflatedSize must agree with the real compression, since packages use it to pick between
  // stored and deflated.
  EXPECT_EQ(DeflatedSize(text), expected.size());
}

TEST(ZipArchive, a_finished_archive_refuses_more_entries) {
  TZipArchive archive;
  archive.AddEntry("a.txt", "aaaa", TZipMethod::Store, 0);
  TZipArchive moved = std::move(archive);
  // Finish returns the archive bytes and ends the archive: after it, AddEntry throws, and the
  // moved-from object throws on Finish.
  EXPECT_FALSE(moved.Finish().empty());
  EXPECT_THROW(moved.AddEntry("b.txt", "b", TZipMethod::Store, 0), EZipError);
  EXPECT_THROW(archive.Finish(), EZipError);  // moved from
}

}  // namespace
}  // namespace yorvane
