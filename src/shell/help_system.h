// The program's help: HTML pages beside the executable, shown in a help window of our own that outlives the
// dialog that opened it and closes with the main window.
#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

namespace yorvane {

// The help page of the main window's Help > Help, and of the options dialog's Help button.
inline constexpr const char* MainHelpTopic = "yrv01.htm";
inline constexpr const char* OptionsHelpTopic = "yrv05.htm";

class THelpSystem {
 public:
  THelpSystem();
  ~THelpSystem();
  THelpSystem(const THelpSystem&) = delete;
  THelpSystem& operator=(const THelpSystem&) = delete;

  // The folder of the help pages: "help" beside the executable, else share/yorvane/help of the install.
  static QString HelpFolder();

  // Shows a page in the help window, opening the window when none is open.
  void ShowTopic(const QString& topic);
  // Closes every help window.
  void CloseAll();

  // The help window, or null when none is open.
  QWidget* Window() const;
  // The page the help window shows.
  QUrl Source() const;

 private:
  QPointer<QTextBrowser> browser_;
};

}  // namespace yorvane
