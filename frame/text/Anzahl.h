#pragma once

#include <QString>

namespace mivo::frame {

// A count with its noun in the right number: "1 Eintrag", "0 Einträge", "3 Einträge".
QString anzahlText(qint64 anzahl, const QString& einzahl, const QString& mehrzahl);

// anzahlText with "Eintrag" / "Einträge", the word the entry commands count in.
QString eintraege(qint64 anzahl);

}  // namespace mivo::frame
