#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::fromsales {

struct Bestell3Aufruf;

// One row of the list of a kind's documents that belong to a sales document.
struct Bestell3Zeile {
    qint64 beleg = 0;      // the purchase document, or for burn kinds the burn document
    QStringList spalten;   // as many as the kind's headings
    bool rot = false;      // not done and its delivery date has passed (purchase kinds)
};

// The headings of the kind's list: "Bestellnr", "Lieferant", "Datum", "Lieferdatum" and the
// kind's two columns (none for material requests and inquiries); "Nr", "Pos", "Kunde", ... for
// the burn kinds.
QStringList bestell3Spalten(int nart);

// Purchase kinds: each document of the kind once that has a position serving a position in
// scope, that such a position names, or that names the sales document. Burn kinds: every
// position of a burn document of the kind that serves a line of a calculation article of a
// position in scope.
std::vector<Bestell3Zeile> bestell3Liste(db::Database& db, const Bestell3Aufruf& aufruf);

}  // namespace mivo::purchase::fromsales
