#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::stock::levels {

// One stock entry (artlager row) as its form edits it.
struct Lagereintrag {
    qint64 id = 0;  // 0: new, not stored yet
    qint64 platz = 0, artikel = 0;
    db::Decimal bestand, abestand, resmenge, mbest;
    db::Decimal h, b, dick;  // length, width, thickness in mm
    QDate datum, adatum;     // entry date, date of the opening stock
    QString cser, ctext;
    db::Decimal ek, zuschlag, ep, vk, vp, gew;
    bool rest = false;
};

std::optional<Lagereintrag> eintragLesen(db::Database& db, qint64 id);
// A new entry of the article: its dimensions and prices, the surcharge given, the place when
// exactly one live place exists.
Lagereintrag neuerEintrag(db::Database& db, qint64 artikel, const db::Decimal& zuschlag);

// What the quantity calculation gives an entry: price units in one quantity unit, the weight
// of one quantity unit, the unit names and the article's stored prices.
struct Einheitswerte {
    db::Decimal menge, gewicht;
    QString preiseinheit, mengeneinheit;
    db::Decimal ek, vk;
    bool gewichtsartVier = false;  // the thickness is asked for (weight kind 4)
};
Einheitswerte einheitswerte(db::DataSession& session, const Lagereintrag& e);
// Value of one quantity unit at purchase (with the surcharge) and sales price, and its weight,
// each to two decimals.
void werteSetzen(Lagereintrag& e, const Einheitswerte& w);

// "<< berechnen": the opening stock plus the stored live movements of the entry dated after
// the opening date; none without that date (the message is shown).
std::optional<db::Decimal> bestandBerechnen(db::Database& db, const Lagereintrag& e);
// "<< aus Stammdaten aktualiseren": the article's purchase price (else its main supplier's
// price) and sales price into the entry.
void preiseAusStammdaten(db::Database& db, Lagereintrag& e);

struct Speicherung {
    bool gespeichert = false;
    qint64 id = 0;
    db::Decimal bestandAlt, bestandNeu;  // the article's stock before and after
    qint64 bewegung = 0;                 // the movement row written, 0 when the stock stayed
};

// OK of the entry form: refuses (with its message, nothing stored) an entry without place and
// a new entry equal to a stored one with stock; asks before a stock of 0. Then, in one
// transaction under the lock of the article's row, it stores the entry, sets the article's
// stock to a fresh recompute and journals a changed stock. `geladen` is the stock the form
// showed when it opened: the stock is written only when the user changed it, and the movement
// is the change against the stock as stored at that moment, so a posting made meanwhile by
// another workstation is neither overwritten unasked nor lost from the journal.
Speicherung eintragSpeichern(StockContext& context, Lagereintrag& e, const db::Decimal& geladen);

// The price refresh of the stock list for one entry, without a window: the prices from the
// master data, the values recomputed, then OK. False when the entry is gone or refused.
bool preiseAktualisieren(StockContext& context, qint64 eintrag);

}  // namespace mivo::stock::levels
