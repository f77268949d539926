// The two grids of the main window as views over the rows of the window's values: the subject lines of the
// open file and the rows of the shown timeline. The models copy nothing, so a list of a million subjects shows
// at once; they hold the values they show, so a value replaced elsewhere stays whole until they let it go.
#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "timeline/open_file.h"
#include "timeline/timeline.h"

namespace yorvane {

// A model whose rows change all at once, when it is given another value: the change is bracketed by a reset.
class TRowsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Marks the start and the end of a change to the rows.
  void BeginChange() { beginResetModel(); }
  void EndChange() { endResetModel(); }
};

// Brackets one change to the rows of a model; the end also comes when the change fails half-way.
class TModelChange {
 public:
  explicit TModelChange(TRowsModel& model) : model_(model) { model_.BeginChange(); }
  ~TModelChange() { model_.EndChange(); }
  TModelChange(const TModelChange&) = delete;
  TModelChange& operator=(const TModelChange&) = delete;

 private:
  TRowsModel& model_;
};

// The subject list: one subject line per row, one empty row when there are none, and beside each line the
// years of the life ("1819–1901"), so that namesakes can be told apart. The tooltip of a row is its whole
// line. A search shows only the lines it found.
class TSubjectListModel : public TRowsModel {
 public:
  using TRowsModel::TRowsModel;
  // The file whose subject lines to show; null shows none. The caller brackets the change.
  void SetFile(std::shared_ptr<const TOpenFile> file) { file_ = std::move(file); }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The line of a row, empty for the empty row.
  QString Line(int row) const;
  // The position in the file's list of the line of a row; -1 for none.
  int LineIndex(int row) const;
  // The row that shows a line of the file's list; -1 when the search hides it.
  int RowOfLine(int lineIndex) const;
  // The positions of the lines to show, in order; null shows every line. The caller brackets the change.
  void SetShown(const std::vector<uint32_t>* shown) { shown_ = shown; }

 private:
  const std::vector<std::string>& Lines() const;

  std::shared_ptr<const TOpenFile> file_;
  const std::vector<uint32_t>* shown_ = nullptr;
};

// The timeline: its grid rows from row 1, under the titles of row 0, or those a view of them shows in its
// order; the Age and Date columns are right-aligned, titles included.
class TResultsModel : public TRowsModel {
 public:
  using TRowsModel::TRowsModel;
  // The timeline to show; null shows no rows. Every row is shown until SetShownRows. The caller brackets the
  // change.
  void SetTimeline(std::shared_ptr<const TTimeline> timeline) {
    timeline_ = std::move(timeline);
    shown_.reset();
  }
  // The grid rows to show, in order (ShownRows); nothing shows every row. The caller brackets the change.
  void SetShownRows(std::optional<std::vector<uint32_t>> rows) { shown_ = std::move(rows); }
  // The grid row a row of the model shows (-1 for none), and the row of the model that shows a grid row (-1
  // when it is not shown).
  int GridRow(int row) const;
  int RowOfGridRow(std::size_t gridRow) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The whole text of a cell, as the grid shows it.
  QString Text(int row, int column) const;

 private:
  const std::vector<TGridRow>& Rows() const;

  std::shared_ptr<const TTimeline> timeline_;
  std::optional<std::vector<uint32_t>> shown_;
};

}  // namespace yorvane
