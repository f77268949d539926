// The INI layer: "key=value" text as the Windows API writes it, names that ignore case, sections rewritten
// whole, and the integer rule of the settings file.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

namespace yorvane {
namespace {

TEST(IniFile, writes_sections_and_keys_in_the_order_they_came) {
  TIniFile ini;
  ini.WriteInteger("form", "left", 10);
  ini.WriteString("settings", "fontname", "Calibri");
  ini.WriteBool("settings", "showiso", true);
  ini.WriteInteger("form", "top", -4);
  // The later "top" joins the existing [form] section instead of opening a second one, sections
  // are parted by a blank line, and true is written as "1".
  EXPECT_EQ(ini.ToText(), "[form]\nleft=10\ntop=-4\n\n[settings]\nfontname=Calibri\nshowiso=1\n");
}

TEST(IniFile, reads_back_what_it_wrote_with_names_in_any_case) {
  TIniFile ini;
  // CR LF line ends and blanks around '=' are accepted, and the value's trailing blank is dropped,
  // as the expected "Times New Roman" shows.
  ini.LoadText("[Settings]\r\nFontName = Times New Roman \r\nheadbkgrnd=255\r\n[File History]\r\n1=/a/b c.ged\r\n");
  EXPECT_EQ(ini.ReadString("settings", "fontname", "x"), "Times New Roman");
  EXPECT_EQ(ini.ReadInteger("SETTINGS", "HEADBKGRND", 0), 255);
  EXPECT_EQ(ini.ReadString("file history", "1", ""), "/a/b c.ged");
  EXPECT_EQ(ini.ReadString("settings", "missing", "fallback"), "fallback");
  // Value gives an empty optional for an absent section, where ReadString would give its fallback.
  EXPECT_FALSE(ini.Value("nosection", "1").has_value());
  EXPECT_TRUE(ini.SectionExists("File History"));
}

TEST(IniFile, an_erased_section_is_rewritten_from_scratch) {
  TIniFile ini;
  ini.LoadText("[File History]\n1=/x.ged\n2=/y.ged\nLastItemIndex=2\n[form]\nhigh=600\n");
  EXPECT_EQ(ini.SectionKeys("File History"), (std::vector<std::string>{"1", "2", "LastItemIndex"}));
  // Erasing by a lower-case name removes "File History", since section names ignore case.
  ini.EraseSection("file history");
  EXPECT_FALSE(ini.SectionExists("File History"));
  ini.WriteString("File History", "1", "/z.ged");
  // The rewritten section goes after [form], keeps only the new key, and takes the case given to
  // WriteString.
  EXPECT_EQ(ini.ToText(), "[form]\nhigh=600\n\n[File History]\n1=/z.ged\n");

  // Read and written again, the text stays the same.
  TIniFile again;
  again.LoadText(ini.ToText());
  EXPECT_EQ(again.ToText(), ini.ToText());
}

TEST(IniFile, a_damaged_text_still_gives_what_can_be_read) {
  TIniFile ini;
  // The text before the first section and the line without '=' are passed over, and the keys after
  // them are still read.
  ini.LoadText("garbage without a section\n[settings]\nmaxage=90\nthis line has no equals sign\nminlevel=1\n");
  EXPECT_EQ(ini.ReadInteger("settings", "maxage", 0), 90);
  EXPECT_EQ(ini.ReadInteger("settings", "minlevel", 0), 1);
}

TEST(IniFile, integers_parse_only_as_whole_decimal_numbers) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},          {"42", 42},       {" 7\t", 7},           {"+5", 5},       {"-32769", -32769},
      {"2147483647", 2147483647},          {"2147483648", std::nullopt},           {"", std::nullopt},
      {"12abc", std::nullopt},             {"abc", std::nullopt},                  {"0x1F", std::nullopt},
      {"1.5", std::nullopt},               {"- 3", std::nullopt},
  };
  // Blanks around the digits and a leading '+' pass, while "2147483648" is one past the int range
  // and gives no value, as do hex, a fraction and a sign parted from its digits.
  for (const auto& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << "text: '" << c.text << "'";
}

TEST(IniFile, booleans_are_true_only_for_1) {
  TIniFile ini;
  ini.LoadText("[s]\na=1\nb=2\nc=0\nd=yes\n");
  EXPECT_TRUE(ini.ReadBool("s", "a", false));
  // "2" is a number other than 1, so it reads false and not the fallback.
  EXPECT_FALSE(ini.ReadBool("s", "b", true));
  EXPECT_FALSE(ini.ReadBool("s", "c", true));
  EXPECT_TRUE(ini.ReadBool("s", "d", true));  // not a number: the fallback
  EXPECT_TRUE(ini.ReadBool("s", "missing", true));
}

}  // namespace
}  // namespace yorvane
