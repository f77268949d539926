// The subject list: who is listed, the form of a line, the order, and the id of a chosen line.
#include "family/subject_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "family/family_model.h"
#include "family/ged_loader.h"
#include "platform/collation.h"
#include "platform/regex.h"

namespace yorvane {
namespace {

// One record of a test's model: an individual (or a family) with its name and entries (kind, date).
struct TSpec {
  std::string Key;
  std::string Name;
  std::vector<std::pair<TEntryKind, std::string>> Entries = {{TEntryKind::Birth, "1850"}};
  bool Family = false;
};

TRecordList Records(const std::vector<TSpec>& specs) {
  TRecordListBuilder builder;
  for (const TSpec& spec : specs) {
    if (spec.Family) {
      builder.BeginFamily(spec.Key);
    } else {
      builder.BeginIndividual(spec.Key);
    }
    builder.SetName(spec.Name);
    for (const auto& [kind, date] : spec.Entries) builder.AddEntry(kind, date, "");
  }
  return builder.Done();
}

TEST(SubjectList, has_birth_date) {
  using K = TEntryKind;
  struct Case {
    std::vector<std::pair<TEntryKind, std::string>> Entries;
    bool Expected;
  };
  const Case cases[] = {
      {{{K::Birth, "1850"}}, true},
      {{{K::Christening, "ABT 1850"}}, true},
      {{{K::Birth, ""}}, false},                       // undated birth
      {{{K::Death, "1900"}, {K::Occupation, "1880"}}, false},
      {{}, false},
      {{{K::Birth, ""}, {K::Christening, "1850"}}, true},
  };
  for (const auto& c : cases) {
    const TRecordList records = Records({{"I1", "A B", c.Entries}});
    EXPECT_EQ(HasBirthDate(records.Entries(records.Individual(0))), c.Expected);
  }
}

TEST(SubjectList, line_puts_the_last_word_first) {
  struct Case {
    std::string_view Name, Line;
  };
  const Case cases[] = {
      {"John Smith", "Smith, John : I1"},
      {"John van der Berg", "Berg, John van der : I1"},
      {"John [blank]", "[blank], John : I1"},
      {"Élise Brontë", "Brontë, Élise : I1"},
      {"Jean Éclair", "Éclair, Jean : I1"},          // a surname that begins with an accented letter
      {"J Smith", "Smith, J : I1"},                  // a one-letter given name
      {" Smith", "Smith : I1"},                      // the name of /Smith/
      {"Cher", "Cher : I1"},
      {"", " : I1"},
      {"Ann\nLee", "Lee, Ann : I1"},                  // a NAME continued by CONT stays on one line
      {"Ann Mary\r\nLee", "Lee, Ann Mary  : I1"},
      {"Ann\tLee", "Lee, Ann : I1"},
      {"Ann Lee\n", "Lee, Ann : I1"},
  };
  for (const auto& c : cases) EXPECT_EQ(SubjectLine("I1", c.Name), c.Line) << c.Name;
}

// The usual names are split without the pattern engine; wherever the pattern matches, the line must be the
// one it makes.
TEST(SubjectList, line_agrees_with_the_pattern) {
  static const TRegex surnameLast(R"(^(\S.+?)\s((\w\S+)|\[blank\])$)");
  const char* const names[] = {"John Smith", "Jo Smith", "J Smith", "John  Smith", " John Smith", "John Smith ",
                               "John S", "John _x", "John 1x", "John [blank]", "John x[blank]", "Mary Ann\tSmith",
                               "Mary\tAnn Smith", "Ann Smith\n", "John Éclair", "ab c", "abc", "a b",
                               "John van der Berg", "John Smith-Jones", "John O'Neill", "x\ny Smith"};
  for (const char* name : names) {
    if (const auto match = surnameLast.Match(name)) {
      std::string line = match->Group(2) + ", " + match->Group(1);
      std::replace_if(line.begin(), line.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
      EXPECT_EQ(SubjectLine("I1", name), line + " : I1") << name;
    }
  }
}

TEST(SubjectList, lists_dated_individuals_sorted_case_blind_without_equal_lines) {
  const TRecordList records = Records({
      {"I1", "John smith"},
      {"I2", "Ann Brown"},
      {"IF1", "Family Record", {{TEntryKind::Birth, "1850"}}, true},  // a family is never listed
      {"P12", "Not Individual"},
      {"i12", "Lower Case"},
      {"I3", "Undated Birth", {{TEntryKind::Birth, ""}}},
      {"I4", "No Events", {}},
      {"I5", "Zoe Adams", {{TEntryKind::Christening, "1 MAY 1860"}}},
      {"I6", "Emile Ästerberg"},
      {"I7", "John Smith"},
      {"I1", "JOHN SMITH"},  // compares equal to the first line: left out
      {"", "No Key"},
  });
  const std::vector<std::string> expected = {"Adams, Zoe : I5", "Ästerberg, Emile : I6", "Brown, Ann : I2",
                                             "smith, John : I1", "Smith, John : I7"};
  EXPECT_EQ(FillSubjectList(records), expected);
}

// The lines of every real file are keyed without ICU where they are printable ASCII, and from the key of
// their start where only their start is not: those keys must be ICU's own, byte for byte, and the list must
// come out in the same order as with ICU's keys alone.
TEST(SubjectList, direct_keys_of_real_lines_give_icus_order) {
  const TCaseBlindCollator collator;
  ASSERT_TRUE(collator.KeysAsciiDirectly());
  TSortKeyCache cache;
  std::size_t files = 0;
  std::size_t asciiLines = 0;
  for (const auto& entry : std::filesystem::directory_iterator(YORVANE_GEDCOM_DIR)) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) { return c | 0x20; });
    if (extension != ".ged") continue;
    ++files;
    TRecordList records;
    ReadGedRecords(entry.path().string(), records);
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::size_t>> direct, icu;
    for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
      const TIndividual& person = records.Individual(i);
      if (!HasBirthDate(records.Entries(person))) continue;
      lines.push_back(SubjectLine(person.Id, person.Name));
      std::string icuKey;
      collator.AppendIcuSortKey(lines.back(), icuKey);
      std::string directKey;
      collator.AppendSortKey(lines.back(), directKey, cache);
      direct.emplace_back(std::move(directKey), lines.size() - 1);
      icu.emplace_back(std::move(icuKey), lines.size() - 1);
      ASSERT_EQ(direct.back().first, icu.back().first) << entry.path() << ": " << lines.back();
    }
    EXPECT_FALSE(lines.empty()) << entry.path();
    asciiLines += std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    });
    std::sort(direct.begin(), direct.end());
    std::sort(icu.begin(), icu.end());
    EXPECT_EQ(direct, icu) << entry.path();
  }
  EXPECT_EQ(files, 11u);
  EXPECT_GT(asciiLines, 3000u);  // the direct keys were well used
}

// A list long enough to be keyed directly, from names with accents, other scripts, shared starts and
// repeats: the same line again, and lines equal but for case.
std::vector<TSpec> LongListSpecs() {
  const char* const given[] = {"John", "Mary", "\xC3\x89lise", "Ma\xC5\x82gorzata", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
                               "Anne-Marie", "o'neill", "JOHN", "Zo\xC3\xAB", "\xE5\xA4\xAA\xE9\x83\x8E", "Bob"};
  const char* const surnames[] = {"Smith", "smith", "Bront\xC3\xAB", "\xC3\x93 Briain", "van der Berg", "[blank]",
                                  "\xC3\x85" "berg", "Harrow", "M\xC3\xBC" "ller", "Mueller", "\xD7\xA9\xD7\xA8\xD7\x94"};
  std::vector<TSpec> specs;
  for (std::size_t i = 0; i < 24000; ++i) {
    std::string name = std::string(given[i % 11]) + " " + surnames[(i / 11) % 11];
    const std::string key = "I" + std::to_string(i);
    specs.push_back({key, name});
    if (i % 4 == 0) specs.push_back({key, name});  // the same line again
    if (i % 7 == 0) {  // a line equal but for case
      std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
      specs.push_back({key, name});
    }
  }
  return specs;
}

// A long list is keyed directly where it can be: it must come out as ICU's keys alone would order it, equal
// lines left out.
TEST(SubjectList, long_list_comes_out_in_icus_order) {
  const TRecordList records = Records(LongListSpecs());
  const TCaseBlindCollator collator;
  std::vector<std::pair<std::string, std::string>> expected;  // ICU's key and the line
  for (TRecordIndex i = 0; i < records.IndividualCount(); ++i) {
    std::string line = SubjectLine(records.Individual(i).Id, records.Individual(i).Name);
    std::string key;
    collator.AppendIcuSortKey(line, key);
    expected.emplace_back(std::move(key), std::move(line));
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (i == 0 || expected[i].first != expected[i - 1].first) lines.push_back(expected[i].second);
  }
  EXPECT_EQ(FillSubjectList(records), lines);
}

// A list with its ids and places, as FillSubjectList gives them.
struct TListed {
  std::vector<std::string> Lines, Ids;
  std::vector<TRecordIndex> Places;
  bool operator==(const TListed&) const = default;
};

TListed ListOf(const TRecordList& records, TSubjectRules rules, TWorkSharing sharing) {
  TListed listed;
  listed.Lines = detail::FillSubjectList(records, &listed.Ids, &listed.Places, rules, sharing);
  return listed;
}

// The list made in parts on threads of their own must be the list of one thread: the same lines in the same
// order, and of lines that compare equal the same one kept (its id and place tell which). Parts of one line
// and more, and an odd number of them, so that equal lines fall into different parts.
const TWorkSharing kOneThread{.Threads = 1};
const TWorkSharing kInParts[] = {{.Threads = 2, .FewestPerPart = 1}, {.Threads = 3, .FewestPerPart = 1},
                                 {.Threads = 8, .FewestPerPart = 1}};
const TSubjectRules kEveryRule[] = {{}, {.Everyone = true}, {.TidyNames = true}};

TEST(SubjectList, parts_on_threads_give_the_list_of_one_thread_for_every_shared_file) {
  std::size_t files = 0;
  for (const char* folder : {YORVANE_GEDCOM_DIR, YORVANE_GEDCOM_DIR "/../gedcom-dates", YORVANE_GEDCOM7_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::string extension = entry.path().extension().string();
      std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) { return c | 0x20; });
      if (extension != ".ged") continue;
      ++files;
      const TRecordList records = ReadGedRecords(entry.path().string());
      for (const TSubjectRules rules : kEveryRule) {
        const TListed one = ListOf(records, rules, kOneThread);
        for (const TWorkSharing sharing : kInParts) {
          EXPECT_EQ(ListOf(records, rules, sharing), one) << entry.path() << " in " << sharing.Threads << " parts";
        }
      }
    }
  }
  EXPECT_EQ(files, 36u);
}

// A list long enough for the direct keys, with lines whose keys are longer than the sort items hold and agree
// over that length, each of them and the repeats of shorter lines spread over the whole file.
TEST(SubjectList, parts_on_threads_give_the_list_of_one_thread_for_a_long_list) {
  std::vector<TSpec> specs = LongListSpecs();
  const std::string longName = "Wolfeschlegelsteinhausenbergerdorff Hubert Blaine Wolfeschlegelsteinhausen";
  for (std::size_t i = 0; i < 600; ++i) {
    const std::string key = "IL" + std::to_string(i % 50);  // the same lines again further on
    const std::string name = (i % 3 == 0 ? "Zo\xC3\xAB " : "") + longName + (i % 2 ? "berger" : "dorff");
    specs.insert(specs.begin() + static_cast<std::ptrdiff_t>(i * specs.size() / 600), TSpec{key, name});
  }
  const TRecordList records = Records(specs);
  for (const TSubjectRules rules : kEveryRule) {
    const TListed one = ListOf(records, rules, kOneThread);
    ASSERT_GT(one.Lines.size(), 20000u);
    for (const TWorkSharing sharing : {TWorkSharing{.Threads = 2, .FewestPerPart = 1000},
                                       TWorkSharing{.Threads = 3, .FewestPerPart = 1}, TWorkSharing{.FewestPerPart = 1}}) {
      EXPECT_EQ(ListOf(records, rules, sharing), one) << sharing.Threads << " parts";
    }
  }
}

// The list tells its progress within the span it is given, and a load cancelled while its list is made stops
// there.
TEST(SubjectList, tells_its_progress_and_stops_when_cancelled) {
  const TRecordList records = ReadGedRecords(YORVANE_GEDCOM_DIR "/royal92.ged");
  TProgress progress;
  const std::vector<std::string> lines = FillSubjectList(records, nullptr, nullptr, {}, {&progress, 0.85, 0.95});
  EXPECT_EQ(lines, FillSubjectList(records));
  EXPECT_DOUBLE_EQ(progress.Fraction(), 0.95);
  TProgress cancelled;
  cancelled.Cancel();
  EXPECT_THROW(FillSubjectList(records, nullptr, nullptr, {}, {&cancelled, 0.85, 1}), ECancelled);
  EXPECT_GT(cancelled.Fraction(), 0.85);
  EXPECT_LT(cancelled.Fraction(), 1);
}

TEST(SubjectList, empty_model_gives_no_lines) {
  TRecordList records;
  EXPECT_TRUE(FillSubjectList(records).empty());
}

TEST(SubjectList, id_of_a_line_follows_the_last_separator) {
  struct Case {
    std::string_view Line;
    std::optional<std::string> Id;
  };
  const Case cases[] = {
      {"Smith, John : I12", "I12"},
      {"Berg, John van der : I3", "I3"},
      {"Smith, John: the Elder : I9", "I9"},  // a colon in the name does not hide the id
      {"Smith : Sons, Ann : I4", "I4"},
      {" : I5", "I5"},
      {"Smith, John : X", "X"},               // a one-character id
      {"Smith, John", std::nullopt},
      {"Smith, John : ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SubjectIdOfLine(c.Line), c.Id) << c.Line;
}

}  // namespace
}  // namespace yorvane
