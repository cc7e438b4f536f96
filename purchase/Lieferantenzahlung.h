#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// One booking of a supplier payment on an incoming invoice: every row dated `datum`;
// `zbetrag` 0 settles the invoice in full; `skontobetrag`, when given, replaces the percentage.
struct Lieferantenzahlung {
    qint64 nergid = 0;
    QDate datum;
    db::Decimal skonto;
    db::Decimal einbehalt;  // the gross deduction the invoice is to carry as "RK" in total
    db::Decimal zbetrag;
    qint64 nuebid = 0;
    std::optional<db::Decimal> skontobetrag;
};

enum class Zahlungsausgang { Gebucht, NichtGefunden, Ausgeglichen, BereitsGezahlt, ZuHoch };

// `zahlung_buchen`: books the payment rows ("AZ", "SK", "RK") of the invoice in one transaction
// that holds the invoice row and reads its bookings under that hold, so that two workstations
// booking one invoice at once never pay more than its gross; sets the paid date and transfer
// id once the bookings reach the gross. Refusals are told by the returned outcome only.
Zahlungsausgang lieferantenzahlungBuchen(db::DataSession& session, const Lieferantenzahlung& z);

// The refusal's message box (title and text as the user sees them); nothing for the others.
void zahlungsausgangMelden(Zahlungsausgang a);

// As lieferantenzahlungBuchen, telling the refusal; true when booked.
bool zahlungBuchen(db::DataSession& session, const Lieferantenzahlung& z);

// The gross sum of the invoice's live bookings, of all kinds.
db::Decimal gebuchtBrutto(db::DataSession& session, qint64 nergid);

}  // namespace mivo::purchase
