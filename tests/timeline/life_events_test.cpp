// Life events: which entries join the timeline, where they sort, link dates, and the assumed marriages and
// deaths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family_builder.h"
#include "timeline/life_events.h"
#include "timeline/relative_walk.h"

namespace yorvane {
namespace {

using testing::TFamilyBuilder;

// A (key, kind, record, date, link date) view of the collected timeline.
struct TRow {
  std::string Key, Kind, RecId, Date, LinkDate;
  bool operator==(const TRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TRow& r) {
  return os << "{" << r.Key << " " << r.Kind << " " << r.RecId << " '" << r.Date << "' link " << r.LinkDate << "}";
}

class LifeEventsTest : public ::testing::Test {
 protected:
  void Walk(const std::string& subject) {
    events_.clear();
    subjectBirthKey_.clear();
    for (std::size_t i = 0; i < records_.Count(); ++i) records_.RecordAt(i).RelCode.clear();
    TLifeEvents lifeEvents(settings_, events_, subjectBirthKey_);
    TRelativeWalk walk(records_, settings_, lifeEvents, title_);
    walk.Run(subject);
    lifeEvents.AddAssumedDeaths();
  }

  std::vector<TRow> RowsOf(const std::string& recId) const {
    std::vector<TRow> rows;
    for (const auto& [key, e] : events_) {
      if (e.RecId != recId) continue;
      rows.push_back({std::string(key), std::string(e.Kind), std::string(e.RecId), std::string(e.Date),
                      std::string(e.LinkDate)});
    }
    return rows;
  }

  TRecordList records_;
  TFamilyBuilder b_{records_};
  TTimelineSettings settings_;
  TEventList events_;
  std::string subjectBirthKey_, title_;
};

TEST(SortKeys, add_years_keeps_month_day_and_qualifier) {
  EXPECT_EQ(AddYearsToKey("18500512=", 20), "18700512=");
  EXPECT_EQ(AddYearsToKey("18500000?", 110), "19600000?");
  EXPECT_EQ(AddYearsToKey("", 20), "");
  // A year below 1000 keeps the four-place layout of a key, so it still sorts among the others.
  EXPECT_EQ(AddYearsToKey(" 9000000=", 20), " 9200000=");
  // No date plus years is still no date (it would otherwise read as the year 2000).
  EXPECT_EQ(AddYearsToKey("00000000?", 20), "00000000?");
  // A key with a day of three digits: the five characters after the year follow the new year, no more.
  EXPECT_EQ(AddYearsToKey("185003123=", 20), "187003123");
  EXPECT_EQ(AddYearsToKey("1850", 20), "1870");
}

TEST(SortKeys, year_of_key_reads_blank_padded_years) {
  EXPECT_EQ(YearOfKey("18500312="), 1850);
  EXPECT_EQ(YearOfKey(" 9000000="), 900);
  EXPECT_EQ(YearOfKey("00000000?"), 0);
}

TEST(SortKeys, equal_keys_put_the_entry_added_last_first) {
  TEventList events;
  InsertEvent(events, "19140000=", TEventEntry{"", "", "BIRT", "first", "", "", ""});
  InsertEvent(events, "19130000=", TEventEntry{"", "", "BIRT", "earlier", "", "", ""});
  InsertEvent(events, "19140000=", TEventEntry{"", "", "DATE", "second", "", "", ""});
  InsertEvent(events, "19140000=", TEventEntry{"", "", "DATE", "third", "", "", ""});
  std::vector<std::string> order;
  for (const auto& [key, e] : events) order.emplace_back(e.Detail);
  EXPECT_EQ(order, (std::vector<std::string>{"earlier", "third", "second", "first"}));
}

// Many entries with few distinct keys (so many equal ones), merged into a list that has entries already, give
// the order of inserting them one by one: once with keys of the usual nine characters only (every qualifier,
// a blank-padded year), once with keys of other lengths among them.
TEST(SortKeys, many_waiting_entries_merge_as_one_by_one_insertion_would) {
  const std::vector<std::vector<std::string>> keySets{
      {"19000000=", "18500000=", "18750312<", "18750312=", "18750312>", "18750312?", " 9000000=", "18500000="},
      {"19000000=", "18500000=", "18750312=", "18750312=0123456789", "00000000?", "18750312=01234567",
       "185003123="}};
  for (const auto& keys : keySets) {
    TEventList byOne;
    TEventList merged;
    for (const char* key : {"18500000=", "19000000="}) {
      InsertEvent(byOne, key, TEventEntry{"", "", "BIRT", std::string("listed ") + key, "", "", ""});
      InsertEvent(merged, key, TEventEntry{"", "", "BIRT", std::string("listed ") + key, "", "", ""});
    }
    for (int i = 0; i < 10000; ++i) {
      const std::string& key = keys[(i * 7) % keys.size()];
      const std::string detail = std::to_string(i);
      InsertEvent(byOne, key, TEventEntry{"", "", "DATE", detail, "", "", ""});
      merged.AddWaiting(merged.Keep(key), TEventEntry{"", "", "DATE", merged.Keep(detail), "", "", ""});
    }
    EXPECT_EQ(merged.size(), 2u);  // waiting pairs are not in the list until merged
    merged.MergeWaiting();
    ASSERT_EQ(merged.size(), byOne.size());
    auto expected = byOne.begin();
    for (const auto& [key, e] : merged) {
      ASSERT_EQ(key, expected->first);
      ASSERT_EQ(e.Detail, expected->second.Detail);
      ++expected;
    }
  }
}

// An insertion while pairs wait merges them first, so the inserted pair goes before the waiting ones of its key
// and every pair is listed afterwards.
TEST(SortKeys, an_insertion_merges_the_waiting_pairs_first) {
  TEventList events;
  events.AddWaiting(events.Keep("19140000="), TEventEntry{"", "", "BIRT", "waiting", "", "", ""});
  events.AddWaiting(events.Keep("19000000="), TEventEntry{"", "", "BIRT", "early", "", "", ""});
  InsertEvent(events, "19140000=", TEventEntry{"", "", "DATE", "inserted", "", "", ""});
  EXPECT_EQ(events.WaitingCount(), 0u);
  std::vector<std::string> order;
  for (const auto& [key, e] : events) order.emplace_back(e.Detail);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "inserted", "waiting"}));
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
  const TPFData& fam = *records_.FindRecord("F");
  ASSERT_EQ(fam.Entries.size(), 2u);
  EXPECT_EQ(fam.Entries[1].Kind, "MARC");
  EXPECT_EQ(fam.Entries[1].Date, "BEF 1872");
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
  EXPECT_EQ(records_.FindRecord("F")->Entries.back().Date, "AFT 1865");
}

TEST_F(LifeEventsTest, partners_with_undated_births_get_no_invented_year) {
  b_.Person("H", "Hal Smith", "M", {{"BIRT", "", "York"}});
  b_.Person("W", "Wyn Smith", "F");
  b_.Family("F", "H", "W", {});
  Walk("H");
  const TDateEntry& assumed = records_.FindRecord("F")->Entries.back();
  EXPECT_EQ(assumed.Kind, "MARC");
  EXPECT_EQ(assumed.Date, "AFT 0000");
  for (const auto& [key, e] : events_) EXPECT_LT(key, "1000") << e.Kind;  // nothing dated by invention
}

TEST_F(LifeEventsTest, family_with_a_marriage_or_without_any_birth_gets_no_assumption) {
  b_.Person("H", "Hal Smith", "M");
  b_.Person("W", "Wyn Smith", "F");
  b_.Family("F1", "H", "W", {}, {{"MARR", "", ""}});
  b_.Family("F2", "H", "W", {});
  Walk("H");
  EXPECT_EQ(records_.FindRecord("F1")->Entries.size(), 1u);
  EXPECT_TRUE(records_.FindRecord("F2")->Entries.empty());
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
  EXPECT_EQ(records_.FindRecord("F")->Entries.size(), 1u);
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
  for (const auto& [key, e] : events_) {
    if (key.substr(0, 4) == "1960") order.push_back(std::string(e.RecId) + " " + std::string(e.Kind));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"First DEAC", "Second DEAC", "Third DEAT"}));
}

TEST_F(LifeEventsTest, entries_outside_the_generation_window_or_undated_are_left_out) {
  b_.Person("S", "Sam Smith", "M", {{"BIRT", "1850", ""}, {"RESI", "BET AND", "Leeds"}, {"DEAT", "FROM 1900 TO 1901", ""}});
  Walk("S");
  EXPECT_EQ(RowsOf("S").size(), 2u);  // the birth and the assumed death
  EXPECT_EQ(subjectBirthKey_, "18500000=");
}

}  // namespace
}  // namespace yorvane
