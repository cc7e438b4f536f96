#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace mivo::output {

// Writes the pages as one multi-page TIFF, losslessly: a black-and-white page as 1 bit with
// CCITT G4, a grey page as 8 bits, any other as RGB (RGBA with transparency), both LZW; each
// page keeps its resolution. The file is written aside and renamed over the target only when
// complete, so a failure leaves the old file as it was. False with a German message otherwise.
bool writeTiffPages(const QString& fileName, const std::vector<QImage>& pages, QString* error = nullptr);

}  // namespace mivo::output
