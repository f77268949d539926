// The historic events file: valid lines, bad lines and their messages, ordering, encodings, the shipped file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/regex.h"
#include "support/text_pieces.h"
#include "timeline/historic_events.h"

namespace yorvane {
namespace {

// (key, date text, event text) of the entries, in list order.
std::vector<std::vector<std::string>> Entries(const TEventList& events) {
  // Each pair gives one row, in the list's own iteration order; HistoricDate and HistoricText read
  // back the texts that the list keeps for a historic entry.
  std::vector<std::vector<std::string>> rows;
  for (const auto& [key, e] : events) {
    rows.push_back({key.String(), std::string(events.HistoricDate(e)), std::string(events.HistoricText(e))});
  }
  return rows;
}

// Gives the message of the first EBadEvent, or "(no error)" when the whole text reads; an
// exception of any other type is not caught, so it fails the test instead of passing for a
// message.
std::string MessageOf(std::string_view text) {
  TEventList events;
  try {
    AddHistoricEvents(text, events);
  } catch (const EBadEvent& e) {
    return e.what();
  }
  return "(no error)";
}

// The expected rows below show the rules: comments and blank lines are skipped, blanks around date
// and text are trimmed, "::" needs no blanks, and only the first "::" splits, so the rest stays in
// the text. A year alone ends "0000=", ABT ends "?" and a range ends ">". The rows come in key
// order, not line order.
TEST(HistoricEvents, reads_event_lines_and_passes_over_comments_and_blank_lines) {
  TEventList events;
  AddHistoricEvents(
      "; a comment\n"
      "\n"
      " \t \n"
      "1914 :: Outbreak of the Great War\n"
      "  4 AUG 1914   ::   Britain declares war  \n"
      "ABT 1750 :: Start of the industrial revolution\n"
      "1939-1945 :: Second World War\n"
      "1815::Waterloo\n"
      "1666 :: Fire :: of London\n",
      events);
  EXPECT_EQ(Entries(events), (std::vector<std::vector<std::string>>{
                                 {"16660000=", "1666", "Fire :: of London"},
                                 {"17500000?", "ABT 1750", "Start of the industrial revolution"},
                                 {"18150000=", "1815", "Waterloo"},
                                 {"19140000=", "1914", "Outbreak of the Great War"},
                                 {"19140804=", "4 AUG 1914", "Britain declares war"},
                                 {"19390000>", "1939-1945", "Second World War"}}));
  // The entry that sorts first (1666) is historic, belongs to no record and has an empty link
  // date.
  const TEventEntry& e = events.begin()->second;
  EXPECT_EQ(e.Kind, TEntryKind::Historic);
  EXPECT_TRUE(e.Record.Index == kNoRecord && e.LinkDate.Empty());
}

TEST(HistoricEvents, later_line_with_an_equal_date_comes_first) {
  TEventList events;
  // A birth entry with the same key goes in before the historic lines, so the check covers mixed
  // kinds.
  events.Add(TDateKey::FromText("19140000="), TEventEntry{TEntryKind::Birth, TRecordRef{TRecordKind::Individual, 0}, 0,
                                                         TDateKey::FromText("0000")});
  AddHistoricEvents("1914 :: first line\n1914 :: second line\n", events);
  std::vector<std::string> order;
  for (const auto& [key, e] : events) {
    order.emplace_back(e.Kind == TEntryKind::Historic ? events.HistoricText(e) : KindTag(e.Kind));
  }
  // Among equal keys the entry added last comes first: the second line, then the first, then the
  // earlier birth.
  EXPECT_EQ(order, (std::vector<std::string>{"second line", "first line", "BIRT"}));
}

// One case: a line and the whole message it must give.
struct TBadLine {
  const char* Line;
  const char* Message;
};

// Lets gtest show a failing case by its line.
void PrintTo(const TBadLine& c, std::ostream* os) { *os << c.Line; }

class HistoricEventsBadLine : public ::testing::TestWithParam<TBadLine> {};

TEST_P(HistoricEventsBadLine, is_reported_with_its_message) {
  EXPECT_EQ(MessageOf(GetParam().Line), GetParam().Message);
}

// "Bad Event entry" is for a line that does not have the event form; "Bad date in" is for a line
// that has the form but whose date does not read. A one-character date right before "::" and a
// one-character text both fail the form. The same date followed by a blank has the form and fails
// as a date. A ";" after blanks is not a comment. In the last case the message names only the bad
// line.
INSTANTIATE_TEST_SUITE_P(
    Lines, HistoricEventsBadLine,
    ::testing::Values(
        TBadLine{"1914 Outbreak of war", "Bad Event entry 1914 Outbreak of war"},
        TBadLine{"1:: a one-character date", "Bad Event entry 1:: a one-character date"},
        TBadLine{"1 :: a blank after one character", "Bad date in 1 :: a blank after one character"},
        TBadLine{"1914 :: X", "Bad Event entry 1914 :: X"},
        TBadLine{"  ; a comment after blanks", "Bad Event entry   ; a comment after blanks"},
        TBadLine{":: no date", "Bad Event entry :: no date"},
        TBadLine{"Someday :: The great flood", "Bad date in Someday :: The great flood"},
        TBadLine{"ABT 185 :: a three-digit year", "Bad date in ABT 185 :: a three-digit year"},
        TBadLine{"FROM 1850 TO 1860 :: a period", "Bad date in FROM 1850 TO 1860 :: a period"},
        TBadLine{"1850 :: ok\n1851 :: ok\nnot an event", "Bad Event entry not an event"}));

// Reading stops at the first bad line, and entries added before it are not taken out of the list.
TEST(HistoricEvents, lines_before_a_bad_line_stay_and_later_ones_are_not_read) {
  TEventList events;
  EXPECT_THROW(AddHistoricEvents("1850 :: kept\nSomeday :: bad\n1860 :: never read\n", events), EBadEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.HistoricText(events.begin()->second), "kept");
}

// "\n", "\r\n" and a lone "\r" each end a line, and the Ctrl-Z byte ends the text, so the bytes
// after it are never read. That gives four entries, the last being "last".
TEST(HistoricEvents, line_ends_of_every_kind_and_ctrl_z_end_of_file) {
  TEventList events;
  AddHistoricEvents("1850 :: lf\n1851 :: crlf\r\n1852 :: cr\r1853 :: last\x1A" "garbage after the end", events);
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(events.HistoricText(events.rbegin()->second), "last");
}

// With the mark dropped, the first line is taken as a comment and not as a bad line.
TEST(HistoricEvents, byte_order_mark_is_dropped) {
  TEventList events;
  AddHistoricEvents("\xEF\xBB\xBF; saved by Notepad\n1914 :: War\n", events);
  EXPECT_EQ(events.size(), 1u);
}

// A line that is not UTF-8 is read as Windows-1252, and its two single bytes come out in their
// three- and two-byte UTF-8 forms.
TEST(HistoricEvents, line_in_a_windows_code_page_is_read_as_windows_1252) {
  TEventList events;
  AddHistoricEvents("1903 :: Pierre and Marie Curie share the Nobel Prize \x96 caf\xE9\n", events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.HistoricText(events.begin()->second), "Pierre and Marie Curie share the Nobel Prize \xE2\x80\x93 caf\xC3\xA9");
}

// The message of a bad line is converted the same way.
TEST(HistoricEvents, bad_line_in_a_windows_code_page_is_reported_in_utf8) {
  EXPECT_EQ(MessageOf("Caf\xE9 :: no date"), "Bad date in Caf\xC3\xA9 :: no date");
}

// A date that made the date pattern backtrack for most of a minute, and lines the event pattern gives up on:
// each is a bad line the build reports, never a failure of another kind that would end the build.
TEST(HistoricEvents, long_lines_of_blanks_are_bad_lines) {
  // With 3000 blanks the line still has the event form, so the date is what fails. Only the start
  // of the message is compared, because a long line is cut.
  const std::string slowDate = "1850 - " + std::string(3000, ' ') + "x";
  EXPECT_EQ(MessageOf(slowDate + " :: an event").substr(0, 19), "Bad date in 1850 - ");
  // At 10000 and 1000000 blanks, either kind of bad line will do, as long as nothing else is
  // thrown.
  for (const std::size_t blanks : {10000u, 1000000u}) {
    const std::string line = "1850 - " + std::string(blanks, ' ') + "x :: an event " + std::string(blanks, ' ') + "y";
    EXPECT_EQ(MessageOf(line).substr(0, 4), "Bad ") << blanks;
  }
}

// The message of a line from a binary file shows no control characters, and a long line is cut.
TEST(HistoricEvents, message_of_a_binary_line_has_no_control_characters) {
  // The length of 11 keeps the embedded zero byte. Each of the four control bytes shows as U+FFFD,
  // while "PK" and the rest stay.
  EXPECT_EQ(MessageOf(std::string("PK\x03\x04\x14\x00 :: x", 11)), "Bad Event entry PK\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD :: x");
  // A 300-character line with no "::" is cut to 200 characters, followed by "...".
  EXPECT_EQ(MessageOf(std::string(300, 'x')), "Bad Event entry " + std::string(200, 'x') + "...");
}

// The event line read by hand takes the groups the event pattern takes, on every line of up to five pieces.
TEST(HistoricEvents, line_reader_gives_the_groups_of_the_pattern) {
  // The date group must start with a word character and the text group with a non-blank, and each
  // group needs at least two characters; the blanks around both are trimmed.
  static const TRegex event(R"(^\s*(\w.+?)\s*::\s*(\S.+?)\s*$)");
  // "\v" and "\f" are blanks for "\s", "_" is a word character, and "\xC3\xA9" is one letter as
  // two bytes.
  const std::vector<std::string> pieces{"1914", "::", ":", " ", "\t", "\v", "\f", "x", "_", "-", "\xC3\xA9"};
  // Up to five of these 11 pieces gives 11+121+1331+14641+161051 = 177155 lines, each checked
  // against the pattern.
  testing::ExpectReaderGivesGroups(event, 1, 2, pieces, 5, [](std::string_view line) {
    const auto parts = ReadEventLine(line);
    // Puts the parsed date and text in the pair shape the check compares with the pattern's
    // groups.
    return parts ? std::optional(std::pair(parts->Date, parts->Text)) : std::nullopt;
  });
}

// An empty name and a path that does not exist are both passed over, without an error.
TEST(HistoricEvents, missing_file_or_empty_name_adds_nothing) {
  TEventList events;
  LoadHistoricEvents("", events);
  LoadHistoricEvents("/nonexistent/folder/HistEvnts.txt", events);
  EXPECT_TRUE(events.empty());
}

// The temporary folder exists but cannot be read as a file, and that does throw.
TEST(HistoricEvents, file_that_cannot_be_read_is_an_error) {
  TEventList events;
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_THROW(LoadHistoricEvents(folder, events), std::runtime_error);
}

TEST(HistoricEvents, file_is_read_from_disk) {
  const auto path = std::filesystem::temp_directory_path() / "yorvane_hist_events_test.txt";
  {
    // The inner block closes the stream, so the bytes are on disk before they are loaded.
    std::ofstream out(path, std::ios::binary);
    out << "; test\r\n1914 :: War\r\n";
  }
  TEventList events;
  LoadHistoricEvents(path.string(), events);
  std::filesystem::remove(path);
  EXPECT_EQ(events.size(), 1u);
}

// Keys are compared as text, which orders them as the years do while every key starts with four
// digits.
TEST(HistoricEvents, shipped_file_is_valid_and_covers_five_centuries) {
  TEventList events;
  ASSERT_NO_THROW(LoadHistoricEvents(YORVANE_SOURCE_DIR "/data/HistEvnts.txt", events));
  EXPECT_GE(events.size(), 150u);
  EXPECT_GE(events.begin()->first.Text(), "1500");
  EXPECT_LT(events.rbegin()->first.Text(), "2026");
}


// The place of a bad line: its number counts every line, comments and blank lines too, whatever ends them.
TEST(HistoricEvents, a_bad_line_carries_its_number) {
  // Pairs of text and the number of its bad line: "\r\n" counts as one line end, a lone "\r" also
  // ends a line, and blank lines count too.
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"bad", 1},
      {"1850 :: ok\nbad\n", 2},
      {"; comment\n\n1850 :: ok\r\nbad", 4},
      {"1850 :: ok\r1851 :: ok\rbad\r", 3},
      {"1850 :: ok\r\n\r\n\r\nSomeday :: x\r\n", 4},
  };
  for (const auto& [text, line] : cases) {
    TEventList events;
    try {
      AddHistoricEvents(text, events);
      ADD_FAILURE() << "no error for " << text;
    } catch (const EBadEvent& e) {
      EXPECT_EQ(e.Line, line) << text;
      // With no file name, the place is only " (in line N)".
      EXPECT_EQ(e.WithPlace(), std::string(e.what()) + " (in line " + std::to_string(line) + ")") << text;
    }
  }
}

// The events read once for every build: the events before a bad line are kept, in the order of their lines,
// and the problem tells the line as a build shows it.
TEST(HistoricEvents, read_keeps_the_events_before_a_bad_line_and_tells_the_line) {
  const struct {
    const char* Text;
    const char* FileName;
    std::size_t Kept;
    const char* Problem;
  } cases[] = {
      {"1850 :: kept\n1840 :: also kept\nSomeday :: bad\n1860 :: never read\n", "events.txt", 2,
       "AddEvent Error: Bad date in Someday :: bad (in events.txt, line 3)"},
      {"; comment\r\nnot an event\r\n1860 :: never read\r\n", "", 0,
       "AddEvent Error: Bad Event entry not an event (in line 2)"},
      {"1850 :: kept\n1840 :: also kept\n", "events.txt", 2, ""},
  };
  for (const auto& c : cases) {
    // Read keeps the events before the first bad line. Problem is "AddEvent Error: " followed by
    // the message and its place, with the file name when one is given, and is empty when every
    // line reads.
    const THistoricEvents read = THistoricEvents::Read(c.Text, c.FileName);
    EXPECT_EQ(read.Problem(), c.Problem) << c.Text;
    ASSERT_EQ(read.Events().size(), c.Kept) << c.Text;
    if (c.Kept == 0) continue;
    // Events() keeps line order: 1850 is first even though 1840 sorts before it.
    EXPECT_EQ(read.Events()[0].Key.String(), "18500000=");
    EXPECT_EQ(read.Events()[0].Date, "1850");
    EXPECT_EQ(read.Events()[0].Text, "kept");
    EXPECT_EQ(read.Events()[1].Text, "also kept");
    // Added to a list, they sort among its entries.
    TEventList events;
    read.AddTo(events);
    // After AddTo the test calls Order, and the entries then come in key order, 1840 before 1850.
    events.Order();
    EXPECT_EQ(Entries(events), (std::vector<std::vector<std::string>>{{"18400000=", "1840", "also kept"},
                                                                      {"18500000=", "1850", "kept"}}));
  }
}

TEST(HistoricEvents, load_reads_a_file_once_and_fails_on_one_it_cannot_read) {
  const auto path = std::filesystem::temp_directory_path() / "yorvane_events_load.txt";
  std::ofstream(path) << "1850 :: ok\nthis is bad\n";
  const std::shared_ptr<const THistoricEvents> loaded = THistoricEvents::Load(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(loaded->Events().size(), 1u);
  EXPECT_EQ(loaded->Problem(), "AddEvent Error: Bad Event entry this is bad (in " + path.string() + ", line 2)");
  // An empty name and a missing path both give no events and no problem; only a path that exists
  // but cannot be read throws.
  for (const std::string missing : {"", "/nonexistent/folder/HistEvnts.txt"}) {
    const auto none = THistoricEvents::Load(missing);
    EXPECT_TRUE(none->Events().empty() && none->Problem().empty()) << missing;
  }
  EXPECT_THROW(THistoricEvents::Load(std::filesystem::temp_directory_path().string()), std::runtime_error);
}

TEST(HistoricEvents, a_bad_line_of_a_file_names_the_file) {
  const auto path = std::filesystem::temp_directory_path() / "yorvane_events_place.txt";
  std::ofstream(path) << "; events\n1850 :: ok\nthis is bad\n";
  TEventList events;
  try {
    LoadHistoricEvents(path.string(), events);
    ADD_FAILURE() << "no error";
  } catch (const EBadEvent& e) {
    // The message carries the path, and the line count includes the comment line, which makes it
    // 3.
    EXPECT_EQ(e.WithPlace(), "Bad Event entry this is bad (in " + path.string() + ", line 3)");
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace yorvane

namespace yorvane {
namespace {

// The bundled lists read without an error, each with its format guide at the top, and hold well over a
// hundred and fifty events, nearly all with an exact day.
TEST(HistoricEvents, the_bundled_lists_read_whole) {
  // Each of the three lists must start with the format guide line and read with no error.
  for (const char* name : {"HistEvnts.txt", "HistEvnts-World.txt", "HistEvnts-US.txt"}) {
    const std::string path = std::string(YORVANE_SOURCE_DIR "/data/") + name;
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    EXPECT_TRUE(first.starts_with("; Historic events")) << name;
    TEventList events;
    EXPECT_NO_THROW(LoadHistoricEvents(path, events)) << name;
    std::size_t exact = 0;
    // A day is exact when the key ends "=" but not "00=": "19140804=" counts, but "19140000=" and
    // "17500000?" do not.
    for (const auto& [key, e] : events) exact += key.Text().ends_with("=") && !key.Text().ends_with("00=");
    // The main list is only checked for its first line and for reading; the counts apply to the
    // other two.
    if (std::string_view(name) != "HistEvnts.txt") {
      EXPECT_GE(events.size(), 150u) << name;
      // Integer test for at least 95 percent: with 160 events, exact*100 must reach 15200, so 152
      // exact days are needed.
      EXPECT_GE(exact * 100, events.size() * 95) << name;
    }
  }
}

}  // namespace
}  // namespace yorvane
