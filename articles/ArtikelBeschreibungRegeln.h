#pragma once

#include "platform/db/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles {

using db::Decimal;

// The GS1 check digit over the trimmed text: counted from the right, digits at odd places
// once, at even places three times, any other character as 0; the sum must be a multiple of
// 10. Any length passes the rule; an empty text passes.
bool eanGueltig(const QString& ean);

// Which weight controls the description page opens. The weights are free without
// bill-of-material lines for a user who may change purchase prices; "Gewicht manuell" opens
// everything, else it is offered exactly when the weights are not free.
struct GewichtFreigabe {
    bool gewichte = false;  // trade and DIN weight
    bool manuell = false;   // "Gewicht manuell"
};
GewichtFreigabe gewichtFreigabe(bool hatStueckliste, bool ekPreisGesperrt, bool gewichtManuell);

// An area in m² from two lengths in mm, rounded to 4 places (order length × development length).
Decimal flaecheQm(const Decimal& laengeMm, const Decimal& breiteMm);

// The outcome of replacing an article in the bills of material.
struct ErsatzErgebnis {
    int ersetzt = 0;              // lines now pointing at the replacement
    int positionsgebunden = 0;    // skipped: the owner is a position calculation
    int erledigt = 0;             // skipped: the owner is retired (by setting)
    QStringList zyklen;           // skipped owners, "<number> <short name>": the replacement holds them
    bool fehler = false;          // the write failed and was told; nothing changed
};

// Points every bill-of-material line using `artikel` at `ersatz` (with its material text and
// drawing number, marked for a new revision), in one transaction through the pipeline. Lines
// of position-bound owners stay; so do those of retired owners when `revidierteNichtAnpassen`;
// and those whose owner would come to stand below itself, because the replacement (over all
// its levels) already holds it. Order bills of material have no owner and are replaced.
ErsatzErgebnis ersatzInStuecklisten(db::DataSession& session, qint64 artikel, qint64 ersatz,
                                    bool revidierteNichtAnpassen);

// The text telling the user which bills of material kept the old article for a cycle; empty
// when there are none.
QString zyklusMeldung(const ErsatzErgebnis& ergebnis);

// One user of an article in the where-used list.
struct Verwendung {
    QString nr, revision, bezeichnung, pos;
    Decimal menge;
    int typ = 0;      // 1 article, 2 order bill of material
    qint64 id = 0;    // that article or order header
    bool operator==(const Verwendung&) const = default;
};

// The owners of lines with `artikel` as component: live articles that are neither position
// bound nor retired, and order bills of material whatever their state. Without details each
// owner once; with details once per line, with position and quantity.
QList<Verwendung> verwendungsnachweis(db::Database& db, qint64 artikel, bool details);

}  // namespace mivo::articles
