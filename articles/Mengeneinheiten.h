#pragma once

#include <QtGlobal>

namespace mivo::db {
class Database;
}

namespace mivo::articles {

// Kinds of a unit of measure (`ein_ntyp`); 0 while none is chosen.
enum EinheitTyp : int {
    EinheitLaenge = 1,
    EinheitFlaeche = 2,
    EinheitGewicht = 3,
    EinheitStueck = 4,
    EinheitStunden = 5,
    EinheitProzent = 6,
};

// The first unit of a kind in the table (lowest key); 0 when there is none.
qint64 ersteEinheit(db::Database& db, EinheitTyp typ);

// The default unit: the first unit of kind piece; 0 when there is none, and new articles are
// then left without a unit.
inline qint64 standardEinheit(db::Database& db) { return ersteEinheit(db, EinheitStueck); }

// The unit that translates `einheit` into the language `sprache` (its `ein_neinid` and
// `ein_nsprid`), or `einheit` itself when there is no such translation.
qint64 uebersetzteEinheit(db::Database& db, qint64 einheit, qint64 sprache);

// Changing the kind of a unit that already has one needs the user's consent; choosing the
// first kind does not.
inline bool preisartAenderungFragen(int gespeichert, int gewaehlt) { return gespeichert > 0 && gespeichert != gewaehlt; }

}  // namespace mivo::articles
