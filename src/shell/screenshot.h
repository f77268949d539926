// A picture of the main window showing a timeline, for the documentation.
#pragma once

#include <QSize>
#include <QString>

namespace yorvane {

class TMainForm;

// Opens a GEDCOM file, builds the timeline of a subject id, shows the results tab of that name ("Timeline",
// "Chart"; empty leaves the first) and saves the window, of the given size, as a PNG file. Returns the process
// exit code: 0 on success, 1 with a message on stderr otherwise.
int GrabWindow(TMainForm& window, const QString& gedFile, const QString& subjectId, const QString& pngFile,
               const QString& tab = {}, QSize size = QSize(1000, 680));

}  // namespace yorvane
