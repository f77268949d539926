// The table of the words that have a desktop form.
#include "shell/wording.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <array>

namespace yorvane {
namespace {

struct TWording {
  std::string_view Name;  // the object name of the control, or of a title
  const char* Usual;
  const char* Desktop;
};

constexpr std::array<TWording, 6> kWordings{{
    {"FileSaveAs", "&SaveAs", "Save &As\u2026"},
    {"OpenDialogTitle", "Choose File to Process", "Open GEDCOM File"},
    {"Label1", "Limit Generations:-", "Limit generations"},
    {"Label2", "Ab&ove Subject", "Generati&ons up:"},
    {"Label3", "B&elow Subject", "G&enerations down:"},
    {"Label4", "Limit Steps from Sub&ject", "Steps from the sub&ject:"},
}};

}  // namespace

QString Wording(std::string_view name, bool desktop) {
  const auto it = std::ranges::find(kWordings, name, &TWording::Name);
  if (it == kWordings.end()) return QString::fromUtf8(name.data(), qsizetype(name.size()));
  return QString::fromUtf8(desktop ? it->Desktop : it->Usual);
}

void ApplyWording(QWidget* root, bool desktop) {
  for (const TWording& wording : kWordings) {
    const QString name = QString::fromUtf8(wording.Name.data(), qsizetype(wording.Name.size()));
    const QString text = QString::fromUtf8(desktop ? wording.Desktop : wording.Usual);
    if (auto* action = root->findChild<QAction*>(name)) action->setText(text);
    if (auto* label = root->findChild<QLabel*>(name)) label->setText(text);
    if (auto* button = root->findChild<QAbstractButton*>(name)) button->setText(text);
  }
}

}  // namespace yorvane
