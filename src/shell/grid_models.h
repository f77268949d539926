// The two grids of the main window as views over the core's rows: the subject lines and the timeline rows.
// The models copy nothing, so a list of a million subjects shows at once.
#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

#include "timeline/timeline_core.h"

namespace yorvane {

// A model whose rows change all at once while the core works: the change is bracketed by a reset.
class TCoreRowsModel : public QAbstractTableModel {
 public:
  TCoreRowsModel(const TTimelineCore& core, QObject* parent) : QAbstractTableModel(parent), core_(core) {}

  // Marks the start and the end of a change to the core's rows.
  void BeginChange() { beginResetModel(); }
  void EndChange() { endResetModel(); }

 protected:
  const TTimelineCore& core_;
};

// Brackets one change to the rows of a model; the end also comes when the change fails half-way.
class TModelChange {
 public:
  explicit TModelChange(TCoreRowsModel& model) : model_(model) { model_.BeginChange(); }
  ~TModelChange() { model_.EndChange(); }
  TModelChange(const TModelChange&) = delete;
  TModelChange& operator=(const TModelChange&) = delete;

 private:
  TCoreRowsModel& model_;
};

// The subject list: one column, one subject line per row, one empty row when there are none. The tooltip
// of a row is its whole line. A search shows only the lines it found.
class TSubjectListModel : public TCoreRowsModel {
 public:
  using TCoreRowsModel::TCoreRowsModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The line of a row, empty for the empty row.
  QString Line(int row) const;
  // The position in the core's list of the line of a row; -1 for none.
  int LineIndex(int row) const;
  // The row that shows a line of the core's list; -1 when the search hides it.
  int RowOfLine(int lineIndex) const;
  // The positions of the lines to show, in order; null shows every line. The caller brackets the change.
  void SetShown(const std::vector<uint32_t>* shown) { shown_ = shown; }

 private:
  const std::vector<uint32_t>* shown_ = nullptr;
};

// The timeline: the core's grid rows from row 1, under the titles of row 0; the Age and Date columns are
// right-aligned, titles included.
class TResultsModel : public TCoreRowsModel {
 public:
  using TCoreRowsModel::TCoreRowsModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // While a build writes the core's rows on another thread the grid shows none of them.
  void SetHidden(bool hidden) { hidden_ = hidden; }
  // The whole text of a cell, as the grid shows it.
  QString Text(int row, int column) const;

 private:
  bool hidden_ = false;
};

}  // namespace yorvane
