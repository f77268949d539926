// The words of the window and its dialogs that have a desktop form: "&SaveAs" or "Save &As…", "Choose File
// to Process" or "Open GEDCOM File". The usual words stay until the user asks for the desktop ones (Options:
// "Desktop wording in menus and dialogs", settings key "desktopwording"); the settings file's keys and the
// files saved are the same either way.
#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace yorvane {

// The text of a worded control or dialog title by its object name ("FileSaveAs", "OpenDialogTitle"); the
// name itself when the table has no such entry.
QString Wording(std::string_view name, bool desktop);
// Gives every control under the widget (itself included) that the table names its words.
void ApplyWording(QWidget* root, bool desktop);

}  // namespace yorvane
