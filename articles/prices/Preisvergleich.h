#pragma once

#include "articles/prices/Liste.h"

#include <optional>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles::prices {

// The document kind as the comparison names it: 0 "Bestellung", 1 "Preisanfrage", 4
// "Lageranforderung", 10 "Materialanforderung", 11 "Materialanfrage", any other blank.
QString belegartText(int bes_nstatus);

// The bill-of-material line the comparison is opened for, with its purchase positions (each once:
// those naming the line, the one passed, those linked through `stubestell` and those its
// price-request memo lists). `fehler` is "Stücklistenpos. nicht gefunden" or "Keine Details gefunden".
struct VergleichStart {
    QString fehler;
    qint64 komponente = 0;     // the line's component article, 0 without
    QString kurzname;          // its short name
    std::vector<qint64> positionen;
};
VergleichStart vergleichStarten(db::Database& db, qint64 stu_nid, qint64 bdt_nid);

// What a row holds beyond what it shows: the ids and the prices as stored, net of the
// document's discount, whatever the list shows.
struct VergleichZeile {
    qint64 lieferant = 0, position = 0, beleg = 0;
    int art = 0;
    db::Decimal fracht, preis1, preis2;
};
struct Vergleich {
    Liste liste;  // "art", "Nr", "Lieferant", "Erstellt", "Erhalten", "Fracht", "Preis1", "Einheit1", "Preis2", "Einheit2"
    std::vector<VergleichZeile> zeilen;
};

// The positions given, or with `artikel` every purchase position of that article; delivery date
// descending, then document date descending. A user who may not see purchase prices sees 0 for
// freight and both prices.
Vergleich vergleichsliste(db::Database& db, const std::vector<qint64>& positionen, std::optional<qint64> artikel,
                          bool preiseSichtbar);

// "Preis übernehmen": the row's supplier, position and stored prices into the line. With the
// caller's session the line is changed in the caller's buffer (its save stores it); without one
// the line is read and saved on its own. False with the German reason when the line is not found
// or the save failed; then nothing is written.
bool preisUebernehmen(db::Database& db, db::DataSession* aufrufer, qint64 stu_nid, const VergleichZeile& zeile,
                      QString& fehler);

}  // namespace mivo::articles::prices
