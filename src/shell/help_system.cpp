// The help window: a text browser over the help pages.
#include "shell/help_system.h"

#include <QKeyEvent>
#include <QFileInfo>
#include <QTextBrowser>

#include "platform/program_files.h"

namespace yorvane {

namespace {

// Escape and Ctrl+W close the help window, as they close a document window.
class TCloseKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Only key presses are examined. Closing the browser deletes it, because of WA_DeleteOnClose,
  // and returning true keeps the key from the browser.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape && !key->matches(QKeySequence::Close)) return false;
    static_cast<QWidget*>(watched)->close();
    return true;
  }
};

}  // namespace

THelpSystem::THelpSystem() = default;

// Closing the window also deletes it.
THelpSystem::~THelpSystem() { CloseAll(); }

// The help folder is the folder ProgramFile resolves for the main topic.
QString THelpSystem::HelpFolder() {
  return QString::fromStdString(ProgramFile(std::string("help/") + MainHelpTopic).parent_path().string());
}

void THelpSystem::ShowTopic(const QString& topic) {
  // The browser is created without a parent, so it is a window of its own. QPointer turns null
  // once it is deleted, and the next call then makes a new one.
  if (!browser_) {
    browser_ = new QTextBrowser;
    browser_->setObjectName("HelpViewer");
    browser_->setAttribute(Qt::WA_DeleteOnClose);
    browser_->setOpenExternalLinks(true);
    browser_->resize(640, 560);
    browser_->installEventFilter(new TCloseKeys(browser_));
    // The window title follows the page's document title, with a fixed title when the page has
    // none.
    QObject::connect(browser_, &QTextBrowser::sourceChanged, browser_, [browser = browser_.data()] {
      const QString title = browser->documentTitle();
      browser->setWindowTitle(title.isEmpty() ? QStringLiteral("Yorvane Help") : title);
    });
  }
  const QString page = HelpFolder() + "/" + topic;
  if (QFileInfo::exists(page)) {
    browser_->setSource(QUrl::fromLocalFile(page));
  } else {
    // A missing page shows an escaped message instead of an empty window.
    browser_->setHtml("<p>The help page " + page.toHtmlEscaped() + " was not found.</p>");
    browser_->setWindowTitle(QStringLiteral("Yorvane Help"));
  }
  // Raising and activating brings a window that is already open to the front.
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

void THelpSystem::CloseAll() {
  if (browser_) browser_->close();
}

QWidget* THelpSystem::Window() const { return browser_.data(); }

// An empty URL when no window is open.
QUrl THelpSystem::Source() const { return browser_ ? browser_->source() : QUrl(); }

}  // namespace yorvane
