// The first start's guide in the timeline area.
#include "shell/start_hint.h"

#include <QEvent>

#include "platform/program_files.h"

namespace yorvane {

QString ExampleFamilyFile() {
  // The path that ProgramFile gives is converted to a QString through its string form.
  return QString::fromStdString(ProgramFile("examples/harrow.ged").string());
}

TStartHint::TStartHint(QWidget* area) : QLabel(area) {
  setObjectName("StartHint");
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  setMargin(16);
  connect(this, &QLabel::linkActivated, this, &TStartHint::LinkActivated);
  // The filter lets later resizes of the area reach eventFilter. The geometry is set once now
  // because the filter sees only resizes that come after this call.
  area->installEventFilter(this);
  setGeometry(area->rect());
  // Builds the first text, with no recent-files paragraph.
  SetRecentFiles({});
}

void TStartHint::SetRecentFiles(const QStringList& paths) {
  recent_ = paths;
  ShowText();
}

void TStartHint::SetReadable(bool readable) {
  readable_ = readable;
  ShowText();
}

void TStartHint::ShowText() {
  const QStringList& paths = recent_;
  QString html = QStringLiteral(
      "<p style='font-size:large'>To begin, <a href='open'>open a GEDCOM file</a> (File &gt; Open, Ctrl+O).</p>"
      "<p>Or look around in <a href='example'>the example family</a> (File &gt; Open Example).</p>"
      "<p>Then double-click a person in the list on the left, or find one by typing in the box above it "
      "(Ctrl+F).</p>");
  if (!readable_) {
    html += QStringLiteral(
        "<p>Every relative named, tidy names and places, and everyone in the list: "
        "<a href='readable'>make rows readable</a> (File &gt; Options).</p>");
  }
  if (!paths.isEmpty()) {
    html += QStringLiteral("<p>Recent files:<br>");
    for (int n = 0; n < paths.size(); ++n) {
      // Links are numbered from 1, so the first path is "recent:1". Paths are HTML-escaped so that
      // a "&" or "<" in a name shows as written.
      html += QString("<a href='recent:%1'>%2</a><br>").arg(n + 1).arg(paths[n].toHtmlEscaped());
    }
    html += QStringLiteral("</p>");
  }
  setText(html);
}

void TStartHint::LinkActivated(const QString& link) {
  if (link == "open") {
    emit OpenChosen();
  } else if (link == "example") {
    emit ExampleChosen();
  } else if (link == "readable") {
    emit ReadableChosen();
  } else if (link.startsWith("recent:")) {
    // mid(7) drops the 7 characters of "recent:". toInt gives 0 for text that is not a number, and
    // the range check then rejects it.
    const int position = link.mid(7).toInt();
    if (position >= 1 && position <= recent_.size()) emit RecentChosen(position, recent_[position - 1]);
  }
}

bool TStartHint::eventFilter(QObject* watched, QEvent* event) {
  // Keeps the hint the same size as its area. The event is passed on, never consumed.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QLabel::eventFilter(watched, event);
}

}  // namespace yorvane
