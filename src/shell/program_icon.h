// The program's picture, drawn from its SVG resource at any size.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace yorvane {

QPixmap ProgramPicture(int size);
// The window icon, in the sizes desktops ask for.
QIcon ProgramIcon();

}  // namespace yorvane
