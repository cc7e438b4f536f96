#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

// One purchase order of the chooser `uebbestell`.
struct BestellWahlZeile {
    qint64 besid = 0;
    QString bestellnr, projekt, lieferant;
    QDate datum, lieferdatum;
    bool bestellt = false, erledigt = false;
    qint64 lieferantId = 0;
    // Red in the list: not done and its delivery date before today.
    bool ueberfaellig(const QDate& heute) const { return !erledigt && lieferdatum.isValid() && lieferdatum < heute; }
};

// The purchase orders (kind 0) of the sales document: with a position serving one of its
// positions, named in one of its purchase links, or charged to it as a whole; each once, in
// key order. `naufid` 0: every purchase order. `nurOffene`: only those not fully charged
// (`bes_lueber` false). `lieferant` not 0: only that supplier's.
std::vector<BestellWahlZeile> uebbestellListe(db::Database& db, qint64 naufid, bool nurOffene, qint64 lieferant);

// The rows whose supplier's short name contains the text, ignoring case; all for an empty text.
std::vector<BestellWahlZeile> nachLieferant(const std::vector<BestellWahlZeile>& zeilen, const QString& text);

// One position of the current purchase order below the chooser's list.
struct BestellPosZeile {
    qint64 bdtid = 0;
    QString pos;
    db::Decimal menge, geliefert, uebernommen;
    QString bezeichnung;  // first line of the position text, at most 100 characters
};
std::vector<BestellPosZeile> bestellpositionen(db::Database& db, qint64 besid);

QString ersteZeile(const QString& text);

}  // namespace mivo::purchase::materials
