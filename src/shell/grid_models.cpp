// The grids of the main window over the core's rows.
#include "shell/grid_models.h"

#include <QFont>

#include <algorithm>

namespace yorvane {

namespace {

enum TResultsColumn { AgeColumn, DateColumn, DescriptionColumn, ResultsColumnCount };

const std::string& Cell(const TGridRow& row, int column) {
  switch (column) {
    case AgeColumn: return row.Age;
    case DateColumn: return row.Date;
    default: return row.Description;
  }
}

QVariant Alignment(int column) {
  const Qt::Alignment horizontal = column == DescriptionColumn ? Qt::AlignLeft : Qt::AlignRight;
  return QVariant::fromValue(horizontal | Qt::AlignVCenter);
}

}  // namespace

int TSubjectListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return std::max<int>(1, int(core_.SubjectLines().size()));
}

int TSubjectListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QString TSubjectListModel::Line(int row) const {
  const auto& lines = core_.SubjectLines();
  if (row < 0 || std::size_t(row) >= lines.size()) return {};
  return QString::fromStdString(lines[std::size_t(row)]);
}

QVariant TSubjectListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    const QString line = Line(index.row());
    if (role == Qt::ToolTipRole && line.isEmpty()) return {};
    return line;
  }
  return {};
}

int TResultsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const auto& rows = core_.GridRows();
  return rows.empty() ? 0 : int(rows.size()) - 1;
}

int TResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ResultsColumnCount;
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) {
    const auto& rows = core_.GridRows();
    const std::size_t row = std::size_t(index.row()) + 1;
    if (row >= rows.size()) return {};
    return QString::fromStdString(Cell(rows[row], index.column()));
  }
  if (role == Qt::TextAlignmentRole) return Alignment(index.column());
  return {};
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  switch (role) {
    case Qt::DisplayRole: {
      static const char* const titles[] = {"Age", "Date", "Description"};
      const auto& rows = core_.GridRows();
      if (!rows.empty() && !Cell(rows.front(), section).empty()) {
        return QString::fromStdString(Cell(rows.front(), section));
      }
      return QString::fromLatin1(titles[std::clamp(section, 0, 2)]);
    }
    case Qt::TextAlignmentRole: return Alignment(section);
    case Qt::FontRole: {
      QFont font("Calibri");
      font.setPixelSize(17);
      return font;
    }
    default: return {};
  }
}

}  // namespace yorvane
