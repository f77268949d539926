// Yorvane, the desktop program: the main window over the timeline core.
#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

#include "shell/main_form.h"
#include "shell/screenshot.h"
#include "shell/window_usage.h"
#include "yorvane/version.h"

int main(int argc, char* argv[]) {
  // --version and --help answer on the terminal before any window opens, so they need no display.
  if (const auto answer = yorvane::window_usage::AnswerWithoutWindow({argv + 1, argv + argc})) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(yorvane::version::ProductName));
  QApplication::setOrganizationName(QString::fromUtf8(yorvane::version::CompanyName));
  QApplication::setApplicationVersion(QString::fromUtf8(yorvane::version::ProductVersion));

  // A GEDCOM file to open (a file manager's "Open with" passes it); the hidden options only serve the
  // screenshot script.
  QCommandLineParser parser;
  parser.addPositionalArgument("file", QString::fromUtf8(yorvane::window_usage::FileHelp),
                               QStringLiteral("[%1]").arg(QString::fromUtf8(yorvane::window_usage::FileArgument)));
  QCommandLineOption open("open", "", "file");
  QCommandLineOption subject("subject", "", "id");
  QCommandLineOption grab("grab", "", "png");
  QCommandLineOption tab("tab", "", "name");
  QCommandLineOption size("size", "", "WIDTHxHEIGHT");
  for (QCommandLineOption* option : {&open, &subject, &grab, &tab, &size}) {
    option->setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(*option);
  }
  parser.process(app);

  yorvane::TMainForm window;
  window.show();
  if (parser.isSet(grab)) {
    const QStringList wh = parser.value(size).split('x');
    const QSize windowSize = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(1000, 680);
    return yorvane::GrabWindow(window, parser.value(open), parser.value(subject), parser.value(grab),
                               parser.value(tab), windowSize);
  }
  window.OpenAtStart(parser.positionalArguments().value(0));
  return app.exec();
}
