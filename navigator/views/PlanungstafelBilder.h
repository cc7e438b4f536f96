#pragma once

#include <QColor>
#include <QString>

namespace mivo::navigator::views {

// The entry a board object stands for: the number its tag starts with; 0 for an empty tag,
// a tag that does not start with a number, or "0," and a project (the project bars).
qint64 boardTagEntry(const QString& tag);

// The picture of a box filled with `colour`: a bitmap one pixel wide and `height` high, a
// vertical gradient from the colour at the top to black at the bottom, drawn once per colour
// into `folder` as "rgb<number>.bmp" (the number is red + 256 green + 65536 blue) and shown
// stretched afterwards. Empty when the folder cannot be written.
QString gradientPicture(const QColor& colour, int height, const QString& folder);

// The per-user folder of those pictures: "symbole" in the program's own temporary folder,
// else in the user's cache folder.
QString gradientFolder();

}  // namespace mivo::navigator::views
