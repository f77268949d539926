// The web page of a timeline: the rows of the saved sheet in one table, every text escaped (names, places and
// the font name are data, never markup), in the sheet's look; and its place among the timeline's formats.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "family_builder.h"
#include "spreadsheet/format_registry.h"
#include "spreadsheet/timeline_formats.h"
#include "support/sheet_texts.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline_html.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {
namespace {

using TRows = testing::TTextRows;

// The text of an escaped cell as a browser shows it (the page writes no other entities).
std::string Unescaped(std::string text) {
  // &amp; is undone last, so "&amp;lt;" turns into "&lt;" and not "<": exactly one level of
  // escaping is removed.
  for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#10;", "\n"}, {"&amp;", "&"}}) {
    // The search resumes past the character just put in, so a replacement is never scanned again.
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += character.size()) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

// The cells of every <tr> of the page, unescaped, in order.
TRows PageRows(const std::string& page) {
  // [\s\S] lets a row span newlines, which '.' cannot in std::regex, and the lazy match stops each
  // row at its own </tr>.
  static const std::regex row(R"(<tr[^>]*>([\s\S]*?)</tr>)");
  // Only th and td cells with a lowercase class attribute are read; any other cell is passed over.
  static const std::regex cell(R"(<t[hd] class="[a-z]+">([\s\S]*?)</t[hd]>)");
  TRows rows;
  for (auto r = std::sregex_iterator(page.begin(), page.end(), row); r != std::sregex_iterator(); ++r) {
    const std::string inner = (*r)[1];
    std::vector<std::string> cells;
    for (auto c = std::sregex_iterator(inner.begin(), inner.end(), cell); c != std::sregex_iterator(); ++c) {
      cells.push_back(Unescaped((*c)[1]));
    }
    // A row is pushed even when none of its cells matched, so a missing cell still shows up as a
    // mismatch.
    rows.push_back(cells);
  }
  return rows;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Counts matches that do not overlap: after each match the search goes on past its end.
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

// The worked example: John Smith, his parents, sister, wife and son, built on 14 Dec 2026.
class WorkedExamplePage : public ::testing::Test {
 protected:
  // Each test starts from a fresh request, so the settings a test changes reach only that test.
  void SetUp() override {
    request_.Today = "20261214";
    file_ = TOpenFile::Read(YORVANE_FIXTURE_DIR "/worked_example.ged");
    request_.SubjectId = "I1";
  }
  // Builds again from the current request_ on every call, replacing timeline_.
  const TTimeline& Built() {
    timeline_ = Build(*file_, request_, workspace_);
    return *timeline_;
  }

  std::shared_ptr<const TOpenFile> file_;
  TBuildRequest request_;
  TBuildWorkspace workspace_;
  std::shared_ptr<const TTimeline> timeline_;
};

TEST_F(WorkedExamplePage, rows_are_those_of_the_saved_sheet_with_and_without_the_sort_column) {
  for (const bool showIso : {false, true}) {
    request_.Settings.ShowIso = showIso;
    const TTimeline& timeline = Built();
    TTimelineWorkbook book(timeline, TSheetLook::Of(timeline.Settings()));
    // The second argument of SheetTexts is the last column read, one further when ShowIso adds the
    // sort column, so the page must match the sheet's heading row, rows and footer cell by cell.
    const TRows sheet = testing::SheetTexts(book.Worksheet(), showIso ? 3 : 2);
    const TRows page = PageRows(TimelineHtml(timeline, TSheetLook::Of(timeline.Settings())));
    EXPECT_EQ(page, sheet) << "show iso " << showIso;
    // The title sits in the last cell of the heading row, as in the sheet.
    EXPECT_EQ(page.front().back(), "Timeline for John Smith (Id: I1)");
    EXPECT_EQ(page.back().back(), "Produced by Yorvane version 0.9.1 from file worked_example.ged");
  }
}

TEST_F(WorkedExamplePage, is_one_html5_document_with_a_title_a_viewport_and_the_headings_in_a_thead) {
  const std::string page = TimelineHtml(Built(), TSheetLook::Of(request_.Settings));
  // rfind at position 0 checks that the page starts with this prelude.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
  EXPECT_NE(page.find("<title>Timeline for John Smith (Id: I1)</title>"), std::string::npos);
  EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            std::string::npos);
  EXPECT_NE(page.find("<thead>\n<tr><th class=\"age\">Age</th><th class=\"date\">Date</th>"), std::string::npos);
  // Each of these elements appears exactly once: one table with one of each section, one style
  // block, one end of page.
  for (const std::string element : {"<table>", "<thead>", "<tbody>", "<tfoot>", "<style>", "</html>"}) {
    EXPECT_EQ(Count(page, element), 1u) << element;
  }
  // Nothing fetched or run: no scripts, links or sources.
  for (const std::string outside : {"<script", "<link", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
}

TEST_F(WorkedExamplePage, mark_subject_marks_the_rows_the_sheet_bolds) {
  const auto subjectRows = [&] {
    const std::string page = TimelineHtml(Built(), TSheetLook::Of(request_.Settings));
    // '.' does not cross a line break, so each match stays on one line of the page and takes the
    // description of a marked row.
    static const std::regex marked(R"(<tr class="subject">.*<td class="description">([^<]*)</td></tr>)");
    std::vector<std::string> texts;
    for (auto m = std::sregex_iterator(page.begin(), page.end(), marked); m != std::sregex_iterator(); ++m) {
      texts.push_back((*m)[1]);
    }
    return texts;
  };
  // With default settings no row is marked.
  EXPECT_TRUE(subjectRows().empty());
  request_.Settings.MarkSubject = true;
  EXPECT_EQ(subjectRows(), (std::vector<std::string>{"He was born in Leeds", "He married Ann Green", "He died"}));
}

TEST_F(WorkedExamplePage, headings_take_the_sheet_colours_and_font_and_a_font_name_cannot_end_the_styles) {
  request_.Settings.HeadTextColour = 255;        // red, in the low byte
  request_.Settings.HeadBackColour = 0xFF8000;   // blue 255, green 128
  request_.Settings.SheetFontName = "Arial";
  request_.Settings.SheetFontSize = 14;
  std::string page = TimelineHtml(Built(), TSheetLook::Of(request_.Settings));
  // A colour is stored with red in the low byte, so 0xFF8000 is written as #0080FF.
  EXPECT_NE(page.find("thead th { font-weight: bold; color: #FF0000; background: #0080FF; }"), std::string::npos);
  EXPECT_NE(page.find("body { font-family: 'Arial', sans-serif; font-size: 14pt;"), std::string::npos);

  // A font name that tries to close the styles and open a script must stay inside them: still one
  // </style> and no <script anywhere.
  request_.Settings.SheetFontName = "X'; }</style><script>alert(1)</script>";
  page = TimelineHtml(Built(), TSheetLook::Of(request_.Settings));
  EXPECT_EQ(Count(page, "</style>"), 1u);
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST_F(WorkedExamplePage, the_html_format_saves_the_page_and_holds_every_row) {
  // The extension is looked up whatever its case: ".HTML" finds the format named html.
  const TTimelineFormat& html = TimelineFormatOfExtension(".HTML");
  ASSERT_EQ(html.Name, "html");
  EXPECT_FALSE(html.IsSheet());
  const TTimeline& timeline = Built();
  TTimelineWorkbook book(timeline, TSheetLook::Of(timeline.Settings()));
  // The page reports no limits and makes no cuts or notes, so every row reaches it.
  EXPECT_TRUE(book.LimitMessages(html.FormatId).empty());
  const TTimelineFileBytes file = book.Bytes("x.html", html.FormatId);
  // Saving through the workbook gives the same bytes as calling TimelineHtml directly.
  EXPECT_EQ(file.Bytes, TimelineHtml(timeline, TSheetLook::Of(timeline.Settings())));
  EXPECT_TRUE(file.Cuts.empty());
  EXPECT_TRUE(file.Notes.empty());
}

// Names, places and notes are data: markup in them shows as text.
class MarkupInNamesPage : public testing::TBuildTest {};

TEST_F(MarkupInNamesPage, names_and_places_with_markup_come_through_as_text) {
  // Quotes, an apostrophe and tags in the name exercise every entity that Unescaped undoes.
  const std::string name = R"(Bob <b>"Bo"</b> O'Neil)";  // the & of a name joins two people ("Bea & Co")
  // A place that already holds "&amp;" must come back unchanged after one unescape, which only
  // happens if its & was escaped again.
  const std::string place = "<script>alert('x')</script> &amp; York";
  b_.Person("S", "Sam <i>Smith</i>", "M", {{"BIRT", "1850", place}});
  b_.Person("W", name, "F", {{"BIRT", "1852", ""}});
  b_.Family("F", "S", "W", {}, {{"MARR", "1875", place}});
  // MarkSubject is on so that the marked-row output is escaped too.
  settings_.MarkSubject = true;
  Walk("S");
  const std::string page = TimelineHtml(Timeline(), TSheetLook::Of(settings_));
  for (const std::string markup : {"<b>", "<i>", "<script"}) EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  EXPECT_NE(page.find("<title>Timeline for Sam &lt;i&gt;Smith&lt;/i&gt; (Id: S)</title>"), std::string::npos);

  TRows grid;
  // Starting at 2 skips the headings and title rows, leaving the rows the page puts between its
  // heading row and its footer.
  for (std::size_t r = 2; r < Timeline().Rows().size(); ++r) {
    const TGridRow& row = Timeline().Rows()[r];
    grid.push_back({std::string(row.Age), std::string(row.Date), std::string(row.Description)});
  }
  TRows page_rows = PageRows(page);
  // Besides the grid rows the page holds one heading row, which carries the title, and one footer
  // row.
  ASSERT_EQ(page_rows.size(), grid.size() + 2);
  EXPECT_EQ(TRows(page_rows.begin() + 1, page_rows.end() - 1), grid);
  bool named = false, placed = false;
  // The name and the place must each come through whole, as plain text, in some description.
  for (const auto& row : grid) {
    named = named || row[2].find(name) != std::string::npos;
    placed = placed || row[2].find(place) != std::string::npos;
  }
  EXPECT_TRUE(named && placed) << ::testing::PrintToString(grid);
}

}  // namespace
}  // namespace yorvane
