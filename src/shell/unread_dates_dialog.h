// The list of the open file's dates that could not be read: person, event, the date as written and its line
// in the file, to copy or save; and, where the full reading would read some, a button that turns it on.
#pragma once

#include <QDialog>
#include <memory>

class QPushButton;
class QTableView;

namespace yorvane {

class TDialogs;
class TOpenFile;

class TUnreadDatesDialog : public QDialog {
  Q_OBJECT

 public:
  TUnreadDatesDialog(QWidget* parent, std::shared_ptr<const TOpenFile> file, TDialogs& dialogs);

  // The list as tab-separated lines after a header line, as Copy and Save give it.
  QString ListText() const;
  // Whether the user asked to read every date form, with the button.
  bool EveryFormChosen() const { return everyFormChosen_; }

 private:
  void SaveList();

  std::shared_ptr<const TOpenFile> file_;
  TDialogs& dialogs_;
  QTableView* table_ = nullptr;
  QPushButton* everyForm_ = nullptr;
  bool everyFormChosen_ = false;
};

// "1,212 dates not read", "1 date not read".
QString UnreadDatesText(std::size_t count);
// "1,103 of them can be read with every date form".
QString EveryFormReadsText(std::size_t count);

}  // namespace yorvane
