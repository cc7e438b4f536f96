#include "exchange/cad/GaebCodepage.h"

#include "exchange/cad/GaebSeite.h"

#include <algorithm>

namespace mivo::exchange::cad {

GaebCodepage::GaebCodepage(const char* name) : decoder_(name) {
    tabelle_ = true;
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        const QString s = decoder_.isValid() ? decoder_.decode(QByteArrayView(&c, 1)) : QString(QLatin1Char(c));
        if (s.size() != 1) {
            tabelle_ = false;
            return;
        }
        zeichen_[std::size_t(b)] = s.front().unicode();
        steuer_[std::size_t(b)] = gaebSteuerzeichen(s);
    }
    for (int b = 0x20; b < 0x7F; ++b)
        ascii_ = ascii_ && zeichen_[std::size_t(b)] == b && !steuer_[std::size_t(b)];
}

bool GaebCodepage::lesen(QByteArrayView zeile, QString& ziel) {
    if (!tabelle_) {
        ziel = decoder_.isValid() ? decoder_.decode(zeile) : QString::fromLatin1(zeile);
        return gaebSteuerzeichen(ziel);
    }
    if (zeile.isEmpty()) {
        ziel = QString(0, Qt::Uninitialized);  // empty, not null, as the decoder gives it
        return false;
    }
    ziel.resize(zeile.size());
    char16_t* __restrict z = reinterpret_cast<char16_t*>(ziel.data());
    const uchar* __restrict b = reinterpret_cast<const uchar*>(zeile.data());
    const qsizetype n = zeile.size();
    if (ascii_) {
        // Printable ASCII, the bulk of every record, is itself: found and widened in loops the
        // compiler vectorises, the table only for a line with other bytes.
        uchar weiteste = 0;
        for (qsizetype i = 0; i < n; ++i)
            weiteste = std::max(weiteste, uchar(b[i] - 0x20));
        if (weiteste < 0x5F) {
            for (qsizetype i = 0; i < n; ++i)
                z[i] = b[i];
            return false;
        }
    }
    bool steuer = false;
    for (qsizetype i = 0; i < n; ++i) {
        z[i] = zeichen_[b[i]];
        steuer |= steuer_[b[i]];
    }
    return steuer;
}

}  // namespace mivo::exchange::cad
