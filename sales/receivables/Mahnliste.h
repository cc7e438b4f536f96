#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::mahnung {

// The global settings the dunning reads.
struct Mahneinstellungen {
    bool nachBuchungsdatum = false;  // `mahnbuch` "1": due dates count from the booking date
    bool kumuliert = false;          // `ar_kumuliert` "1": down-payments are not deducted from the sum
    QString elopath;                 // archive folder; empty: no archive hand-over
    static Mahneinstellungen lesen();
};

// One dunned invoice with what its letter row shows of it, its customer and its handler.
struct Laufzeile {
    qint64 aufId = 0, adrId = 0;
    int stufe = 0;            // auf_nmahn before the run
    bool zulaessig = true;    // adr_lmahn
    db::Decimal summe, offen, offen2;
    QDate faellig;
    QString dok;              // the filed copy of its letter

    // The invoice.
    QString nummer, betreff, mans, mrans;
    QDate datum, gemahnt;
    qint64 zahId = 0, ndach = 0;
    int narnr = 0;
    int vorzeichen = 1;       // -1 for a credit note
    db::Decimal satz;         // VAT rate of its key, 0 without one
    // The customer.
    QString deb, kred, match, kdnr, kdlief, fax, waehrung;
    // The handler: the invoice's, or the logged-in user where it names none.
    QString bearbeiter, bearbeiterTel, bearbeiterFax, bearbeiterMail;
};

// Amounts of one invoice as the run list computes them (s = -1 for a credit note, r its VAT rate):
// sum = round((nwert − nabsrg) × (100 + r)/100) × s (without the deduction when cumulative),
// open = round(nrestwert × (100 + r)/100) × s; the second open amount as stored.
struct Rechnungsbetraege {
    db::Decimal summe, offen;
};
Rechnungsbetraege betraege(int nstatus, const db::Decimal& nwert, const db::Decimal& nabsrg, const db::Decimal& nrestwert,
                           const db::Decimal& satz, bool kumuliert);

// The run list, one row per invoice id in the order given (ids found no more are left out). The
// handler of an invoice without one is `user`.
std::vector<Laufzeile> laufliste(db::Database& database, const std::vector<qint64>& ids, const Mahneinstellungen& e,
                                 qint64 user);

}  // namespace mivo::sales::mahnung
