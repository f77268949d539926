// Scripted dialogs and fresh folders for the window tests.
#include "shell_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace yorvane::testing {

namespace {

// Moves the front answer out before pop_front destroys it. When the queue has run out, it returns
// whenEmpty instead.
template <typename T>
T Next(std::deque<T>& queue, T whenEmpty) {
  if (queue.empty()) return whenEmpty;
  T answer(std::move(queue.front()));
  queue.pop_front();
  return answer;
}

// An empty queue of optional answers answers "cancel".
template <typename T>
std::optional<T> NextChoice(std::deque<std::optional<T>>& queue) {
  // answer starts disengaged, so an empty queue yields std::nullopt. The swap takes the queued
  // optional, which may itself be nullopt to script an explicit cancel, before its element is
  // dropped.
  std::optional<T> answer;
  if (!queue.empty()) {
    answer.swap(queue.front());
    queue.pop_front();
  }
  return answer;
}

}  // namespace

// The title and initial path are recorded before answering, so a test can check what was asked
// even when the scripted answer is a cancel.
std::optional<QString> TScriptedDialogs::OpenFileName(QWidget*, const QString& title, const QString& initialPath,
                                                      const QList<TFileType>&) {
  OpenTitles << title;
  OpenInitialPaths << initialPath;
  return NextChoice(OpenAnswers);
}

std::optional<TSaveChoice> TScriptedDialogs::SaveFileName(QWidget*, const QString& title, const QString& initialPath,
                                                          const QList<TFileType>& types, int initialType) {
  SaveTitles << title;
  SaveInitialTypes << initialType;
  SaveInitialPaths << initialPath;
  SaveTypes << types;
  return NextChoice(SaveAnswers);
}

// When ChooseAnswers is empty this answers -1, the same as closing the question.
int TScriptedDialogs::Choose(QWidget*, const QString& text, const QStringList& buttons) {
  Choices << text;
  ChoiceButtons << buttons;
  return Next(ChooseAnswers, -1);
}

int TScriptedDialogs::ChooseWithCheckBox(QWidget*, const QString& text, const QStringList& buttons,
                                         const QString& checkBoxText, bool& checked) {
  Choices << text;
  ChoiceButtons << buttons;
  CheckBoxTexts << checkBoxText;
  // Each call advances CheckAnswers and ChooseAnswers once apiece. The check box answer is taken
  // before the button answer.
  checked = Next(CheckAnswers, false);
  return Next(ChooseAnswers, -1);
}

bool TScriptedDialogs::Confirm(QWidget*, const QString& text) {
  Questions << text;
  return Next(ConfirmAnswers, false);
}

void TScriptedDialogs::ShowMessage(QWidget*, const QString& text) { Messages << text; }

void TScriptedDialogs::ShowWarning(QWidget*, const QString& text) { Warnings << text; }

void TScriptedDialogs::ShowError(QWidget*, const QString& text) { Errors << text; }

// Unlike ChooseColour, the initial value is not recorded.
std::optional<TFontChoice> TScriptedDialogs::ChooseFont(QWidget*, const TFontChoice&) {
  return NextChoice(FontAnswers);
}

std::optional<uint32_t> TScriptedDialogs::ChooseColour(QWidget*, uint32_t initial) {
  ColourInitials << initial;
  return NextChoice(ColourAnswers);
}

// The queued function gets the real printer to set up, and its return value becomes the dialog's
// result. With nothing queued, printing is cancelled and the printer is left as it was.
bool TScriptedDialogs::SetUpPrinter(QWidget*, QPrinter& printer) {
  if (PrinterAnswers.empty()) return false;
  const std::function<bool(QPrinter&)> answer = std::move(PrinterAnswers.front());
  PrinterAnswers.pop_front();
  return answer(printer);
}

// Points the appdata environment variable at a subfolder of the temporary folder. The settings
// path built by SettingsFolder therefore lies inside it and goes away with it.
TFreshFolder::TFreshFolder() {
  QDir(dir_.path()).mkdir("appdata");
  qputenv("appdata", QFile::encodeName(dir_.path() + "/appdata"));
}

QString TFreshFolder::SettingsFolder() const { return dir_.path() + "/appdata/Brackwen Software"; }

QString TFreshFolder::CopyFixture(const QString& name, const QString& copyName) const {
  const QString source = QStringLiteral(YORVANE_FIXTURE_DIR) + "/shell/" + name;
  const QString target = dir_.path() + "/" + (copyName.isEmpty() ? name : copyName);
  // QFile::copy does not overwrite an existing file, so the target is removed first; the same name
  // can then be copied twice.
  QFile::remove(target);
  if (!QFile::copy(source, target)) qFatal("Cannot copy the fixture %s", qPrintable(source));
  // Owner read and write only, so a copy of a read-only fixture can still be changed by a test.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

QString TFreshFolder::WriteFile(const QString& name, const QByteArray& content) const {
  const QString path = dir_.path() + "/" + name;
  QFile file(path);
  // A failed open or a short write aborts the run through qFatal, rather than returning the path
  // of a missing or partial file.
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) qFatal("Cannot write %s", qPrintable(path));
  return path;
}

QByteArray ReadIniText(const QString& settingsFolder) {
  // Only the first listed INI file is read.
  const QStringList inis = QDir(settingsFolder).entryList({"*.INI"}, QDir::Files);
  if (inis.isEmpty()) return {};
  QFile file(settingsFolder + "/" + inis.front());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls the event loop every 10 ms for an active modal widget. It must be armed before the code
// that opens the dialog starts that dialog's own event loop. The timer stops and deletes itself
// once a modal widget is found.
void WhenModal(std::function<void(QWidget*)> check) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, check] {
    // The QPointer turns null if the check destroys the dialog, so the close below is then
    // skipped.
    if (QPointer<QWidget> modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      check(modal);
      if (modal && modal->isVisible()) modal->close();
    }
  });
  timer->start();
}

void TWindowFixture::FreshStart() {
  // The old window is destroyed before the old folder, which goes when folder_ is reassigned.
  window_.reset();
  folder_ = std::make_unique<TFreshFolder>();
  // A new dialogs object starts with empty queues and records, so nothing carries over from the
  // previous test.
  dialogs_ = std::make_shared<TScriptedDialogs>();
}

void TWindowFixture::NewWindow() {
  // The window shares this dialogs object, so answers the test queues after this call are still
  // seen.
  window_ = std::make_unique<TMainForm>(dialogs_);
  window_->show();
  // On failure QVERIFY records it and returns from NewWindow only, not from the calling test
  // function.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// Finds an action by object name among the window's children. It returns null when no child has
// that name.
QAction* TWindowFixture::Action(const QString& name) const { return window_->findChild<QAction*>(name); }

}  // namespace yorvane::testing
