// The regular-expression layer: Perl semantics, ASCII classes, byte-wise UTF-8, $n replacements.
#include "platform/regex.h"

#include <gtest/gtest.h>

namespace yorvane {
namespace {

TEST(Regex, lazy_and_greedy_groups_follow_perl) {
  TRegex re(R"(^(.*?)\s*/(.+)/\s*$)");
  auto m = re.Match("John /Smith/");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Group(1), "John");
  EXPECT_EQ(m->Group(2), "Smith");
}

TEST(Regex, word_class_is_ascii_and_utf8_passes_through) {
  TRegex word(R"(^\w+$)");
  EXPECT_TRUE(word.Test("abc_12"));
  EXPECT_FALSE(word.Test("caf\xC3\xA9"));
  TRegex any(R"(^(.+)$)");
  EXPECT_EQ(any.Match("caf\xC3\xA9")->Group(1), "caf\xC3\xA9");
}

TEST(Regex, case_insensitive_only_with_flag) {
  EXPECT_FALSE(TRegex(R"(\.csv$)").Test("X.CSV"));
  EXPECT_TRUE(TRegex(R"((?i)\.csv$)").Test("X.CSV"));
}

TEST(Regex, unset_groups_are_empty_and_reported) {
  TRegex re(R"(^(BEF)?\s*(\d{4})$)");
  auto m = re.Match("1850");
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->Matched(1));
  EXPECT_EQ(m->Group(1), "");
  EXPECT_EQ(m->Group(2), "1850");
}

TEST(Regex, matches_one_after_another_keep_their_own_groups) {
  // The match data is shared between matches: a pattern with many groups, then one with fewer, then the
  // first again with groups that take no part.
  TRegex many(R"(^(a)(b)?(c)(d)(e)$)");
  TRegex few(R"(^(x)(y)?$)");
  auto first = many.Match("abcde");
  ASSERT_TRUE(first);
  auto second = few.Match("x");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GroupCount(), 3u);
  EXPECT_FALSE(second->Matched(2));
  EXPECT_FALSE(few.Test("abcde"));
  auto third = many.Match("acde");
  ASSERT_TRUE(third);
  EXPECT_FALSE(third->Matched(2));
  EXPECT_EQ(third->Group(5), "e");
  EXPECT_EQ(first->Group(2), "b");
}

TEST(Regex, replace_all_uses_dollar_groups_and_replaces_every_match) {
  EXPECT_EQ(TRegex(R"(/\s*/)").ReplaceAll("A // B / /", "[blank]"), "A [blank] B [blank]");
  EXPECT_EQ(TRegex(R"(^(.*?)\s*/(.+)/\s*$)").ReplaceAll("John /Smith/", "$1 $2"), "John Smith");
  EXPECT_EQ(TRegex("&").ReplaceAll(std::string(5000, '&'), "married").size(), 5000u * 7);
}

TEST(Regex, bad_pattern_names_itself) {
  try {
    TRegex re("(unclosed");
    FAIL();
  } catch (const ERegexError& e) {
    EXPECT_NE(std::string(e.what()).find("(unclosed"), std::string::npos);
  }
}

}  // namespace
}  // namespace yorvane

namespace yorvane {
namespace {

// \s is a blank, tab, line feed, carriage return or form feed, never a vertical tab, inside a class or not.
TEST(Regex, blank_class_leaves_out_the_vertical_tab) {
  struct Case {
    std::string_view Pattern;
    std::string_view Text;
    bool Matches;
  };
  const Case cases[] = {
      {R"(^a\sb$)", "a b", true},       {R"(^a\sb$)", "a\tb", true},     {R"(^a\sb$)", "a\fb", true},
      {R"(^a\sb$)", "a\rb", true},      {R"(^a\sb$)", "a\vb", false},    {R"(^a[\s,]b$)", "a,b", true},
      {R"(^a[\s,]b$)", "a\vb", false},  {R"(^a[\s,]b$)", "a\nb", true},  {R"(^a\Sb$)", "a\vb", true},
      {R"(^a\Sb$)", "a b", false},      {R"(^a\\sb$)", "a\\sb", true},   {R"(^a[]\s]b$)", "a]b", true},
      {R"(^a[^\s]b$)", "a\vb", true},   {R"(^a[^\s]b$)", "a b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TRegex(c.Pattern).Test(c.Text), c.Matches) << c.Pattern;
}

}  // namespace
}  // namespace yorvane
