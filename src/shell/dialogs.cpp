// The dialogs of the desktop over Qt's standard dialogs.
#include "shell/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QCheckBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <array>

#include "yorvane/version.h"

namespace yorvane {

namespace {

// The custom colours offered by the colour chooser, as colour numbers in hexadecimal (blue, green, red).
// The chooser has sixteen places for them; the list goes on with C0DCC0, F0CAA6, F0FBFF and A4A0A0.
constexpr std::array<uint32_t, 16> CustomColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// "Text files (*.csv)" names its pattern already; other descriptions get theirs appended.
QString NameFilters(const QList<TFileType>& types) {
  QStringList filters;
  for (const auto& type : types) {
    filters << (type.Description.contains(type.Pattern) ? type.Description
                                                        : type.Description + " (" + type.Pattern + ")");
  }
  return filters.join(";;");
}

int FilterPosition(const QList<TFileType>& types, const QString& chosen) {
  const QStringList filters = NameFilters(types).split(";;");
  const int index = int(filters.indexOf(chosen));
  return index < 0 ? 1 : index + 1;
}

QString Title() { return QString::fromUtf8(version::ProductName); }

}  // namespace

QColor ToQColor(uint32_t colour) {
  return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

uint32_t FromQColor(const QColor& colour) {
  return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

std::optional<QString> TQtDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& initialPath,
                                                const QList<TFileType>& types) {
  const QString name = QFileDialog::getOpenFileName(parent, title, initialPath, NameFilters(types));
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<TSaveChoice> TQtDialogs::SaveFileName(QWidget* parent, const QString& title,
                                                    const QString& initialPath, const QList<TFileType>& types,
                                                    int initialType) {
  const QStringList filters = NameFilters(types).split(QStringLiteral(";;"));
  QString chosenFilter = filters.value(initialType - 1);
  // The caller asks before replacing a file, so the question is asked once and the same way on every desktop.
  const QString name = QFileDialog::getSaveFileName(parent, title, initialPath, NameFilters(types), &chosenFilter,
                                                    QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return std::nullopt;
  return TSaveChoice{name, FilterPosition(types, chosenFilter)};
}

int TQtDialogs::Choose(QWidget* parent, const QString& text, const QStringList& buttons) {
  QMessageBox box(QMessageBox::Question, Title(), text, QMessageBox::NoButton, parent);
  QList<QAbstractButton*> added;
  for (const QString& caption : buttons) added.append(box.addButton(caption, QMessageBox::AcceptRole));
  if (!added.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
  box.addButton(QMessageBox::Cancel);
  box.exec();
  return int(added.indexOf(box.clickedButton()));
}

int TQtDialogs::ChooseWithCheckBox(QWidget* parent, const QString& text, const QStringList& buttons,
                                   const QString& checkBoxText, bool& checked) {
  QMessageBox box(QMessageBox::Question, Title(), text, QMessageBox::NoButton, parent);
  QList<QAbstractButton*> added;
  for (const QString& caption : buttons) added.append(box.addButton(caption, QMessageBox::AcceptRole));
  if (!added.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
  box.addButton(QMessageBox::Cancel);
  auto* check = new QCheckBox(checkBoxText, &box);
  box.setCheckBox(check);
  box.exec();
  checked = check->isChecked();
  return int(added.indexOf(box.clickedButton()));
}

bool TQtDialogs::Confirm(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, Title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void TQtDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, Title(), text);
}

void TQtDialogs::ShowWarning(QWidget* parent, const QString& text) { QMessageBox::warning(parent, Title(), text); }

void TQtDialogs::ShowError(QWidget* parent, const QString& text) { QMessageBox::critical(parent, Title(), text); }

std::optional<TFontChoice> TQtDialogs::ChooseFont(QWidget* parent, const TFontChoice& initial) {
  QFontDialog dialog(QFont(initial.Name, initial.Size), parent);
  dialog.setOption(QFontDialog::ScalableFonts);
  // The chooser opens on the font of the setting. When this computer lacks it the chooser can only show
  // another, and says so, so that OK does not put that other in its place unasked.
  if (!QFontDatabase::hasFamily(initial.Name)) {
    dialog.setWindowTitle("Select Font: \"" + initial.Name + "\" is not installed on this computer");
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont font = dialog.selectedFont();
  if (!QFontDatabase::hasFamily(initial.Name) && font.family() != initial.Name &&
      QFontInfo(QFont(initial.Name)).family() == font.family() && font.pointSize() == initial.Size) {
    // OK on the stand-in the chooser showed keeps the setting as it was.
    return initial;
  }
  return TFontChoice{font.family(), font.pointSize() > 0 ? font.pointSize() : initial.Size};
}

std::optional<uint32_t> TQtDialogs::ChooseColour(QWidget* parent, uint32_t initial) {
  for (int i = 0; i < int(CustomColours.size()); ++i) {
    QColorDialog::setCustomColor(i, ToQColor(CustomColours[std::size_t(i)]));
  }
  const QColor colour = QColorDialog::getColor(ToQColor(initial), parent);
  if (!colour.isValid()) return std::nullopt;
  return FromQColor(colour);
}

bool TDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace yorvane
