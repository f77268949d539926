// The record-reader library's reading in parts gives the lines its line-by-line calls give, with the same
// numbers, the same lines passed over as damage and the same GEDCOM version: on every shared file (every
// character set among them), on files large enough for many parts on several threads, with each kind of line
// end, and where a part's cut falls among continuations and damage.
#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kinfile/kinfile.h"
#include "support/temp_file.h"

namespace {

struct TLines {
  std::vector<std::tuple<short, unsigned long, std::string, std::string, std::string>> Lines;
  std::vector<unsigned long> Skipped;
  short Gedcom7 = 0;
  friend bool operator==(const TLines&, const TLines&) = default;
};

TLines LineByLine(const std::string& file) {
  TLines read;
  openrg(file.c_str(), 1);
  read.Gedcom7 = isged7();
  while (readfield() > 0) read.Lines.emplace_back(getlvl(), getlineno(), getstr(0), getstr(1), getstr(2));
  for (unsigned long n = 0; n < getskipcount(); ++n) read.Skipped.push_back(getskipline(n));
  closerg();
  return read;
}

TLines InParts(const std::string& file, unsigned threads, std::size_t* parts = nullptr) {
  struct TContext {
    TLines Read;
    std::size_t Parts = 0;
  } context;
  const short result = readrgparts(
      file.c_str(), nullptr, 0, threads,
      [](void* c, const kinpart* part) {
        auto& context = *static_cast<TContext*>(c);
        ++context.Parts;
        context.Read.Gedcom7 = part->ged7;
        for (unsigned long i = 0; i < part->count; ++i) {
          const kinline& line = part->lines[i];
          // Each text is ended by a zero where its length ends.
          EXPECT_EQ(std::strlen(line.xref), line.xreflen);
          EXPECT_EQ(std::strlen(line.tag), line.taglen);
          EXPECT_EQ(std::strlen(line.value), line.valuelen);
          context.Read.Lines.emplace_back(line.level, line.lineno, std::string(line.xref, line.xreflen),
                                          std::string(line.tag, line.taglen), std::string(line.value, line.valuelen));
        }
        context.Read.Skipped.insert(context.Read.Skipped.end(), part->skiplines, part->skiplines + part->skipcount);
        return 0;
      },
      &context);
  EXPECT_EQ(result, 1) << file;
  if (parts) *parts = context.Parts;
  return context.Read;
}

std::vector<std::string> SharedFiles() {
  std::vector<std::string> files;
  for (const char* folder : {YORVANE_GEDCOM_DIR, YORVANE_GEDCOM7_DIR, YORVANE_GEDCOM_DIR "/../gedcom-dates",
                             YORVANE_FIXTURE_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".ged" || extension == ".GED") files.push_back(entry.path().string());
    }
  }
  return files;
}

TEST(ReadInParts, every_shared_file_gives_the_lines_read_line_by_line) {
  const std::vector<std::string> files = SharedFiles();
  ASSERT_GT(files.size(), 30u);
  for (const std::string& file : files) {
    const TLines expected = LineByLine(file);
    ASSERT_FALSE(expected.Lines.empty()) << file;
    for (const unsigned threads : {1u, 2u}) EXPECT_TRUE(InParts(file, threads) == expected) << file << " " << threads;
  }
}

// A part is parsed where its bytes lie, and a line whose bytes change in decoding is copied after them: the
// joins of continuations between the two places, and texts that share a zero, give what the line-by-line
// reader gives.
TEST(ReadInParts, continuations_of_decoded_lines_and_texts_that_share_their_zero) {
  const std::string utf8 = "0 HEAD\n1 CHAR UTF-8\n";
  const std::string ansel = "0 HEAD\n1 CHAR ANSEL\n";
  const std::string ansi = "0 HEAD\n1 CHAR ANSI\n";
  const std::string gedcom7 = "0 HEAD\n1 GEDC\n2 VERS 7.0\n";
  const std::string euros(40, '\x80');  // each three bytes once decoded
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a continuation longer once decoded", utf8 + "0 @N1@ NOTE plain\n1 CONC caf\xE9 " + euros + "\n1 CONT more\n0 TRLR\n"},
      {"a decoded line continued by plain lines", utf8 + "0 @N1@ NOTE caf\xE9\n1 CONT plain\n1 CONC x\n0 TRLR\n"},
      {"decoded lines continued by decoded lines", ansi + "0 @N1@ NOTE \xE9\n1 CONT \xE8\n1 CONC " + euros + "\n0 TRLR"},
      {"lines passed over between", utf8 + "0 @N1@ NOTE \xE9\n\xE9 not a line\n\n1 CONC y\n1 " + std::string(300, 'T') +
                                        "\xE9 z\n1 CONT w\n0 TRLR\n"},
      {"ANSEL's marks before their letters", ansel + "0 @N1@ NOTE \xE2" "e\n1 CONC \xE2" "a" + euros + "\n1 CONT \xE8" "o\n0 TRLR\n"},
      {"an empty value continued", utf8 + "0 @N1@ NOTE\n1 CONT second\n1 CONC \xE9\n0 @N2@ NOTE\n1 CONC \xE9\n0 TRLR\n"},
      {"an id to the end of its line, continued", utf8 + "0 @N1\n1 CONT x\n0 @N2\n1 CONT \xE9\n0 TRLR\n"},
      {"GEDCOM 7's doubled @ in continuations", gedcom7 + "0 @N1@ SNOTE @@a\n1 CONT @@b\n1 CONT \xC3\xA9@@\n0 TRLR\n"},
      {"zero bytes and lone CR line ends", utf8 + "0 @N1@ NOTE a\0b\r1 CONC c\0\r1 CONT\r0 TRLR"},
      {"a last line without a line end, continued", utf8 + "0 @N1@ NOTE a\n1 CONC b"},
  };
  for (const auto& [name, bytes] : cases) {
    const yorvane::testing::TTempFile file(bytes);
    const TLines expected = LineByLine(file.Path());
    ASSERT_FALSE(expected.Lines.empty()) << name;
    EXPECT_TRUE(InParts(file.Path(), 1) == expected) << name;
  }
}

// Several of the library's parts (of 4 MB).
constexpr std::size_t kLargeBytes = 9 << 20;

// A file of many parts: the records of royal92 again and again, with the given line end, and where the parts
// are cut, records with continuations and a record of damage (an overlong tag) with lines under it.
std::string LargeFile(const std::string& lineEnd) {
  std::ifstream in(YORVANE_GEDCOM_DIR "/royal92.ged", std::ios::binary);
  std::string royal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t body = royal.find("\n0 @I1@");
  const std::size_t trailer = royal.rfind("0 TRLR");
  std::string records = royal.substr(body + 1, trailer - body - 1);
  records += "0 @N1@ NOTE first\n1 CONC  half\n1 CONT second\n1 CONT\n0 " + std::string(5000, 'X') +
             " damage\n1 DATE 1900\n2 NOTE under\n0 @I99999@ INDI\n1 NAME Last /One/\n";
  std::string text = royal.substr(0, body + 1);
  while (text.size() < kLargeBytes) text += records;
  text += "0 TRLR\n";
  if (lineEnd == "\n") return text;
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t from = 0, at; from < text.size(); from = at + 1) {
    at = std::min(text.find('\n', from), text.size());
    out.append(text, from, at - from);
    if (at < text.size()) out += lineEnd;
  }
  return out;
}

TEST(ReadInParts, a_large_file_in_many_parts_with_every_line_end_and_in_utf16) {
  std::vector<std::pair<std::string, std::string>> files;  // (name, bytes)
  for (const std::string& lineEnd : {std::string("\n"), std::string("\r\n"), std::string("\r")}) {
    files.emplace_back("line end " + std::to_string(lineEnd.size()) + (lineEnd == "\r" ? " (CR)" : ""), LargeFile(lineEnd));
  }
  {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(LargeFile("\r\n"));
    std::string utf16 = "\xFF\xFE";
    for (int32_t i = 0; i < text.length(); ++i) {
      utf16 += static_cast<char>(text[i] & 0xFF);
      utf16 += static_cast<char>(text[i] >> 8);
    }
    files.emplace_back("UTF-16LE", utf16);
  }
  for (const auto& [name, bytes] : files) {
    const yorvane::testing::TTempFile file(bytes);
    const TLines expected = LineByLine(file.Path());
    ASSERT_FALSE(expected.Skipped.empty()) << name;
    for (const unsigned threads : {1u, 2u}) {
      std::size_t parts = 0;
      const TLines read = InParts(file.Path(), threads, &parts);
      EXPECT_GE(parts, 3u) << name;
      EXPECT_TRUE(read == expected) << name << ", " << threads << " threads: " << read.Lines.size() << " lines of "
                                    << expected.Lines.size();
    }
  }
}

TEST(ReadInParts, bytes_in_memory_a_missing_file_and_a_reader_that_stops) {
  const std::string text = "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME @@A /B/\n0 TRLR\n";
  struct TContext {
    int Parts = 0;
    unsigned long Lines = 0;
    short Gedcom7 = 0;
    std::string Value;
  } context;
  const auto take = [](void* c, const kinpart* part) {
    auto& context = *static_cast<TContext*>(c);
    ++context.Parts;
    context.Lines += part->count;
    context.Gedcom7 = part->ged7;
    context.Value = part->lines[4].value;
    return 0;
  };
  EXPECT_EQ(readrgparts(nullptr, text.data(), text.size(), 0, take, &context), 1);
  EXPECT_EQ(context.Lines, 6u);
  EXPECT_EQ(context.Gedcom7, 1);
  EXPECT_EQ(context.Value, "@A /B/");  // GEDCOM 7's doubled @ undone
  EXPECT_EQ(readrgparts("/no/such/file.ged", nullptr, 0, 0, take, &context), 0);
  EXPECT_EQ(readrgparts(nullptr, nullptr, 5, 0, take, &context), 0);

  // A reader that stops after the first part gets no other.
  const yorvane::testing::TTempFile large(LargeFile("\n"));
  int parts = 0;
  EXPECT_EQ(readrgparts(large.Path().c_str(), nullptr, 0, 2,
                        [](void* c, const kinpart*) {
                          ++*static_cast<int*>(c);
                          return 1;
                        },
                        &parts),
            1);
  EXPECT_EQ(parts, 1);
}

}  // namespace
