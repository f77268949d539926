// The two grids of the main window as views over the core's rows: the subject lines and the timeline rows.
// The models copy nothing, so a list of a million subjects shows at once.
#pragma once

#include <QAbstractTableModel>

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
// of a row is its whole line.
class TSubjectListModel : public TCoreRowsModel {
 public:
  using TCoreRowsModel::TCoreRowsModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The line of a row, empty for the empty row.
  QString Line(int row) const;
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
};

}  // namespace yorvane
