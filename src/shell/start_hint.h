// What the empty timeline area says while no file is open: how to begin, with links to open a file, the
// example family and the recent files.
#pragma once

#include <QLabel>
#include <QStringList>

namespace yorvane {

class TStartHint : public QLabel {
  Q_OBJECT

 public:
  // Lies over the given area (the results grid's viewport) and follows its size.
  explicit TStartHint(QWidget* area);

  void SetRecentFiles(const QStringList& paths);
  // Whether the rows are readable already; when not, the hint offers to make them so.
  void SetReadable(bool readable);

 signals:
  void OpenChosen();
  void ExampleChosen();
  // The offer of readable rows was taken.
  void ReadableChosen();
  // A recent file, by its 1-based position in the list.
  void RecentChosen(int position, const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LinkActivated(const QString& link);
  void ShowText();

  QStringList recent_;
  bool readable_ = false;
};

// The bundled example family: examples/harrow.ged beside the executable, else in the installed data folder.
QString ExampleFamilyFile();

}  // namespace yorvane
