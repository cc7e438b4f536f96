#pragma once

#include <QString>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::day {

// The bill-of-material line a booking is put on (the button beside "Pos Stückliste"): from the
// article made for the position, or, when the position has an order bill of material, from the
// navigator's picker of order bills (type 9500) over the position's document.
struct Stuecklistenwahl {
    enum class Weg { Keiner, Artikel, Auftrag };
    Weg weg = Weg::Keiner;
    QString meldung;     // why nothing is offered
    bool frage = false;  // the message comes with the question icon and caption "Keine Stückliste"
    qint64 auftrag = 0;  // the position's document
    qint64 artikel = 0;  // the article made for the position
};
Stuecklistenwahl stuecklistenwahl(db::Database& db, qint64 position);

// The article's bill-of-material lines in `curauswahl` for the pick list: Pos, Artikel (the
// line's text or the component's short text), Menge, Preis; ordered by sort number and id.
void artikelzeilenAnbieten(db::DataSession& session, qint64 artikel);
// The first ticked line of `curauswahl`; 0 when none is ticked.
qint64 angekreuzteZeile(db::DataSession& session);

// "Pos Stückliste": the position text of the booking's bill-of-material line.
QString stuecklistenPos(db::Database& db, qint64 zeile);

}  // namespace mivo::time::day
