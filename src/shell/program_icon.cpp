// The program's picture from resources/yorvane.svg.
#include "shell/program_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace yorvane {

// The pixmap is cleared to transparent before the SVG is rendered to fill it, so whatever the
// picture leaves empty stays see-through.
QPixmap ProgramPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/yorvane/yorvane.svg"));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is rendered from the vector picture, not scaled from another pixmap.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(ProgramPicture(size));
  return icon;
}

}  // namespace yorvane
