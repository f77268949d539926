// The grids of the main window over the rows of the open file and the shown timeline.
#include "shell/grid_models.h"

#include <QFont>

#include <algorithm>

#include "family/life_years.h"

namespace yorvane {

namespace {

// Results columns in grid order; ResultsColumnCount (3) is the count that columnCount reports.
enum TResultsColumn { AgeColumn, DateColumn, DescriptionColumn, ResultsColumnCount };
// Subject list columns: the line in column 0 and the life years in column 1, matching the 2 that
// columnCount returns.
enum TSubjectsColumn { LineColumn, LifeYearsColumn };

// Any column other than Age or Date falls to Description, so an out-of-range header section still
// gets a cell.
std::string_view Cell(const TGridRow& row, int column) {
  switch (column) {
    case AgeColumn: return row.Age;
    case DateColumn: return row.Date;
    default: return row.Description;
  }
}

// Used for both cells and header sections, so each title is aligned like its column.
QVariant Alignment(int column) {
  const Qt::Alignment horizontal = column == DescriptionColumn ? Qt::AlignLeft : Qt::AlignRight;
  return QVariant::fromValue(horizontal | Qt::AlignVCenter);
}

// Empty lists returned by reference when no file or timeline is set, so Lines and Rows always
// return a valid reference.
const std::vector<std::string> kNoLines;
const std::vector<TGridRow> kNoRows;

}  // namespace

const std::vector<std::string>& TSubjectListModel::Lines() const { return file_ ? file_->SubjectLines() : kNoLines; }

const std::vector<TGridRow>& TResultsModel::Rows() const { return timeline_ ? timeline_->Rows() : kNoRows; }

// A file with no lines still gets one row: Lines is empty, so LineIndex gives -1 and Line gives an
// empty text for it.
int TSubjectListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (Lines().empty()) return 1;
  return shown_ ? int(shown_->size()) : int(Lines().size());
}

int TSubjectListModel::LineIndex(int row) const {
  if (row < 0) return -1;
  const std::size_t line = shown_ ? (std::size_t(row) < shown_->size() ? (*shown_)[std::size_t(row)] : SIZE_MAX)
                                  : std::size_t(row);
  return line < Lines().size() ? int(line) : -1;
}

// With a search, the lookup is a linear walk over the found lines.
int TSubjectListModel::RowOfLine(int lineIndex) const {
  if (lineIndex < 0 || std::size_t(lineIndex) >= Lines().size()) return -1;
  if (!shown_) return lineIndex;
  // The lines found are in list order but for an id found whole, which comes first.
  const auto found = std::find(shown_->begin(), shown_->end(), uint32_t(lineIndex));
  return found != shown_->end() ? int(found - shown_->begin()) : -1;
}

int TSubjectListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QString TSubjectListModel::Line(int row) const {
  const int line = LineIndex(row);
  if (line < 0) return {};
  return QString::fromStdString(Lines()[std::size_t(line)]);
}

// The life years are worked out from the records on each display request. A line index of 0 or
// more implies file_ is set, because kNoLines is empty.
QVariant TSubjectListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.column() == LifeYearsColumn) {
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const int line = LineIndex(index.row());
    if (line < 0) return {};
    return QString::fromStdString(LifeYears(file_->Records(), file_->SubjectPlaces()[std::size_t(line)]));
  }
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    const QString line = Line(index.row());
    // The empty row gives no tooltip rather than an empty one.
    if (role == Qt::ToolTipRole && line.isEmpty()) return {};
    return line;
  }
  return {};
}

// Grid row 0 holds the titles, so without a view a timeline of 5 grid rows shows 4 model rows.
// With a view, the count is exactly the rows it shows.
int TResultsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (shown_) return int(shown_->size());
  const auto& rows = Rows();
  return rows.empty() ? 0 : int(rows.size()) - 1;
}

// Without a view, model row r shows grid row r + 1, so row 0 shows grid row 1.
int TResultsModel::GridRow(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  return shown_ ? int((*shown_)[std::size_t(row)]) : row + 1;
}

// The inverse of GridRow: grid row 0 (the titles) or a row past the end gives -1.
int TResultsModel::RowOfGridRow(std::size_t gridRow) const {
  if (!shown_) return gridRow >= 1 && gridRow < Rows().size() ? int(gridRow) - 1 : -1;
  const auto found = std::find(shown_->begin(), shown_->end(), uint32_t(gridRow));
  return found == shown_->end() ? -1 : int(found - shown_->begin());
}

int TResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ResultsColumnCount;
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return Alignment(index.column());
  return {};
}

QString TResultsModel::Text(int row, int column) const {
  const auto& rows = Rows();
  const int grid = GridRow(row);
  // Out-of-range rows give an empty text, through GridRow.
  if (grid < 0) return {};
  const std::size_t at = std::size_t(grid);
  const std::string_view text = Cell(rows[at], column);
  // The cell is a string_view with no terminator, so its length is passed explicitly.
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  switch (role) {
    case Qt::DisplayRole: {
      static const char* const titles[] = {"Age", "Date", "Description"};
      const auto& rows = Rows();
      // The title comes from the timeline's row 0 when that cell has text. Otherwise a fixed
      // English title is used, with the section clamped into the table; section 5 gives
      // "Description".
      if (!rows.empty() && !Cell(rows.front(), section).empty()) {
        const std::string_view text = Cell(rows.front(), section);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
      }
      return QString::fromLatin1(titles[std::clamp(section, 0, 2)]);
    }
    case Qt::TextAlignmentRole: return Alignment(section);
    case Qt::FontRole: {
      // Header titles use 17-pixel Calibri, independent of the window's own font.
      QFont font("Calibri");
      font.setPixelSize(17);
      return font;
    }
    default: return {};
  }
}

}  // namespace yorvane
