// Finding people in the subject list: parts of lines, case and accents ignored, words in any order, ids.
#include "family/subject_search.h"

#include <gtest/gtest.h>

#include "family/ged_loader.h"
#include "family/subject_list.h"

namespace yorvane {
namespace {

TEST(SubjectSearch, folding_takes_off_case_and_accents) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Hanover, Victoria : I1", "hanover, victoria : i1"},
      {"Brontë, Zoë", "bronte, zoe"},
      {"ÉMILE Ångström", "emile angstrom"},
      {"Müller, Jürgen", "muller, jurgen"},
      {"Straße", "strasse"},
      {"Zoe\xCC\x88", "zoe"},  // e followed by a combining diaeresis
      {"bad \xFF byte", "bad \xFF byte"},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(FoldForSearch(text), folded) << text;
}

TEST(SubjectSearch, queries_and_the_lines_they_find) {
  const std::vector<std::string> lines = {
      "Hanover, Victoria : I1",        // 0
      "Saxe-Coburg, Albert : I2",      // 1
      "Hanover, George_V : I12",       // 2
      "Brontë, Zoë : I7",              // 3
      "Victoriason, Ann : I120",       // 4
  };
  const TSubjectSearch search(lines);
  const std::pair<std::string_view, std::vector<uint32_t>> cases[] = {
      {"", {0, 1, 2, 3, 4}},
      {"   ", {0, 1, 2, 3, 4}},
      {"victoria", {0, 4}},
      {"VICTORIA hanover", {0}},
      {"hanover victoria", {0}},
      {"Hanover, Victoria", {0}},
      {"tori", {0, 4}},
      {"zoe bronte", {3}},
      {"ZOË", {3}},
      {"I12", {2, 4}},
      {"i1", {0, 2, 4}},
      {"coburg albert", {1}},
      {"smith", {}},
      {"victoria albert", {}},
      {"I1\nhanover", {0, 2}},
  };
  for (const auto& [query, found] : cases) EXPECT_EQ(search.Find(query), found) << query;
}

TEST(SubjectSearch, an_id_found_whole_comes_first) {
  const std::vector<std::string> lines = {
      "Adams, Ann : I10",     // 0
      "Baker, Bob : I100",    // 1
      "Carter, Cy : I1",      // 2
      "Dunn, Di : I1 ",       // 3: blanks after the id
      "I1 Street, Ed : I5",   // 4: the query in the name only
  };
  const TSubjectSearch search(lines);
  const std::pair<std::string_view, std::vector<uint32_t>> cases[] = {
      {"I1", {2, 3, 0, 1, 4}},
      {" i1 ", {2, 3, 0, 1, 4}},
      {"I10", {0, 1}},
      {"carter i1", {2}},  // more than one word: list order
      {"I5", {4}},
  };
  for (const auto& [query, found] : cases) EXPECT_EQ(search.Find(query), found) << query;
}

TEST(SubjectSearch, queen_victoria_in_royal92) {
  const std::vector<std::string> lines = FillSubjectList(ReadGedRecords(YORVANE_GEDCOM_DIR "/royal92.ged"));
  const TSubjectSearch search(lines);
  ASSERT_EQ(search.LineCount(), lines.size());
  const std::vector<uint32_t> found = search.Find("victoria hanover");
  ASSERT_FALSE(found.empty());
  bool queen = false;
  for (const uint32_t line : found) {
    EXPECT_NE(FoldForSearch(lines[line]).find("victoria"), std::string::npos) << lines[line];
    queen = queen || lines[line] == "Hanover, Victoria : I1";
  }
  EXPECT_TRUE(queen);
}

// The index folded in parts on threads of their own must be the index of one thread, for lines of accented
// letters and other scripts (folded through ICU on each thread), line feeds and an empty line, in one part
// per line and in parts of uneven length.
TEST(SubjectSearch, index_made_in_parts_is_the_index_of_one_thread) {
  std::vector<std::string> lines = FillSubjectList(ReadGedRecords(YORVANE_GEDCOM_DIR "/bourbon.ged"));
  for (const std::string extra : {"Bront\xC3\xAB, Zo\xC3\xAB : I1", "STRA\xC3\x9F" "E, Hans : I2", "Line\nFeed : I3", "",
                                  "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD : I4", "bad \xFF byte : I5"}) {
    lines.push_back(extra);
  }
  const TSubjectSearch one(lines, {.Threads = 1});
  ASSERT_EQ(one.LineCount(), lines.size());
  for (const TWorkSharing sharing : {TWorkSharing{.Threads = 2, .FewestPerPart = 1},
                                     TWorkSharing{.Threads = 7, .FewestPerPart = 1},
                                     TWorkSharing{.Threads = 64, .FewestPerPart = 1}}) {
    const TSubjectSearch inParts(lines, sharing);
    EXPECT_TRUE(inParts == one) << sharing.Threads << " parts";
    EXPECT_EQ(inParts.Find("zoe bronte"), one.Find("zoe bronte"));
  }
  EXPECT_TRUE(TSubjectSearch({}, {.Threads = 4, .FewestPerPart = 1}) == TSubjectSearch({}, {.Threads = 1}));
}

}  // namespace
}  // namespace yorvane
