#pragma once

#include <QByteArray>
#include <QImage>

namespace mivo::output {

// Decodes a PCX picture (run-length coded; 1 bit in 1 or 4 planes, 4 bits, 8 bits with or
// without the 256-colour palette, 24 and 32 bits in planes). A damaged or unsupported file
// gives a null image.
QImage decodePcx(const QByteArray& data);

// True when the data starts like a PCX file (maker byte 10, run-length coding).
bool looksLikePcx(const QByteArray& head);

}  // namespace mivo::output
