#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::sales {

// One counting position as the value sums it: unit price, quantity, and whether it stays
// outside the document's separate discount (adz_lkeinrabatt).
struct WertZeile {
    db::Decimal vk;
    db::Decimal menge;
    bool keinRabatt = false;
};

// The net value: round(Σ discountable line totals × (1 − nrab2/100), 2) + Σ non-discountable
// line totals, each line total round(vk × quantity, 2). Transport costs are not added: they are
// spread into the positions' prices.
db::Decimal nettoWert(const std::vector<WertZeile>& zeilen, const db::Decimal& nrab2);
// round(net × (100 + rate)/100, 2); a negative rate marks a rate without tax.
db::Decimal bruttoWert(const db::Decimal& netto, const db::Decimal& satz);

struct Belegwerte {
    db::Decimal netto;   // auf_nwert (the hand-entered value of a fixed-price document)
    db::Decimal wertv;   // auf_nwertv = auf_nwert − auf_nabsrg
    db::Decimal brutto;
    db::Decimal ngewicht, nqm;  // counting positions' weight and area
};

// The document's VAT rate (ums_nsatz of its auf_nust), 0 when it has none.
db::Decimal ustSatz(db::Database& database, qint64 naufid);

// What the value reads of a document: its header's inputs and stored totals (as stored, NULL
// included) with the rate of its VAT key (0 without one), and its counting positions' lines
// with their weight and area.
struct Wertkopf {
    bool festpreis = false;
    db::Decimal nwert, nrab2, nabsrg, satz;
    QVariant gespeichertWert, gespeichertWertv;
};
struct Wertsummen {
    std::vector<WertZeile> zeilen;
    db::Decimal gewicht, qm;
};

// Recomputes the totals from the stored positions; with store the document's auf_nwert (unless
// fixed price) and auf_nwertv are written through the session's pipeline (inside the caller's
// transaction when one is open). An amount too large for its field throws and writes nothing.
Belegwerte auftragswert(db::DataSession& session, qint64 naufid, bool store);
// The same over what the caller read of the document just before (a print run reading many
// documents at once).
Belegwerte auftragswert(db::DataSession& session, qint64 naufid, bool store, const Wertkopf& kopf, const Wertsummen& summen);
// The net value of one document as the payment, dunning and turnover lists use it.
db::Decimal getauftragswert(db::Database& database, qint64 naufid);

// One booking against a document (what the payments list shows).
struct Zahlung {
    QDate datum;
    QString art;  // buc_cart
    db::Decimal netto, brutto;
    qint64 zahId = 0, gutschriftId = 0;
    QString text;
};
struct Restwerte {
    db::Decimal netto, brutto;  // auf_nrestwert, auf_nrestwert2
    std::vector<Zahlung> zahlungen;
};
inline constexpr int kGutschrift = 51;
// A booking's amount in its document's sign: negative on a credit note for every kind, also for
// the set-off mark "VR", which is stored positive.
db::Decimal imBelegvorzeichen(const QString& art, const db::Decimal& betrag, int nstatus);
// The open amounts of an invoice or credit note from the live bookings against it, positive
// while something is owed: net = (auf_nwert − auf_nabsrg) − s × Σ nets in the document's sign
// (s = −1 for a credit note), gross likewise from the gross of that value at the document's rate.
// With store they are written to the document.
Restwerte restwert(db::DataSession& session, qint64 naufid, bool store);

// The open amount of the down-payment invoices made from the predecessor with a running number
// below `narnr`.
db::Decimal vorgaengerrestwert(db::Database& database, qint64 ndach, int narnr);

// The open amounts by restwert's rule from a document's kind (auf_nstatus), auf_nwert, auf_nabsrg,
// VAT rate and its live bookings (only kind and amounts count); the bookings are kept in the result.
// A routine that already holds these computes many documents without a query each.
Restwerte restwertAus(int nstatus, const db::Decimal& nwert, const db::Decimal& nabsrg, const db::Decimal& satz,
                      std::vector<Zahlung> zahlungen);

}  // namespace mivo::sales
