#include "exchange/cad/LogikalBibliothek.h"

namespace mivo::exchange::cad {

// The library writes ANSI text; Latin-1 covers its letters and umlauts.
QString bufferText(const QByteArray& puffer) {
    const qsizetype null = puffer.indexOf('\0');
    return null <= 0 ? QString() : QString::fromLatin1(puffer.left(null));
}

}  // namespace mivo::exchange::cad
