// The printed pages of a timeline, composed with a text engine of fixed-width characters: every row once and
// in order, wrapped to its column and never cut, the title, headings and "Page N of M" on every page, the
// subject's rows bold with MarkSubject; and the PDF of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/line_wrap.h"
#include "spreadsheet/format_registry.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline_pages.h"
#include "timeline/timeline_pdf.h"
#include "timeline/timeline_sheet.h"

namespace yorvane {
namespace {

// Every character (a UTF-8 lead byte) half the font size wide, a bold one a little wider; lines 1.2 sizes.
class TFixedWidths : public TTextMeasure {
 public:
  double TextWidth(const TPageFont& font, std::string_view text) override {
    const auto chars = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return double(chars) * font.Size * (font.Bold ? 0.55 : 0.5);
  }
  double LineHeight(const TPageFont& font) override { return font.Size * 1.2; }
};

std::string Words(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

class RoyalPages : public ::testing::Test {
 protected:
  void SetUp() override {
    request_.Today = "20261214";
    request_.SubjectId = "I1";
    file_ = TOpenFile::Read(YORVANE_GEDCOM_DIR "/royal92.ged");
  }
  const TTimeline& Built() {
    timeline_ = Build(*file_, request_, workspace_);
    return *timeline_;
  }
  // The texts of the page below the headings and above the footer (its last two texts), in the order placed.
  static std::vector<const TPageText*> BodyTexts(const TComposedPage& page) {
    const double below = page.Fills.front().Y + page.Fills.front().Height;
    std::vector<const TPageText*> texts;
    for (std::size_t i = 0; i + 2 < page.Texts.size(); ++i) {
      if (page.Texts[i].Y >= below) texts.push_back(&page.Texts[i]);
    }
    return texts;
  }

  std::shared_ptr<const TOpenFile> file_;
  TBuildRequest request_;
  TBuildWorkspace workspace_;
  std::shared_ptr<const TTimeline> timeline_;
  TFixedWidths measure_;
};

TEST_F(RoyalPages, every_row_is_placed_once_in_order_whole_and_within_its_column) {
  const TTimeline& timeline = Built();
  const TPaper paper;
  const std::vector<TComposedPage> pages = ComposeTimelinePages(timeline, TSheetLook{}, paper, measure_);
  ASSERT_GT(pages.size(), 5u);
  // Header: title, the three headings; then the rows; then the date and page number.
  std::string placed;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const TComposedPage& page = pages[p];
    ASSERT_GE(page.Texts.size(), 6u);
    EXPECT_EQ(page.Texts[0].Text, "Timeline for Victoria Hanover (Id: I1)");
    EXPECT_TRUE(page.Texts[0].Font.Bold);
    EXPECT_EQ(page.Texts[1].Text, "Age");
    EXPECT_EQ(page.Texts[2].Text, "Date");
    EXPECT_EQ(page.Texts[3].Text, "Description");
    EXPECT_EQ(page.Texts[page.Texts.size() - 2].Text, "14 Dec 2026");
    EXPECT_EQ(page.Texts.back().Text, PageNumberText(p + 1, pages.size()));
    ASSERT_EQ(page.Fills.size(), 1u);
    for (const TPageText* text : BodyTexts(page)) {
      EXPECT_GE(text->X, paper.Margin);
      EXPECT_LE(text->X + measure_.TextWidth(text->Font, text->Text), paper.Width - paper.Margin + 0.01) << text->Text;
      EXPECT_LE(text->Y + measure_.LineHeight(text->Font), page.Texts.back().Y) << text->Text;
      placed += text->Text + " ";
    }
  }
  // In placing order the texts are the rows, each age, date and description whole.
  std::string rows;
  for (std::size_t r = 2; r < timeline.Rows().size(); ++r) {
    const TGridRow& row = timeline.Rows()[r];
    rows += std::string(row.Age) + " " + std::string(row.Date) + " " + std::string(row.Description) + " ";
  }
  EXPECT_EQ(Words(placed), Words(rows));
  EXPECT_EQ(PageNumberText(2, 7), "Page 2 of 7");
}

TEST_F(RoyalPages, mark_subject_bolds_the_subjects_descriptions_only) {
  const TTimeline& timeline = Built();
  std::string subjects;
  for (const TGridRow& row : timeline.Rows()) {
    if (IsSubjectRow(timeline, row)) subjects += std::string(row.Description) + " ";
  }
  ASSERT_FALSE(subjects.empty());
  for (const bool mark : {false, true}) {
    TSheetLook look;
    look.MarkSubject = mark;
    std::string bold;
    for (const TComposedPage& page : ComposeTimelinePages(timeline, look, TPaper{}, measure_)) {
      for (const TPageText* text : BodyTexts(page)) bold += text->Font.Bold ? text->Text + " " : "";
    }
    EXPECT_EQ(Words(bold), mark ? Words(subjects) : "");
  }
}

TEST_F(RoyalPages, the_heading_colours_and_the_sort_column_are_those_of_the_sheet) {
  TSheetLook look;
  look.HeadTextColour = 0x0000FF;
  look.HeadBackColour = 0x00FFFF;
  look.ShowIso = true;
  const std::vector<TComposedPage> pages = ComposeTimelinePages(Built(), look, TPaper{}, measure_);
  EXPECT_EQ(pages[0].Fills[0].Colour, 0x00FFFFu);
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(pages[0].Texts[i].Colour, 0x0000FFu);
    EXPECT_TRUE(pages[0].Texts[i].Font.Bold);
  }
  EXPECT_EQ(pages[0].Texts[3].Text, "Sort");
}

TEST_F(RoyalPages, a_narrow_tall_font_or_a_tiny_paper_still_places_everything) {
  // (paper width, height, font size): rows taller than a page, columns narrower than a word.
  for (const auto& [width, height, size] : std::vector<std::tuple<double, double, int>>{
           {200, 120, 12}, {595, 842, 200}, {80, 80, 30}}) {
    TSheetLook look;
    look.FontSize = size;
    const std::vector<TComposedPage> pages =
        ComposeTimelinePages(Built(), look, TPaper{width, height, 10}, measure_);
    std::string placed;
    for (const TComposedPage& page : pages) {
      for (const TPageText* text : BodyTexts(page)) placed += text->Text;
    }
    std::string rows;
    for (std::size_t r = 2; r < timeline_->Rows().size(); ++r) {
      for (std::string_view part : {timeline_->Rows()[r].Age, timeline_->Rows()[r].Date, timeline_->Rows()[r].Description}) {
        rows += part;
      }
    }
    std::erase(placed, ' ');
    std::erase(rows, ' ');
    std::erase(rows, '\n');
    EXPECT_EQ(placed.size(), rows.size()) << width << " x " << height << " at " << size;
  }
}

TEST_F(RoyalPages, the_pdf_is_the_pdf_format_of_the_table_and_holds_its_pages) {
  const TTimeline& timeline = Built();
  TTimelineWorkbook book(timeline, TSheetLook{});
  const TTimelineFileBytes file = book.Bytes("v.pdf", sfidPdf);
  EXPECT_EQ(file.Bytes.rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(book.LimitMessages(sfidPdf).empty());
  EXPECT_TRUE(file.Cuts.empty());
}

TEST(TimelinePdf, a_timeline_without_rows_still_makes_a_document_of_one_page) {
  const TTimeline empty;
  // No rows at all: the grid's titles are missing too, as a timeline that was never built.
  EXPECT_EQ(empty.Rows().size(), 0u);
  const std::string pdf = TimelinePdf(empty, TSheetLook{});
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
}

// WrapLines: (text, width in characters, the lines).
TEST(WrapLines, breaks_between_words_at_line_breaks_and_inside_words_too_long) {
  struct TCase {
    std::string Text;
    double Chars;
    std::vector<std::string> Lines;
  };
  const std::vector<TCase> cases{
      {"", 10, {""}},
      {"short", 10, {"short"}},
      {"one two three four", 9, {"one two", "three", "four"}},
      {"one\ntwo three", 20, {"one", "two three"}},
      {"a\r\nb", 20, {"a", "b"}},
      {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
      {"ééééé", 2, {"éé", "éé", "é"}},
      {"wide  spaced", 20, {"wide  spaced"}},
      {"x", 0, {"x"}},
  };
  TFixedWidths measure;
  const TPageFont font{"Carlito", 2, false};  // a character 1 wide
  for (const TCase& c : cases) {
    EXPECT_EQ(WrapLines(measure, font, c.Text, c.Chars), c.Lines) << c.Text;
  }
}

}  // namespace
}  // namespace yorvane
