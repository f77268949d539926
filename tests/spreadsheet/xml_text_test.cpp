// Escaping and sanitising of XML text, cell references and hexadecimal colours.
#include <gtest/gtest.h>

#include "spreadsheet/xml_text.h"

namespace yorvane {
namespace {

// One escaping case; lineEnds asks for CR and LF to be written as character references as well.
struct TEscapeCase {
  const char* text;
  bool lineEnds;
  const char* expected;
};

TEST(EscapeXmlText, escapes_special_bytes_once) {
  // The six known entities (&amp; &lt; &gt; &quot; &apos; &#37;) pass through unchanged, so
  // escaping twice adds nothing. Any other ampersand, including an unknown or incomplete
  // reference, is escaped. Bytes at or above 0x80 pass through as they are.
  const TEscapeCase cases[] = {
      {"a&b", false, "a&amp;b"},
      {"a&amp;b", false, "a&amp;b"},
      {"50%", false, "50&#37;"},
      {"&#37; &lt; &gt; &quot; &apos;", false, "&#37; &lt; &gt; &quot; &apos;"},
      {"&#38;", false, "&amp;#38;"},  // only the six known entities are left alone
      {"&am", false, "&amp;am"},
      {"<b>\"it's\"</b>", false, "&lt;b&gt;&quot;it&apos;s&quot;&lt;/b&gt;"},
      {"one\r\ntwo\n", false, "one\r\ntwo\n"},
      {"one\r\ntwo\n", true, "one&#13;&#10;two&#10;"},
      {"Zoë Brontë – 日本", false, "Zoë Brontë – 日本"},
      {"", false, ""},
  };
  for (const TEscapeCase& c : cases) EXPECT_EQ(EscapeXmlText(c.text, c.lineEnds), c.expected) << c.text;
}

TEST(SanitizeXmlText, replaces_control_bytes_and_reports_them) {
  const auto bell = SanitizeXmlText("a\x07z");
  EXPECT_EQ(bell.Text, "a\xE2\x8E\x95z");
  EXPECT_FALSE(bell.Clean);

  // Tab, LF and CR are the control bytes that are kept, and escaping alone leaves Clean true.
  const auto kept = SanitizeXmlText("a\tb\nc\rd&e");
  EXPECT_EQ(kept.Text, "a\tb\nc\rd&amp;e");
  EXPECT_TRUE(kept.Clean);

  // The explicit length is needed because the literal holds a NUL that would otherwise end the
  // string after "x".
  const auto escaped = SanitizeXmlText(std::string("x\0y\n", 4), true);
  EXPECT_EQ(escaped.Text, "x\xE2\x8E\x95y&#10;");
  EXPECT_FALSE(escaped.Clean);
}

TEST(CellRef, uses_bijective_base_26_columns_and_one_based_rows) {
  const struct {
    uint32_t row, col;
    const char* expected;
  } cases[] = {
      {0, 0, "A1"}, {9, 27, "AB10"}, {0, 25, "Z1"}, {0, 26, "AA1"}, {0, 701, "ZZ1"},
      {0, 702, "AAA1"}, {1048575, 16383, "XFD1048576"}, {0xFFFFFFFF, 0, "A4294967296"},
  };
  for (const auto& c : cases) EXPECT_EQ(CellRef(c.row, c.col), c.expected);
  // The arguments are first row, first column, last row, last column: rows 0 to 19 and columns 0
  // to 3 give A1:D20.
  EXPECT_EQ(CellRangeRef(0, 0, 19, 3), "A1:D20");
}

TEST(ColourToHex, writes_red_green_blue_from_the_low_byte_up) {
  EXPECT_EQ(ColourToHex(255), "#FF0000");
  // The low byte is red, so 0xFF0000 is pure blue.
  EXPECT_EQ(ColourToHex(16711680), "#0000FF");
  EXPECT_EQ(ColourToHex(0x0080FF), "#FF8000");
  // The second argument drops the '#' and writes eight digits, "00" followed by red, green and
  // blue.
  EXPECT_EQ(ColourToHex(255, true), "00FF0000");
  EXPECT_EQ(ColourToHex(0xFFFFFF, true), "00FFFFFF");
  EXPECT_EQ(ColourToHex(scTransparent), "#000000");  // the flag bit lies outside the 24 colour bits
}

}  // namespace
}  // namespace yorvane
