// A picture of the main window showing a timeline, for the documentation.
#pragma once

#include <QString>

namespace yorvane {

class TMainForm;

// Opens a GEDCOM file, builds the timeline of a subject id and saves the window as a PNG file. Returns the
// process exit code: 0 on success, 1 with a message on stderr otherwise.
int GrabWindow(TMainForm& window, const QString& gedFile, const QString& subjectId, const QString& pngFile);

}  // namespace yorvane
