// The About box: the program's name, what it does, its version and copyright, and its picture.
#pragma once

#include <QDialog>

namespace yorvane {

class THelpAbout : public QDialog {
 public:
  explicit THelpAbout(QWidget* parent);

 private:
  void FormCreate();
  void CloseButClick();
};

}  // namespace yorvane
