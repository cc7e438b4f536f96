#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::invoices {

// One entry of the list "Gutschrift abziehen": number and the amount left to set off.
struct Gutschriftwahl {
    qint64 id = 0;  // 0: the empty entry, which removes the choice
    QString nummer;
    db::Decimal betrag;
};

// The choice list of an invoice: the supplier's other unpaid records with an amount left to
// set off (credit notes with gross above their deductions, invoices whose deductions exceed
// their gross), each with that signed amount; the chosen record with its unsigned amount
// also when it is paid; one empty entry first.
std::vector<Gutschriftwahl> gutschriftenListe(db::Database& db, qint64 adrid, qint64 ergid, qint64 gewaehlt);

// The set-off of an invoice: its group (the chosen record, the records linked to it by
// `erg_nergid2`, and on from each member the unpaid records it names or that name it), the
// deducted amount C and the purpose lines 1 and 4 built from the group.
struct Verrechnung {
    std::vector<qint64> gruppe;
    db::Decimal c;
    QString zweck1;
    QString zweck4;
};
Verrechnung verrechnen(db::Database& db, qint64 ergid, qint64 gewaehlt, const QString& eigeneNummer);

// A record of the supplier offered in the dialog of further credit notes, ticked while it is
// set off against the invoice (`erg_nergid2`).
struct WeitererBeleg {
    qint64 id = 0;
    bool gutschrift = false;
    QString nummer;
    QDate datum;
    db::Decimal brutto;
    bool bezahlt = false;
    bool verrechnet = false;
};
std::vector<WeitererBeleg> weitereBelege(db::Database& db, qint64 adrid, qint64 ergid);
// Writes the ticks of the dialog at once: ticked records get the invoice in `erg_nergid2`,
// unticked ones that named it lose it.
void weitereBelegeSpeichern(db::DataSession& session, qint64 ergid, const std::vector<WeitererBeleg>& belege);

// What the bookings of an invoice add up to by kind (gross).
struct Zahlungsstand {
    db::Decimal gezahlt;       // "AZ"
    db::Decimal skonto;        // "SK"
    db::Decimal kuerzung;      // "RK", K
    int buchungen = 0;
};
Zahlungsstand zahlungsstand(db::Database& db, qint64 ergid);
// G − paid − discount taken − K − C.
db::Decimal offen(const db::Decimal& g, const Zahlungsstand& z, const db::Decimal& c);
// Deletes every booking of the invoice at once (the paid date was cleared and confirmed).
int buchungenLoeschen(db::DataSession& session, qint64 ergid);

}  // namespace mivo::purchase::invoices
