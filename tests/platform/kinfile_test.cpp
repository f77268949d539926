// The record-reader library: line ends, line parts, continuations and character sets, through its C exports.
#include "platform/kinfile/kinfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "support/pipe_input.h"
#include "support/temp_file.h"
#include "support/test_files.h"

namespace yorvane {
namespace {

using testing::TTempFile;

struct Line {
  short Level;
  std::string Xref, Tag, Value;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << line.Level << " [" << line.Xref << "] " << line.Tag << " {" << line.Value << "}";
}

std::vector<Line> ReadLines(const std::string& path) {
  openrg(path.c_str(), 1);
  std::vector<Line> lines;
  while (readfield() > 0) lines.push_back({getlvl(), getstr(0), getstr(1), getstr(2)});
  closerg();
  return lines;
}

std::vector<Line> ReadBytes(std::string_view bytes) { return ReadLines(TTempFile(bytes).Path()); }

// The value of the first line with the tag, or "(none)".
std::string ValueOf(const std::vector<Line>& lines, std::string_view tag) {
  for (const auto& line : lines) {
    if (line.Tag == tag) return line.Value;
  }
  return "(none)";
}

TEST(Kinfile, splits_lines_into_level_id_tag_and_value) {
  const auto lines = ReadBytes(
      "0 HEAD\n"
      "0 @I12@ INDI\n"
      "1 NAME John /Smith/\n"
      "1 FAMC @F3@\n"
      "2 DATE 12 MAR 1850 \n"    // a trailing blank belongs to the value
      "1 NOTE  two blanks\n"      // one blank separates tag and value; the rest is the value
      "0 INDI\n"                  // no id
      "\t  3 PLAC Kent\n"         // blanks and tabs before the level
      "1\n"                       // a level alone
      "not a GEDCOM line\n"
      "\n"
      "12 DEEP value\n"
      "0 TRLR");                  // no line end at the end of the file
  const std::vector<Line> expected = {
      {0, "", "HEAD", ""},          {0, "I12", "INDI", ""},       {1, "", "NAME", "John /Smith/"},
      {1, "", "FAMC", "@F3@"},      {2, "", "DATE", "12 MAR 1850 "}, {1, "", "NOTE", " two blanks"},
      {0, "", "INDI", ""},          {3, "", "PLAC", "Kent"},      {1, "", "", ""},
      {12, "", "DEEP", "value"},    {0, "", "TRLR", ""},
  };
  EXPECT_EQ(lines, expected);
}

// Ids without a closing sign, lines that end at the id or the tag, and continuations of such lines: every
// part keeps its own text.
TEST(Kinfile, odd_ids_and_short_lines_keep_their_parts_apart) {
  const auto lines = ReadBytes(
      "0 @I1 INDI\n"        // no closing sign: the id runs to the next blank
      "0 @I2\n"             // ... or to the end of the line
      "1 CONC x\n"
      "0 @I3@\n"            // an id and no tag
      "1 CONC y\n"
      "0 @I4@INDI\n"        // no blank after the id
      "1 NOTE\n"            // a tag that ends the line
      "2 CONT more\n"
      "2 CONC  and more\n"
      "0 @@ FAM\n"          // an empty id
      "0 @I5@ INDI x@y\n");
  const std::vector<Line> expected = {
      {0, "I1", "INDI", ""}, {0, "I2", "", "x"},   {0, "I3", "", "y"}, {0, "I4", "INDI", ""},
      {1, "", "NOTE", "\nmore and more"},         {0, "", "FAM", ""},  {0, "I5", "INDI", "x@y"},
  };
  EXPECT_EQ(lines, expected);
}

TEST(Kinfile, line_ends_lf_crlf_and_lone_cr_give_the_same_lines) {
  const std::vector<Line> expected = {{0, "I1", "INDI", ""}, {1, "", "NAME", "Ann"}, {1, "", "SEX", "F"}};
  EXPECT_EQ(ReadBytes("0 @I1@ INDI\n1 NAME Ann\n1 SEX F\n"), expected);
  EXPECT_EQ(ReadBytes("0 @I1@ INDI\r\n1 NAME Ann\r\n1 SEX F\r\n"), expected);
  EXPECT_EQ(ReadBytes("0 @I1@ INDI\r1 NAME Ann\r1 SEX F\r"), expected);
  EXPECT_EQ(ReadBytes("0 @I1@ INDI\r1 NAME Ann\n1 SEX F\r\n"), expected);
  // LF lines before a lone CR, and CR LF after LF lines, in one block (the next CR and LF are remembered).
  EXPECT_EQ(ReadBytes("0 @I1@ INDI\n1 NAME Ann\r1 SEX F"), expected);
  EXPECT_EQ(ReadBytes("0 @I1@ INDI\n1 NAME Ann\n1 SEX F\r\n"), expected);
}

TEST(Kinfile, lines_have_no_length_limit) {
  const std::string longValue(3 * 1024 * 1024, 'x');  // larger than the read buffer
  const auto lines = ReadBytes("0 @N1@ NOTE " + longValue + "\r\n0 TRLR\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Value, longValue);
  EXPECT_EQ(lines[1].Tag, "TRLR");
}

// An id or tag longer than the reader takes is damage: the line is passed over with the lines under it and
// counted, and the rest of the file is read; an id or tag of just the longest length is read.
TEST(Kinfile, a_line_with_an_overlong_id_or_tag_is_passed_over_with_the_lines_under_it) {
  const std::string longest(KINFILE_LONGEST_ID_OR_TAG, 'x');
  const std::string overlong(KINFILE_LONGEST_ID_OR_TAG + 1, 'x');
  struct TCase {
    std::string Damaged;  // the line of damage, written as line 2 under a record of line 1
    bool Read;            // whether it is read after all
  };
  const TCase cases[] = {
      {"0 @" + overlong + "@ INDI", false},
      {"0 @" + overlong + " INDI", false},  // an id without its closing sign, run to the blank
      {"0 " + overlong, false},             // a tag
      {"0 @I9@ " + overlong + " value", false},
      {"0 @" + longest + "@ INDI", true},
      {"0 " + longest, true},
  };
  for (const TCase& c : cases) {
    const std::string file = "0 @I1@ INDI\n" + c.Damaged + "\n1 NAME Damage /Under/\n2 GIVN Damage\n"
                             "0 @I2@ INDI\n1 NAME Ann /Read/\n1 NOTE " + overlong + " " + overlong + "\n0 TRLR\n";
    const TTempFile temp(file);
    openrg(temp.Path().c_str(), 1);
    std::vector<Line> lines;
    while (readfield() > 0) lines.push_back({getlvl(), getstr(0), getstr(1), getstr(2)});
    const std::size_t skipped = getskipcount();
    const std::size_t skippedLine = getskipline(0);
    closerg();
    SCOPED_TRACE(c.Damaged.substr(0, 12));
    ASSERT_EQ(lines.size(), c.Read ? 8u : 5u);
    EXPECT_EQ(skipped, c.Read ? 0u : 1u);
    EXPECT_EQ(skippedLine, c.Read ? 0u : 2u);
    const std::vector<Line> rest = {{0, "I2", "INDI", ""},
                                    {1, "", "NAME", "Ann /Read/"},
                                    {1, "", "NOTE", overlong + " " + overlong},  // values have no limit
                                    {0, "", "TRLR", ""}};
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), lines.end() - 4));
  }
  EXPECT_EQ(getskipcount(), 0u);  // no file open
}

// Every line of damage is counted by its line number, and the count starts again with the next file.
TEST(Kinfile, lines_passed_over_are_counted_in_file_order) {
  const std::string overlong(KINFILE_LONGEST_ID_OR_TAG + 1, 'T');
  const TTempFile damaged("0 HEAD\n1 " + overlong + "\n2 CONT under\n1 CHAR UTF-8\n0 " + overlong + "\n0 TRLR\n");
  openrg(damaged.Path().c_str(), 1);
  std::vector<std::string> tags;
  while (readfield() > 0) tags.push_back(getstr(1));
  EXPECT_EQ(tags, (std::vector<std::string>{"HEAD", "CHAR", "TRLR"}));
  EXPECT_EQ(getskipcount(), 2u);
  EXPECT_EQ(getskipline(0), 2u);
  EXPECT_EQ(getskipline(1), 5u);
  EXPECT_EQ(getskipline(2), 0u);
  const TTempFile whole("0 HEAD\n");
  openrg(whole.Path().c_str(), 1);
  EXPECT_EQ(getskipcount(), 0u);
  closerg();
}

TEST(Kinfile, cr_lf_split_across_read_blocks_is_one_line_end) {
  // The CR of a CR LF falls on the last byte of the first read block.
  std::string bytes = "0 @N1@ NOTE ";
  bytes += std::string(256 * 1024 - bytes.size() - 1, 'y');
  bytes += "\r\n1 CONT z\r\n0 TRLR\r\n";
  const auto lines = ReadBytes(bytes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Value.back(), 'z');
  EXPECT_EQ(lines[1].Tag, "TRLR");
}

TEST(Kinfile, conc_and_cont_join_the_line_they_continue) {
  const auto lines = ReadBytes(
      "0 @N1@ NOTE First\n"
      "1 CONC  part\n"
      "1 CONT second line\n"
      "1 CONT\n"
      "1 CONC end\n"
      "1 SOUR @S1@\n"
      "2 CONT of the source\n"
      "3 CONT too deep for the source line\n"  // continues nothing one level up: kept as a line
      "0 TRLR\n");
  const std::vector<Line> expected = {
      {0, "N1", "NOTE", "First part\nsecond line\nend"},
      {1, "", "SOUR", "@S1@\nof the source"},
      {3, "", "CONT", "too deep for the source line"},
      {0, "", "TRLR", ""},
  };
  EXPECT_EQ(lines, expected);
}

TEST(Kinfile, file_that_cannot_be_opened_gives_no_lines) {
  EXPECT_TRUE(ReadLines("/nonexistent/folder/file.ged").empty());
  EXPECT_TRUE(ReadLines("").empty());
  EXPECT_LE(readfield(), 0);  // no file open
  EXPECT_STREQ(getstr(1), "");
}

TEST(Kinfile, character_set_comes_from_the_header) {
  struct Case {
    std::string_view Char;   // the HEAD CHAR value; empty for no CHAR line
    std::string_view Bytes;  // the NAME value in that character set
    std::string_view Utf8;   // what the library delivers
  };
  const Case cases[] = {
      {"ANSI", "Bront\xEB \x80", "Bront\xC3\xAB \xE2\x82\xAC"},
      {"WINDOWS-1252", "\x9C", "\xC5\x93"},
      {"cp1252", "\xE9", "\xC3\xA9"},
      {"IBMPC", "Gr\x81\xE1", "Gr\xC3\xBC\xC3\x9F"},
      {"IBM PC", "\x82", "\xC3\xA9"},
      {"CP437", "\x94", "\xC3\xB6"},
      {"MACINTOSH", "\x8E", "\xC3\xA9"},
      {"MacRoman", "\x9A", "\xC3\xB6"},
      {"ISO-8859-1", "\xE9\x80", "\xC3\xA9\xC2\x80"},
      {"LATIN1", "\xFC", "\xC3\xBC"},
      {"UTF-8", "Bront\xC3\xAB", "Bront\xC3\xAB"},
      {"ASCII", "Bront\xC3\xAB", "Bront\xC3\xAB"},
      {"UNICODE", "Bront\xC3\xAB", "Bront\xC3\xAB"},
      {"", "Bront\xC3\xAB", "Bront\xC3\xAB"},
      {"KLINGON", "Bront\xC3\xAB", "Bront\xC3\xAB"},
      {"UTF-8", "Bront\xEB", "Bront\xC3\xAB"},  // not valid UTF-8: the line is read as windows-1252
      {"ANSEL", "\xE2" "Eclair \xA1\xB2", "\xC3\x89" "clair \xC5\x81\xC3\xB8"},  // É, Ł, ø
      {"ANSEL", "M\xE8u\xF0" "cller", "M\xC3\xBC\xC3\xA7ller"},  // diacritics follow their letter: ü, ç
      {"ANSEL", "\xE3\xE2" "a", "\xE1\xBA\xA5"},  // two marks on one letter, in order, compose: ấ
      {"ANSEL", "B\xE2" "b", "B" "b\xCC\x81"},   // no precomposed form: letter and combining acute
      {"ANSEL", "x\xE2", "x\xCC\x81"},           // a mark at the end of the line is kept
      {"ANSEL", "\x88\xFF", "\xCB\x86\xC3\xBF"},  // unassigned bytes are read as windows-1252
  };
  for (const auto& c : cases) {
    std::string file = "0 HEAD\n1 SOUR X\n";
    if (!c.Char.empty()) file += "1 CHAR " + std::string(c.Char) + "\n2 VERS 1\n";
    file += "0 @I1@ INDI\n1 NAME " + std::string(c.Bytes) + "\n0 TRLR\n";
    const auto lines = ReadBytes(file);
    EXPECT_EQ(ValueOf(lines, "NAME"), c.Utf8) << "CHAR " << c.Char;
  }
}

// A zero byte becomes U+FFFD in every character set, and the letters around it are read in the file's set.
TEST(Kinfile, zero_byte_does_not_cut_the_value) {
  using namespace std::string_view_literals;
  const auto lines = ReadBytes("0 @I1@ INDI\n1 NAME Ann\0Lee\n1 NOTE ab\0cdefghijklmnop\n"sv);
  EXPECT_EQ(ValueOf(lines, "NAME"), "Ann\xEF\xBF\xBDLee");
  EXPECT_EQ(ValueOf(lines, "NOTE"), "ab\xEF\xBF\xBD" "cdefghijklmnop");  // a zero byte amid a long line
  struct TCase {
    std::string_view Char;
    std::string_view Bytes;
    std::string_view Utf8;
  };
  const TCase cases[] = {
      {"UTF-8", "Zo\xC3\xAB\0x"sv, "Zo\xC3\xAB\xEF\xBF\xBDx"},
      {"UTF-8", "Zo\xEB\0x"sv, "Zo\xC3\xAB\xEF\xBF\xBDx"},  // not UTF-8: read as windows-1252
      {"ANSI", "Zo\xEB\0x"sv, "Zo\xC3\xAB\xEF\xBF\xBDx"},
      {"IBMPC", "Zo\x89\0x"sv, "Zo\xC3\xAB\xEF\xBF\xBDx"},
      {"ANSEL", "Zo\xE8" "e\0x"sv, "Zo\xC3\xAB\xEF\xBF\xBDx"},
  };
  for (const auto& c : cases) {
    std::string file = "0 HEAD\n1 CHAR " + std::string(c.Char) + "\n0 @I1@ INDI\n1 NAME ";
    file.append(c.Bytes).append("\n0 TRLR\n");
    EXPECT_EQ(ValueOf(ReadBytes(file), "NAME"), c.Utf8) << "CHAR " << c.Char;
  }
}

// Lines are checked for bytes past ASCII and zero bytes in runs of several bytes at once: such a byte is
// found wherever it stands in a line, and a plain line right after such a line is left as it is.
TEST(Kinfile, bytes_past_ascii_and_zero_bytes_are_found_anywhere_in_a_line) {
  std::string file = "0 HEAD\n1 CHAR UTF-8\n";  // a line that is not UTF-8 is read as windows-1252
  std::vector<std::string> expected;
  for (std::size_t before = 0; before < 40; ++before) {
    for (const char odd : {'\xE9', '\0'}) {
      file += "1 NOTE " + std::string(before, 'a') + odd + std::string(40 - before, 'b') + (before % 2 ? "\r\n" : "\n");
      expected.push_back(std::string(before, 'a') + (odd == '\0' ? "\xEF\xBF\xBD" : "\xC3\xA9") +
                         std::string(40 - before, 'b'));
      file += "1 NOTE " + std::string(before, 'c') + "\n";
      expected.push_back(std::string(before, 'c'));
    }
  }
  std::vector<std::string> values;
  for (const auto& line : ReadBytes(file)) {
    if (line.Tag == "NOTE") values.push_back(line.Value);
  }
  EXPECT_EQ(values, expected);
}

TEST(Kinfile, char_line_outside_the_header_decides_nothing) {
  const auto lines = ReadBytes("0 HEAD\n1 SOUR X\n0 @I1@ INDI\n1 CHAR ANSEL\n1 NAME \xE2" "E\n");
  EXPECT_EQ(ValueOf(lines, "NAME"), "\xC3\xA2" "E");  // UTF-8 by default; the bad byte read as windows-1252
}

TEST(Kinfile, byte_order_marks_and_utf16) {
  const std::string text = "0 HEAD\n1 CHAR UNICODE\n0 @I1@ INDI\n1 NAME Zo\xC3\xAB /Ng\xC3\xB4/\n";
  auto utf16 = [&](bool little, bool mark) {
    std::u16string units = u"0 HEAD\n1 CHAR UNICODE\n0 @I1@ INDI\n1 NAME Zo\u00EB /Ng\u00F4/\n";
    std::string bytes;
    if (mark) units.insert(units.begin(), u'\uFEFF');
    for (char16_t u : units) {
      const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
      bytes += little ? lo : hi;
      bytes += little ? hi : lo;
    }
    return bytes;
  };
  const auto expected = ReadBytes(text);
  ASSERT_EQ(ValueOf(expected, "NAME"), "Zo\xC3\xAB /Ng\xC3\xB4/");
  EXPECT_EQ(ReadBytes("\xEF\xBB\xBF" + text), expected);
  EXPECT_EQ(ReadBytes(utf16(true, true)), expected);
  EXPECT_EQ(ReadBytes(utf16(false, true)), expected);
  EXPECT_EQ(ReadBytes(utf16(true, false)), expected);
  EXPECT_EQ(ReadBytes(utf16(false, false)), expected);
}

TEST(Kinfile, utf16_characters_outside_the_basic_plane_and_lone_surrogates) {
  std::u16string units = u"0 @I1@ INDI\n1 NAME \U0001F600x\n1 NOTE ";
  units += char16_t(0xD800);  // a lone lead surrogate
  units += u"y\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  const auto lines = ReadBytes(bytes);
  EXPECT_EQ(ValueOf(lines, "NAME"), "\xF0\x9F\x98\x80x");
  EXPECT_EQ(ValueOf(lines, "NOTE"), "\xEF\xBF\xBDy");
}

// The ANSEL torture notes hold every ANSEL character; they come out as valid UTF-8 in composed form.
TEST(Kinfile, ansel_torture_file_notes) {
  const auto lines = ReadLines(YORVANE_GEDCOM_DIR "/TGC55C.ged");
  std::string accents, specials;
  for (const auto& line : lines) {
    EXPECT_TRUE(IsValidUtf8(line.Value)) << line;
    if (line.Xref == "N24") accents = line.Value;
    if (line.Xref == "N25") specials = line.Value;
  }
  EXPECT_NE(accents.find("\xC3\x81" "B\xCC\x81\xC4\x86"), std::string::npos);    // Á B́ Ć
  EXPECT_NE(accents.find("\xC3\xB1\xC3\xB5p\xCC\x83"), std::string::npos);  // ñ õ p̃
  EXPECT_NE(specials.find("A1 slash l - uppercase (\xC5\x81)"), std::string::npos);
  EXPECT_NE(specials.find("B9 british pound (\xC2\xA3)"), std::string::npos);
  EXPECT_NE(specials.find("CF es zet (\xC3\x9F)"), std::string::npos);
}

TEST(Kinfile, lone_cr_and_cr_lf_torture_files_give_the_same_lines) {
  const auto cr = ReadLines(YORVANE_GEDCOM_DIR "/TGC55C.ged");
  const auto crlf = ReadLines(YORVANE_GEDCOM_DIR "/TGC55CLF.ged");
  EXPECT_GT(cr.size(), 1000u);
  EXPECT_EQ(cr, crlf);
}

}  // namespace
}  // namespace yorvane

namespace yorvane {
namespace {

// The lines of the bytes read through a pipe, which can be read only once.
std::vector<Line> ReadThroughPipe(const std::string& bytes) {
  const testing::TPipeInput pipe(bytes);
  return ReadLines(pipe.Path());
}

// A pipe gives the same lines as the file: the header is not read from a second opening of the input, which
// for a pipe held only what was left after the first.
TEST(Kinfile, pipe_gives_every_line_of_the_file) {
  for (const char* name : {"royal92.ged", "TGC55C.ged", "555SAMPLE16LE.GED"}) {
    const std::string path = std::string(YORVANE_GEDCOM_DIR) + "/" + name;
    const auto direct = ReadLines(path);
    ASSERT_GT(direct.size(), 90u) << name;
    EXPECT_EQ(ReadThroughPipe(test::ReadFile(path)), direct) << name;
  }
  const std::string small = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME M\xE8uller\n";
  EXPECT_EQ(ReadThroughPipe(small), ReadBytes(small));
  EXPECT_EQ(ValueOf(ReadThroughPipe(small), "NAME"), "M\xC3\xBCller");
}

// A UTF-8 byte-order mark says the file is UTF-8, whatever its header names.
TEST(Kinfile, utf8_mark_wins_over_the_header) {
  const auto lines = ReadBytes("\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME M\xC3\xBCller\n");
  EXPECT_EQ(ValueOf(lines, "NAME"), "M\xC3\xBCller");
}

std::vector<Line> ReadMemory(std::string_view bytes) {
  openrgbuf(bytes.data(), bytes.size(), 1);
  std::vector<Line> lines;
  while (readfield() > 0) lines.push_back({getlvl(), getstr(0), getstr(1), getstr(2)});
  closerg();
  return lines;
}

TEST(KinfileMemory, bytes_in_memory_read_as_the_same_bytes_in_a_file) {
  const std::string_view inputs[] = {
      "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xE2" "e /Lee/\n2 CONC x\n",
      "\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Zo\xC3\xAB\r\n",
      std::string_view("\xFF\xFE" "0\0 \0H\0E\0A\0D\0\n\0", 16),
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NOTE @@a\n2 CONT @@b\n2 CONC c\n",
      "",
  };
  for (const std::string_view bytes : inputs) EXPECT_EQ(ReadMemory(bytes), ReadBytes(bytes)) << bytes;
}

TEST(KinfileMemory, tells_a_gedcom_7_header) {
  constexpr std::string_view kHead7 = "0 HEAD\n1 GEDC\n2 VERS 7.0\n";
  openrgbuf(kHead7.data(), kHead7.size(), 1);
  EXPECT_EQ(isged7(), 1);
  closerg();
  EXPECT_EQ(isged7(), 0);
  openrg(TTempFile("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n").Path().c_str(), 1);
  EXPECT_EQ(isged7(), 0);
  closerg();
}

TEST(Kinfile, gedcom_7_lines) {
  const auto lines = ReadBytes("0 HEAD\n1 GEDC\n2 VERS 7.0\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xC3\xAB\n"
                               "1 NOTE @@a@@\n2 CONT @@@b\n2 CONC c\n1 SEX @@\n");
  EXPECT_EQ(ValueOf(lines, "NAME"), "\xC3\xAB");         // UTF-8, though the header says ANSEL
  EXPECT_EQ(ValueOf(lines, "NOTE"), "@a@@\n@@b");        // CONC continues nothing
  EXPECT_EQ(ValueOf(lines, "CONC"), "c");
  EXPECT_EQ(ValueOf(lines, "SEX"), "@");
}

}  // namespace
}  // namespace yorvane
