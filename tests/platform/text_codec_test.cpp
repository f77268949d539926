// UTF-8 validity and windows-1252 decoding.
#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace yorvane {
namespace {

TEST(TextCodec, utf8_validity) {
  struct Case {
    std::string_view Bytes;
    bool Valid;
  };
  const Case cases[] = {
      {"", true},
      {"John Smith", true},
      {"Bront\xC3\xAB", true},                      // ë
      {"\xE2\x82\xAC 5", true},                     // €
      {"\xF0\x9F\x98\x80", true},                   // a character past the 16-bit plane
      {"Bront\xEB", false},                         // windows-1252 ë
      {"\xC3", false},                              // cut short
      {"\xC0\xAF", false},                          // overlong /
      {"\xED\xA0\x80", false},                      // a surrogate
      {"\xF4\x90\x80\x80", false},                  // past U+10FFFF
      {"long ASCII run before the fault: \x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid) << c.Bytes;
}

// Each bad sequence becomes one U+FFFD; valid text comes back as it was.
TEST(TextCodec, bad_utf8_becomes_replacement_characters) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"caf\xE9", "caf\xEF\xBF\xBD"},
      {"\xE9\xE9", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a\xE2\x82", "a\xEF\xBF\xBD"},  // a sequence cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong form
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"", ""},
  };
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(ToValidUtf8(text), valid) << text;
    EXPECT_TRUE(IsValidUtf8(ToValidUtf8(text)));
  }
  EXPECT_EQ(ToPlainUtf8("a\tb\x7F\xE9"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextCodec, windows1252_decodes_every_byte) {
  EXPECT_EQ(Windows1252ToUtf8("Bront\xEB"), "Bront\xC3\xAB");
  EXPECT_EQ(Windows1252ToUtf8("\x80 \x9C \xFF"), "\xE2\x82\xAC \xC5\x93 \xC3\xBF");
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");  // unassigned: kept as the C1 control
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string decoded = Windows1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(decoded));
  EXPECT_EQ(decoded.find("\xEF\xBF\xBD"), std::string::npos);  // no byte replaced
}

TEST(TextCodec, code_page_decoders_follow_icu) {
  EXPECT_EQ(TSingleByteDecoder("ibm-437").ToUtf8("Gr\x81\xE1"), "Gr\xC3\xBC\xC3\x9F");     // Grüß
  EXPECT_EQ(TSingleByteDecoder("macintosh").ToUtf8("\x8E\x9A"), "\xC3\xA9\xC3\xB6");        // éö
  EXPECT_EQ(TSingleByteDecoder("ISO-8859-1").ToUtf8("\x80\xE9"), "\xC2\x80\xC3\xA9");
  EXPECT_THROW(TSingleByteDecoder("no-such-code-page"), std::runtime_error);
}

}  // namespace
}  // namespace yorvane
