// What the window tests share: dialogs answered from queues, and a fresh settings folder with fresh copies
// of the fixtures for every test function.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "shell/dialogs.h"
#include "shell/main_form.h"

class QAction;

namespace yorvane::testing {

// Answers every question from the queue of its kind; an empty queue answers "cancel" (or "no").
class TScriptedDialogs : public TDialogs {
 public:
  std::deque<std::optional<QString>> OpenAnswers;
  std::deque<std::optional<TSaveChoice>> SaveAnswers;
  std::deque<bool> ConfirmAnswers;
  std::deque<int> ChooseAnswers;  // the 0-based button; empty answers -1 (closed)
  std::deque<bool> CheckAnswers;  // whether a question's check box is ticked; empty answers unticked
  std::deque<std::optional<TFontChoice>> FontAnswers;
  std::deque<std::optional<uint32_t>> ColourAnswers;
  // Each sets up the printer as a user would in the print dialog and says whether to print; empty: cancel.
  std::deque<std::function<bool(QPrinter&)>> PrinterAnswers;

  // What was asked and shown, in order.
  QStringList OpenTitles;
  QStringList OpenInitialPaths;
  QStringList SaveTitles;
  QStringList SaveInitialPaths;
  QList<QList<TFileType>> SaveTypes;
  QList<int> SaveInitialTypes;
  QStringList Choices;
  QList<QStringList> ChoiceButtons;
  QStringList CheckBoxTexts;  // the check boxes of the questions that had one
  QStringList Questions;
  QStringList Messages;
  QStringList Warnings;
  QStringList Errors;
  QList<uint32_t> ColourInitials;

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
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

// A temporary folder that holds the settings folder ("appdata" points at it) and copies of fixtures.
class TFreshFolder {
 public:
  TFreshFolder();
  QString Path() const { return dir_.path(); }
  // The settings folder the program uses: $appdata/Brackwen Software.
  QString SettingsFolder() const;
  // Copies tests/fixtures/shell/<name> into the folder (under another name when given) and returns its path.
  QString CopyFixture(const QString& name, const QString& copyName = {}) const;
  // Writes a text file into the folder and returns its path.
  QString WriteFile(const QString& name, const QByteArray& content) const;

 private:
  QTemporaryDir dir_;
};

// The INI text of the settings folder's only INI file, empty when there is none.
QByteArray ReadIniText(const QString& settingsFolder);

// What every window test holds, made afresh for each test function: the folder, the dialogs and the window.
class TWindowFixture {
 protected:
  // A fresh folder and fresh dialogs, and no window (a test's init).
  void FreshStart();
  // A window over the folder and the dialogs, shown.
  void NewWindow();
  QAction* Action(const QString& name) const;
  QByteArray IniText() const { return ReadIniText(folder_->SettingsFolder()); }

  std::unique_ptr<TFreshFolder> folder_;
  std::shared_ptr<TScriptedDialogs> dialogs_;
  std::unique_ptr<TMainForm> window_;
};

// Runs a check on the next modal dialog once it is shown. The dialog is closed afterwards when the check
// has not closed it (a failed comparison returns early), so a failure never leaves the test waiting.
void WhenModal(std::function<void(QWidget*)> check);

}  // namespace yorvane::testing
