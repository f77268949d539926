// Life events: which entries join the timeline, where they sort, link dates, and the assumed marriages and
// deaths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "family_builder.h"
#include "timeline/entry_texts.h"

namespace yorvane {
namespace {

// A (key, kind, record, date, link date) view of the collected timeline.
struct TRow {
  std::string Key, Kind, RecId, Date, LinkDate;
  bool operator==(const TRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TRow& r) {
  return os << "{" << r.Key << " " << r.Kind << " " << r.RecId << " '" << r.Date << "' link " << r.LinkDate << "}";
}

class LifeEventsTest : public testing::TBuildTest {
 protected:
  std::vector<TRow> RowsOf(const std::string& recId) const {
    std::vector<TRow> rows;
    const TEntryTexts texts = Timeline().Texts();
    for (const auto& [key, e] : PairsOf(recId)) {
      rows.push_back({key.String(), std::string(KindTag(e.Kind)), std::string(texts.RecordId(e)), texts.Date(e),
                      e.LinkDate.String()});
    }
    return rows;
  }
};

TEST(SortKeys, add_years_keeps_month_day_and_qualifier) {
  const auto added = [](std::string_view key, int years) { return TDateKey::FromText(key).AddYears(years).String(); };
  EXPECT_EQ(added("18500512=", 20), "18700512=");
  EXPECT_EQ(added("18500000?", 110), "19600000?");
  EXPECT_EQ(added("", 20), "");
  // A year below 1000 keeps the four-place layout of a key, so it still sorts among the others.
  EXPECT_EQ(added(" 9000000=", 20), " 9200000=");
  // No date plus years is still no date (it would otherwise read as the year 2000).
  EXPECT_EQ(added("00000000?", 20), "00000000?");
  // A key with a day of three digits: the five characters after the year follow the new year, no more.
  EXPECT_EQ(added("185003123=", 20), "187003123");
  EXPECT_EQ(added("1850", 20), "1870");
}

TEST(SortKeys, year_of_key_reads_blank_padded_years) {
  EXPECT_EQ(TDateKey::FromText("18500312=").Year(), 1850);
  EXPECT_EQ(TDateKey::FromText(" 9000000=").Year(), 900);
  EXPECT_EQ(TDateKey::FromText("00000000?").Year(), 0);
}

// Entries of general history: the text of each tells them apart in a test.
void AddText(TEventList& events, std::string_view key, std::string text) {
  events.AddHistoric(TDateKey::FromText(key), "", std::move(text));
}

std::vector<std::string> TextsInOrder(const TEventList& events) {
  std::vector<std::string> order;
  for (const auto& [key, e] : events) order.emplace_back(events.HistoricText(e));
  return order;
}

TEST(SortKeys, equal_keys_put_the_entry_added_last_first) {
  TEventList events;
  AddText(events, "19140000=", "first");
  AddText(events, "19130000=", "earlier");
  AddText(events, "19140000=", "second");
  AddText(events, "19140000=", "third");
  EXPECT_TRUE(events.empty());  // not in the order until ordered
  events.Order();
  EXPECT_EQ(TextsInOrder(events), (std::vector<std::string>{"earlier", "third", "second", "first"}));
}

// Many entries with few distinct keys (so many equal ones) give the order of inserting them one by one before
// every equal key: once with keys of the usual nine characters only (every qualifier, a blank-padded year),
// once with keys of other lengths among them, which are ordered by comparison.
TEST(SortKeys, many_entries_order_as_one_by_one_insertion_would) {
  const std::vector<std::vector<std::string>> keySets{
      {"19000000=", "18500000=", "18750312<", "18750312=", "18750312>", "18750312?", " 9000000=", "18500000="},
      {"19000000=", "18500000=", "18750312=", "18750312=0", "00000000?", "18750312=01234567", "185003123="}};
  for (const auto& keys : keySets) {
    std::vector<std::pair<std::string, std::string>> byOne;  // (key, text), kept in order by insertion
    TEventList events;
    for (int i = 0; i < 10000; ++i) {
      const std::string& key = keys[(i * 7) % keys.size()];
      const std::string text = std::to_string(i);
      const auto at = std::lower_bound(byOne.begin(), byOne.end(), key,
                                       [](const auto& pair, const std::string& k) { return pair.first < k; });
      byOne.insert(at, {key, text});
      AddText(events, key, text);
    }
    events.Order();
    ASSERT_EQ(events.size(), byOne.size());
    auto expected = byOne.begin();
    for (const auto& [key, e] : events) {
      ASSERT_EQ(key.Text(), expected->first);
      ASSERT_EQ(events.HistoricText(e), expected->second);
      ++expected;
    }
  }
}

TEST_F(LifeEventsTest, undated_occupation_after_the_birth_sorts_at_adult_age) {
  b_.Person("S", "John Smith", "M",
            {{"BIRT", "12 MAR 1850", ""}, {"OCCU", "", "Farmer"}, {"RESI", "1881", "Leeds"}});
  Walk("S");
  EXPECT_EQ(RowsOf("S"), (std::vector<TRow>{{"18500312=", "BIRT", "S", "12 MAR 1850", "0000"},
                                           {"18700312=", "OCCU", "S", "", "0000"},
                                           {"18810000=", "RESI", "S", "1881", "0000"},
                                           {"19600000<", "DEAC", "S", "BEF 1960", "0000"}}));
}

TEST_F(LifeEventsTest, undated_occupation_before_the_birth_or_after_an_undated_one_is_left_out) {
  b_.Person("S", "John Smith", "M", {{"OCCU", "", "Farmer"}, {"BIRT", "1850", ""}});
  b_.Person("U", "Una Smith", "F", {{"BIRT", "", "Leeds"}, {"OCCU", "", "Weaver"}});
  b_.Family("F", "", "", {"S", "U"}, {{"MARR", "1840", ""}});
  Walk("S");
  EXPECT_EQ(RowsOf("S").size(), 2u);  // the birth and the assumed death
  EXPECT_EQ(RowsOf("S")[0].Kind, "BIRT");
  EXPECT_TRUE(RowsOf("U").empty());
}

TEST_F(LifeEventsTest, marriage_assumed_before_the_first_child_links_the_children) {
  //   H = W (no MARR)
  //     |
  //   S (1875), C (1872)
  b_.Person("H", "Hal Smith", "M", {{"BIRT", "1840", ""}});
  b_.Person("W", "Wyn Smith", "F", {{"BIRT", "1845", ""}});
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1875", ""}});
  b_.Person("C", "Cat Smith", "F", {{"BIRT", "1872", ""}});
  b_.Family("F", "H", "W", {"S", "C"}, {{"DIVO", "1890", ""}});
  Walk("S");
  // The assumed marriage shows with no date; the divorce was added before it and keeps the older link date.
  EXPECT_EQ(RowsOf("F"), (std::vector<TRow>{{"18720000<", "MARC", "F", "", "18720000<"},
                                           {"18900000=", "DIVO", "F", "1890", "0000"}}));
  EXPECT_EQ(RowsOf("C")[0].LinkDate, "18720000<");
  EXPECT_EQ(RowsOf("H")[0].LinkDate, "18720000<");
}

TEST_F(LifeEventsTest, marriage_assumed_after_the_younger_partner_came_of_age) {
  b_.Person("H", "Hal Smith", "M", {{"BIRT", "1840", ""}});
  b_.Person("W", "Wyn Smith", "F", {{"BIRT", "1845", ""}});
  b_.Family("F", "H", "W", {});
  Walk("H");
  EXPECT_EQ(RowsOf("F"), (std::vector<TRow>{{"18650000>", "MARC", "F", "", "18650000>"}}));
}

TEST_F(LifeEventsTest, partners_with_undated_births_get_no_invented_year) {
  b_.Person("H", "Hal Smith", "M", {{"BIRT", "", "York"}});
  b_.Person("W", "Wyn Smith", "F");
  b_.Family("F", "H", "W", {});
  Walk("H");
  // "AFT 0000": a key of the year 0, never one of an invented year.
  EXPECT_EQ(RowsOf("F"), (std::vector<TRow>{{"   00000>", "MARC", "F", "", "0000"}}));
  for (const auto& [key, e] : Events()) EXPECT_LT(key.Text(), "1000") << KindTag(e.Kind);
}

TEST_F(LifeEventsTest, family_with_a_marriage_or_without_any_birth_gets_no_assumption) {
  b_.Person("H", "Hal Smith", "M");
  b_.Person("W", "Wyn Smith", "F");
  b_.Family("F1", "H", "W", {}, {{"MARR", "", ""}});
  b_.Family("F2", "H", "W", {});
  Walk("H");
  EXPECT_TRUE(RowsOf("F1").empty());  // its undated marriage is left out, and none is assumed
  EXPECT_TRUE(RowsOf("F2").empty());
}

TEST_F(LifeEventsTest, assumed_marriage_stays_so_later_builds_show_the_same) {
  b_.Person("H", "Hal Smith", "M", {{"BIRT", "1840", ""}});
  b_.Person("W", "Wyn Smith", "F", {{"BIRT", "1845", ""}});
  b_.Family("F", "H", "W", {});
  Walk("H");
  const std::vector<TRow> first = RowsOf("F");
  settings_.AdultAge = 25;
  Walk("H");
  EXPECT_EQ(RowsOf("F"), first);
  // A new load forgets it: the adult age now counts.
  Open();
  Walk("H");
  EXPECT_EQ(RowsOf("F"), (std::vector<TRow>{{"18700000>", "MARC", "F", "", "18700000>"}}));
}

// A build of its own marriages assumes as if right after the load, and leaves the open file's alone.
TEST_F(LifeEventsTest, build_of_its_own_marriages_neither_reads_nor_keeps_the_open_files) {
  b_.Person("H", "Hal Smith", "M", {{"BIRT", "1840", ""}});
  b_.Person("W", "Wyn Smith", "F", {{"BIRT", "1845", ""}});
  b_.Family("F", "H", "W", {});
  using TMarriages = TBuildRequest::TMarriages;
  const struct {
    TMarriages Marriages;
    int16_t AdultAge;
    const char* Key;
  } builds[] = {
      {TMarriages::OfThisBuild, 25, "18700000>"},  // kept nowhere
      {TMarriages::OfOpenFile, 20, "18650000>"},   // the open file's first
      {TMarriages::OfThisBuild, 25, "18700000>"},  // does not read the open file's
      {TMarriages::OfOpenFile, 25, "18650000>"},   // the open file's, kept
  };
  for (const auto& build : builds) {
    request_.AssumedMarriages = build.Marriages;
    settings_.AdultAge = build.AdultAge;
    Walk("H");
    EXPECT_EQ(RowsOf("F"), (std::vector<TRow>{{build.Key, "MARC", "F", "", build.Key}})) << build.AdultAge;
  }
}

TEST_F(LifeEventsTest, undated_marriage_still_raises_the_link_date) {
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}});
  b_.Person("W", "Wyn Smith", "F", {{"BIRT", "1855", ""}});
  b_.Family("F", "S", "W", {}, {{"MARR", "", ""}});
  Walk("S");
  EXPECT_EQ(RowsOf("W")[0].LinkDate, "00000000?");
}

TEST_F(LifeEventsTest, latest_marriage_of_a_family_sets_the_link_date) {
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}});
  b_.Person("W", "Wyn Smith", "F", {{"BIRT", "1855", ""}});
  b_.Family("F", "S", "W", {}, {{"MARR", "1880", ""}, {"MARR", "1875", ""}});
  Walk("S");
  EXPECT_EQ(RowsOf("W")[0].LinkDate, "18800000=");
}

TEST_F(LifeEventsTest, assumed_death_unless_a_death_or_burial_follows_the_birth) {
  struct TCase {
    const char* Id;
    std::vector<testing::TEntrySpec> Entries;
    std::vector<std::string> AssumedKeys;  // the keys of the assumed deaths
  };
  const std::vector<TCase> cases{
      {"Born", {{"BIRT", "1850", ""}}, {"19600000<"}},
      {"Buried", {{"BIRT", "1850", ""}, {"BURI", "1900", ""}}, {}},
      {"Died", {{"BIRT", "1850", ""}, {"DEAT", "ABT 1899", ""}}, {}},
      {"UndatedDeath", {{"BIRT", "1850", ""}, {"DEAT", "", "York"}}, {"19600000<"}},
      {"DiedBeforeBirth", {{"BIRT", "1850", ""}, {"DEAT", "1849", ""}}, {"19600000<"}},
      {"ChristenedOnly", {{"CHR", "1850", ""}}, {}},
      // A death cancels the first birth still pending before it.
      {"TwoBirths", {{"BIRT", "1850", ""}, {"BIRT", "1852", ""}, {"DEAT", "1900", ""}}, {"19620000<"}},
      {"TwoBirthsTwoDeaths", {{"BIRT", "1850", ""}, {"DEAT", "1900", ""}, {"BIRT", "1852", ""}, {"BURI", "1901", ""}}, {}},
      // On one key the entry added last comes first: a death listed after the birth does not follow it.
      {"DiedOnBirthDayListedAfter", {{"BIRT", "1850", ""}, {"DEAT", "1850", ""}}, {"19600000<"}},
      {"DiedOnBirthDayListedBefore", {{"DEAT", "1850", ""}, {"BIRT", "1850", ""}}, {}},
  };
  std::vector<std::string> ids;
  for (const TCase& c : cases) {
    b_.Person(c.Id, c.Id, "M", c.Entries);
    ids.push_back(c.Id);
  }
  b_.Family("F", "", "", ids, {{"MARR", "1800", ""}});
  settings_.MinLevel = 3;
  Walk("Born");
  for (const TCase& c : cases) {
    std::vector<std::string> assumed;
    for (const TRow& r : RowsOf(c.Id)) {
      if (r.Kind != "DEAC") continue;
      assumed.push_back(r.Key);
      EXPECT_EQ(r.Date, "BEF " + r.Key.substr(0, 4));
    }
    EXPECT_EQ(assumed, c.AssumedKeys) << c.Id;
  }
}

TEST_F(LifeEventsTest, assumed_deaths_on_one_key_list_as_a_scan_of_the_births_would_add_them) {
  // The births of one year list with the one added last first (Second, then First); their assumed deaths are
  // added in that order and so list the other way round. A death of the same key found in the file ("BEF
  // 1960") was added before them and lists after them.
  b_.Person("First", "First", "M", {{"BIRT", "1850", ""}});
  b_.Person("Second", "Second", "M", {{"BIRT", "1850", ""}});
  b_.Person("Third", "Third", "M", {{"BIRT", "1800", ""}, {"DEAT", "BEF 1960", ""}});
  b_.Family("F", "", "", {"First", "Second", "Third"}, {{"MARR", "1800", ""}});
  settings_.MinLevel = 3;
  Walk("First");
  std::vector<std::string> order;
  for (const auto& [key, e] : Events()) {
    if (key.Year() == 1960) order.push_back(std::string(Timeline().Texts().RecordId(e)) + " " + std::string(KindTag(e.Kind)));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"First DEAC", "Second DEAC", "Third DEAT"}));
}

TEST_F(LifeEventsTest, entries_outside_the_generation_window_or_undated_are_left_out) {
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}, {"RESI", "BET AND", "Leeds"}, {"DEAT", "FROM 1900 TO 1901", ""}});
  Walk("S");
  EXPECT_EQ(RowsOf("S").size(), 2u);  // the birth and the assumed death
  EXPECT_EQ(Timeline().SubjectBirthKey().Text(), "18500000=");
}

}  // namespace
}  // namespace yorvane
