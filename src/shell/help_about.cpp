// The About box, laid out at fixed places.
#include "shell/help_about.h"

#include <QLabel>
#include <QPushButton>

#include "shell/dialogs.h"
#include "shell/program_icon.h"
#include "yorvane/version.h"

namespace yorvane {

namespace {

// The size is set in pixels, not points, so text keeps fitting the fixed places below.
QFont Cambria(int pixels, bool bold = false) {
  QFont font(QStringLiteral("Cambria"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Each label is owned by its parent and named, so FormCreate can find it again with findChild.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(place);
  return label;
}

}  // namespace

THelpAbout::THelpAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  // A plain dialog: a title and a close button, nothing to minimise or maximise.
  setWindowTitle(QStringLiteral("About Yorvane"));
  // Every child below is placed at absolute coordinates inside this fixed area.
  setFixedSize(304, 198);

  auto* heading = AddLabel(this, "Heading", QString::fromUtf8(version::ProductName), {16, 47});
  heading->setFont(Cambria(21, true));
  heading->resize(129, 25);
  // Colour number 4194304 is 0x400000: blue 0x40, a dark blue.
  heading->setStyleSheet("color: " + ToQColor(4194304).name());

  auto* image = new QLabel(this);
  image->setObjectName("Image1");
  image->setGeometry(208, 16, 56, 56);
  image->setScaledContents(true);
  // A 112-pixel picture is scaled into the 56-pixel label by setScaledContents.
  image->setPixmap(ProgramPicture(112));

  auto* description = AddLabel(this, "Label1", QString::fromUtf8(version::FileDescription), {16, 82});
  description->setFont(Cambria(12));
  description->resize(270, 14);

  // These two start empty; FormCreate fills them by these exact names.
  AddLabel(this, "Label2", QString(), {16, 104});
  AddLabel(this, "Label3", QString(), {16, 128});

  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName("CloseBut");
  close->setGeometry(189, 160, 75, 25);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &THelpAbout::CloseButClick);

  // This must run after the labels exist: FormCreate looks them up by name and uses the result
  // unchecked.
  FormCreate();
}

void THelpAbout::FormCreate() {
  auto* versionLabel = findChild<QLabel*>("Label2");
  versionLabel->setText("Version " + QString::fromUtf8(version::ProductVersion));
  // No size was given to these labels, so adjustSize fits each one to its text.
  versionLabel->adjustSize();
  auto* copyright = findChild<QLabel*>("Label3");
  copyright->setText("Copyright " + QString::fromUtf8(version::LegalCopyright));
  copyright->adjustSize();
}

// Accepting ends exec in the caller.
void THelpAbout::CloseButClick() { accept(); }

}  // namespace yorvane
