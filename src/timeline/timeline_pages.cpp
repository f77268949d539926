// The printed pages of a timeline.
#include "timeline/timeline_pages.h"

#include <algorithm>
#include <unordered_map>

#include "platform/line_wrap.h"

namespace yorvane {
namespace {

constexpr double kCellPad = 3;  // points of space either side of a cell's text
constexpr double kRowPad = 1;   // above and below a row's lines

// One column of the table: where it stands and how its text sits.
struct TColumn {
  double X = 0;
  double Width = 0;
  bool RightAligned = false;  // the Date column, as the saved sheet has it
};

// Composes the pages of one timeline.
class TPageComposer {
 public:
  TPageComposer(const TTimeline& timeline, const TSheetLook& look, const TPaper& paper, TTextMeasure& measure)
      : timeline_(timeline), look_(look), paper_(paper), measure_(measure) {
    body_ = TPageFont{look.FontName, double(look.FontSize), false};
    bold_ = TPageFont{look.FontName, double(look.FontSize), true};
    title_ = TPageFont{look.FontName, look.FontSize * 1.25, true};
    footer_ = TPageFont{look.FontName, look.FontSize * 0.8, false};
    lineHeight_ = measure.LineHeight(body_);
  }

  std::vector<TComposedPage> Compose() {
    PlaceColumns();
    ComposeHeader();
    NewPage();
    const std::vector<TGridRow>& rows = timeline_.Rows();
    for (std::size_t r = 2; r < rows.size(); ++r) PlaceRow(rows[r]);
    pages_.push_back(std::move(page_));
    AddFooters();
    return std::move(pages_);
  }

 private:
  double Left() const { return paper_.Margin; }
  double TableWidth() const { return std::max(1.0, paper_.Width - 2 * paper_.Margin); }
  double FooterTop() const { return paper_.Height - paper_.Margin - measure_.LineHeight(footer_); }
  double BodyBottom() const { return FooterTop() - lineHeight_ / 2; }

  // The grid's titles, "Age", "Date", "Description" (also of a timeline never built, which has no rows).
  TGridRow Titles() const {
    return timeline_.Rows().empty() ? TGridRow{"Age", "Date", "Description"} : timeline_.Rows()[0];
  }

  // The width of a text in the body font, measured once for each text (ages and dates repeat).
  double Width(std::string_view text, bool bold = false) {
    if (bold) return measure_.TextWidth(bold_, text);
    auto it = widths_.find(text);
    if (it == widths_.end()) it = widths_.emplace(text, measure_.TextWidth(body_, text)).first;
    return it->second;
  }

  // Gives Age, Date and Sort the width of their widest text, within a share of the table, and the
  // descriptions the rest.
  void PlaceColumns() {
    const std::vector<TGridRow>& rows = timeline_.Rows();
    double age = Width(Titles().Age, true), date = Width(Titles().Date, true), sort = Width("Sort", true);
    for (std::size_t r = 2; r < rows.size(); ++r) {
      if (!rows[r].Entry) continue;
      age = std::max(age, Width(rows[r].Age));
      date = std::max(date, Width(rows[r].Date));
      if (look_.ShowIso) sort = std::max(sort, Width(rows[r].Entry->first.Text()));
    }
    const double width = TableWidth();
    double x = Left();
    auto add = [&](double textWidth, double share, bool right) {
      const double w = std::min(textWidth + 2 * kCellPad + 1, width * share);
      columns_.push_back(TColumn{x, w, right});
      x += w;
    };
    add(age, 0.12, false);
    add(date, 0.3, true);
    if (look_.ShowIso) add(sort, 0.2, false);
    columns_.push_back(TColumn{x, std::max(Left() + width - x, 1.0), false});
  }

  // The title line and the column headings, the same on every page.
  void ComposeHeader() {
    double y = paper_.Margin;
    const double titleHeight = measure_.LineHeight(title_);
    for (std::string& line : WrapLines(measure_, title_, TimelineTitle(timeline_), TableWidth())) {
      header_.Texts.push_back(TPageText{Left(), y, title_, 0, std::move(line)});
      y += titleHeight;
    }
    y += lineHeight_ / 3;
    std::vector<std::string_view> headings{Titles().Age, Titles().Date};
    if (look_.ShowIso) headings.push_back("Sort");
    headings.push_back(Titles().Description);
    const std::size_t lines = PlaceCells(header_, headings, y, bold_, bold_, look_.HeadTextColour, true);
    const double height = double(lines) * lineHeight_ + 2 * kRowPad;
    header_.Fills.push_back(TPageFill{Left(), y, TableWidth(), height, look_.HeadBackColour});
    bodyTop_ = y + height + kRowPad;
  }

  // Wraps the texts of one row into their columns and places them from the top y; returns the number of lines
  // of the tallest cell. With measureOnly nothing is placed.
  std::size_t PlaceCells(TComposedPage& page, const std::vector<std::string_view>& texts, double y,
                         const TPageFont& font, const TPageFont& lastFont, uint32_t colour, bool place) {
    std::size_t most = 1;
    for (std::size_t c = 0; c < texts.size(); ++c) {
      const TColumn& column = columns_[c];
      const TPageFont& cellFont = c + 1 == texts.size() ? lastFont : font;
      const double room = std::max(1.0, column.Width - 2 * kCellPad);
      const bool plain = &cellFont == &body_;
      // A cell that fits (most do) is measured once for all rows.
      if (plain && Width(texts[c]) <= room) {
        if (place) PlaceLine(page, column, y + kRowPad, cellFont, colour, std::string(texts[c]), Width(texts[c]));
        continue;
      }
      std::vector<std::string> lines = WrapLines(measure_, cellFont, texts[c], room);
      most = std::max(most, lines.size());
      if (!place) continue;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const double w = column.RightAligned ? measure_.TextWidth(cellFont, lines[i]) : 0;
        PlaceLine(page, column, y + kRowPad + double(i) * lineHeight_, cellFont, colour, std::move(lines[i]), w);
      }
    }
    return most;
  }

  void PlaceLine(TComposedPage& page, const TColumn& column, double y, const TPageFont& font, uint32_t colour,
                 std::string text, double width) {
    if (text.empty()) return;
    const double x = column.RightAligned ? column.X + column.Width - kCellPad - width : column.X + kCellPad;
    page.Texts.push_back(TPageText{x, y, font, colour, std::move(text)});
  }

  void NewPage() {
    if (started_) pages_.push_back(std::move(page_));
    started_ = true;
    page_ = header_;
    y_ = bodyTop_;
    rowsOnPage_ = 0;
  }

  void PlaceRow(const TGridRow& row) {
    if (!row.Entry) {
      // An empty row is space between rows; at the top of a page it is left out.
      if (rowsOnPage_ == 0) return;
      if (y_ + lineHeight_ > BodyBottom()) {
        NewPage();
      } else {
        y_ += lineHeight_;
      }
      return;
    }
    std::vector<std::string_view> texts{row.Age, row.Date};
    if (look_.ShowIso) texts.push_back(row.Entry->first.Text());
    texts.push_back(row.Description);
    const TPageFont& description = look_.MarkSubject && IsSubjectRow(timeline_, row) ? bold_ : body_;
    const std::size_t lines = PlaceCells(page_, texts, y_, body_, description, 0, false);
    const double height = double(lines) * lineHeight_ + 2 * kRowPad;
    if (y_ + height > BodyBottom() && rowsOnPage_ > 0) NewPage();
    if (y_ + height <= BodyBottom() || lines == 1) {
      PlaceCells(page_, texts, y_, body_, description, 0, true);
      y_ += height;
      ++rowsOnPage_;
      return;
    }
    PlaceTallRow(texts, description);
  }

  // A row taller than a page: its lines run on over the pages, each line whole.
  void PlaceTallRow(const std::vector<std::string_view>& texts, const TPageFont& description) {
    std::vector<std::vector<std::string>> cells;
    std::size_t lines = 0;
    for (std::size_t c = 0; c < texts.size(); ++c) {
      const TPageFont& font = c + 1 == texts.size() ? description : body_;
      cells.push_back(WrapLines(measure_, font, texts[c], std::max(1.0, columns_[c].Width - 2 * kCellPad)));
      lines = std::max(lines, cells.back().size());
    }
    y_ += kRowPad;
    for (std::size_t i = 0; i < lines; ++i) {
      if (y_ + lineHeight_ > BodyBottom() && rowsOnPage_ > 0) NewPage();
      for (std::size_t c = 0; c < cells.size(); ++c) {
        if (i >= cells[c].size()) continue;
        const TPageFont& font = c + 1 == texts.size() ? description : body_;
        const double w = columns_[c].RightAligned ? measure_.TextWidth(font, cells[c][i]) : 0;
        PlaceLine(page_, columns_[c], y_, font, 0, std::move(cells[c][i]), w);
      }
      y_ += lineHeight_;
      ++rowsOnPage_;
    }
    y_ += kRowPad;
  }

  // The date at the left of every page's foot, "Page N of M" at its right.
  void AddFooters() {
    const std::string date = FooterDateText(timeline_.Today());
    const double top = FooterTop();
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      std::string number = PageNumberText(p + 1, pages_.size());
      const double x = Left() + TableWidth() - measure_.TextWidth(footer_, number);
      pages_[p].Texts.push_back(TPageText{Left(), top, footer_, 0, date});
      pages_[p].Texts.push_back(TPageText{x, top, footer_, 0, std::move(number)});
    }
  }

  const TTimeline& timeline_;
  const TSheetLook& look_;
  const TPaper& paper_;
  TTextMeasure& measure_;
  TPageFont body_, bold_, title_, footer_;
  double lineHeight_ = 0;
  std::unordered_map<std::string_view, double> widths_;
  std::vector<TColumn> columns_;
  TComposedPage header_;
  double bodyTop_ = 0;
  std::vector<TComposedPage> pages_;
  TComposedPage page_;
  bool started_ = false;
  double y_ = 0;
  std::size_t rowsOnPage_ = 0;
};

}  // namespace

std::vector<TComposedPage> ComposeTimelinePages(const TTimeline& timeline, const TSheetLook& look,
                                                const TPaper& paper, TTextMeasure& measure) {
  return TPageComposer(timeline, look, paper, measure).Compose();
}

void DrawComposedPages(const std::vector<TComposedPage>& pages, TPageCanvas& canvas) {
  for (const TComposedPage& page : pages) {
    canvas.StartPage();
    for (const TPageFill& fill : page.Fills) canvas.FillRect(fill.X, fill.Y, fill.Width, fill.Height, fill.Colour);
    for (const TPageText& text : page.Texts) canvas.DrawText(text.X, text.Y, text.Font, text.Colour, text.Text);
  }
}

std::string PageNumberText(std::size_t page, std::size_t pages) {
  return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

}  // namespace yorvane
