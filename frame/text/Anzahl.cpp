/*
 * Puts a number before its noun, with the singular for 1 and -1 and the plural otherwise.
 */
#include "frame/text/Anzahl.h"

namespace mivo::frame {

QString anzahlText(qint64 anzahl, const QString& einzahl, const QString& mehrzahl) {
    return QString::number(anzahl) + u' ' + (anzahl == 1 || anzahl == -1 ? einzahl : mehrzahl);
}

QString eintraege(qint64 anzahl) { return anzahlText(anzahl, QStringLiteral("Eintrag"), QStringLiteral("Einträge")); }

}  // namespace mivo::frame
