// The questions the window asks the user (file choosers, font and colour choosers, message boxes), behind one
// small interface so tests can answer them without showing a dialog.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QPrinter;
class QWidget;

namespace yorvane {

// One file type of a file chooser: "Text files (*.csv)" and "*.csv".
struct TFileType {
  QString Description;
  QString Pattern;
};

// A file chosen in a save dialog and the 1-based position of the file type chosen with it.
struct TSaveChoice {
  QString FileName;
  int TypeIndex = 1;
};

// A font name and its size in points.
struct TFontChoice {
  QString Name;
  int Size = 12;
};

class TDialogs {
 public:
  virtual ~TDialogs() = default;

  // An existing file, or nothing when the user cancels. initialPath is a folder or a file in one.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                              const QList<TFileType>& types) = 0;
  // A file name to save under, or nothing when the user cancels. The caller asks before replacing a file.
  // The dialog starts on the type at the 1-based position initialType.
  virtual std::optional<TSaveChoice> SaveFileName(QWidget* parent, const QString& title,
                                                  const QString& initialPath, const QList<TFileType>& types,
                                                  int initialType) = 0;
  // A question with buttons of the given captions (the first the default); the 0-based position of the
  // button pressed, or -1 when the box is closed without one.
  virtual int Choose(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
  // The same with a check box under the text ("Don't ask again"), unticked at first; checked tells whether it
  // was ticked. By default the question alone, the box left unticked.
  virtual int ChooseWithCheckBox(QWidget* parent, const QString& text, const QStringList& buttons,
                                 const QString& checkBoxText, bool& checked) {
    checked = false;
    (void)checkBoxText;
    return Choose(parent, text, buttons);
  }
  // A yes/no question; true for yes.
  virtual bool Confirm(QWidget* parent, const QString& text) = 0;
  // A message box with an OK button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A message box with a warning sign: something the user chose will not work as meant.
  virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
  // The error box that shows the message of a failed command.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // A font name and size, or nothing when the user cancels.
  virtual std::optional<TFontChoice> ChooseFont(QWidget* parent, const TFontChoice& initial) = 0;
  // A colour (red in the low byte, then green, then blue), or nothing when the user cancels.
  virtual std::optional<uint32_t> ChooseColour(QWidget* parent, uint32_t initial) = 0;
  // The printer dialog: the printer, paper and orientation set up; false when the user cancels. Qt's print
  // dialog unless a test answers instead.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer);
};

// The dialogs of the desktop: Qt's file, font and colour dialogs and message boxes.
class TQtDialogs : public TDialogs {
 public:
  std::optional<QString> OpenFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                      const QList<TFileType>& types) override;
  std::optional<TSaveChoice> SaveFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                          const QList<TFileType>& types, int initialType) override;
  int Choose(QWidget* parent, const QString& text, const QStringList& buttons) override;
  int ChooseWithCheckBox(QWidget* parent, const QString& text, const QStringList& buttons,
                         const QString& checkBoxText, bool& checked) override;
  bool Confirm(QWidget* parent, const QString& text) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
  std::optional<TFontChoice> ChooseFont(QWidget* parent, const TFontChoice& initial) override;
  std::optional<uint32_t> ChooseColour(QWidget* parent, uint32_t initial) override;
};

// Colours as the settings hold them (red in the low byte) and as Qt holds them.
QColor ToQColor(uint32_t colour);
uint32_t FromQColor(const QColor& colour);

}  // namespace yorvane
