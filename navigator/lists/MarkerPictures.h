#pragma once

#include <QImage>
#include <QString>

namespace mivo::navigator::lists {

// The picture of a marker file name ("kugel1.bmp" …), 16 × 16, drawn once and kept. The
// artwork is the program's own: balls, clip, flag, stop sign, arrows, colour squares, the
// telephone and the letter of the footer buttons. Unknown names and "leer.bmp" give an empty
// (transparent) picture.
QImage markerImage(const QString& file);

}  // namespace mivo::navigator::lists
