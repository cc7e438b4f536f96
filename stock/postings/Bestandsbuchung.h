#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"
#include "stock/postings/Lagerposten.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::stock::postings {

// The posting modes of the option group, kept per workstation.
enum class Buchungsart { AusDemLager = 1, InsLager = 2, UmbuchenLagerort = 3, UmbuchenAuftrag = 4 };

// What "Buchen" reads of the manual posting form.
struct BestandsbuchungEingabe {
    Buchungsart art = Buchungsart::AusDemLager;
    qint64 artikel = 0;
    QString lagerort;   // the place box's text: the place is found by its name
    QString lagerort2;  // the target place of "Umbuchen Lagerort"
    qint64 nadtid = 0;  // source order position
    qint64 nadtid2 = 0; // target order position of "Umbuchen Auftrag"
    db::Decimal laenge, breite, staerke;
    QString charge, details, buchungstext;
    db::Decimal preis, menge;
    QDate datum;        // invalid: today
    QDate reservierenBis;
    std::optional<Lagerposten> gewaehlt;  // the parcel list's current row when the run began
};

// The one message that ends a run.
struct BestandsbuchungMeldung {
    QString text;
    QString titel;        // empty: the product's
    int icon = 0;         // frame message icon
    int sekunden = 0;     // > 0: closes itself
    bool abgelehnt = false;       // nothing was booked
};

// "Buchen" of the manual posting: the postings of the mode, every one a call of the posting
// routine flagged as manual (no reversal of earlier rows, never a reservation by rule), the
// refusals tested in this order: no article, place not found, place name not unique, place id
// 0, the position's document locked, no quantity. A transfer (modes 3 and 4) is tested whole
// before either half is booked and both halves go in one transaction: a refused half leaves
// nothing, and a negative quantity is refused, since a transfer never changes the article's
// stock. A non-stock article is offered to become one (question "Lagerbuchung"). Shows the
// message and returns it.
BestandsbuchungMeldung bestandsbuchungBuchen(StockContext& context, const BestandsbuchungEingabe& eingabe);

// The texts of earlier manual postings, most used first, for "Buchungstext".
QStringList fruehereBuchungstexte(db::Database& db);

}  // namespace mivo::stock::postings
