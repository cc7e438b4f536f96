#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase {

// One booking of an incoming invoice as the payment list shows it.
struct TeilzahlZeile {
    QDate datum;
    QString art;
    db::Decimal netto, brutto;
    qint64 bucid = 0;
};

// The invoice's live bookings, highest net first.
std::vector<TeilzahlZeile> teilzahlungenLesen(db::Database& database, qint64 nergid);

// The invoice's paid date as stored (invalid when empty); nullopt when the invoice is missing.
std::optional<QDate> bezahltDatum(db::Database& database, qint64 nergid);

// The paid date follows the bookings: the latest booking date when their gross reaches the
// invoice gross, else empty. Writes only when it changes; true when it wrote.
bool bezahltDatumAbgleichen(db::DataSession& session, qint64 nergid);

// "Löschen" in the list: the booking marked deleted, then the paid date follows the rest.
void teilzahlungLoeschen(db::DataSession& session, qint64 bucid, qint64 nergid);

// What the booking editor fills in for a booking of the invoice.
struct Buchungsvorgaben {
    QString kreditor;      // the supplier's creditor account
    db::Decimal satz;      // the invoice's VAT rate in percent
};
Buchungsvorgaben buchungsvorgaben(db::Database& database, qint64 nergid);
// The first account of the kind (1 bank, 3 cash discount) in stored order; empty without one.
QString vorgabekonto(db::Database& database, int kontoart);
// The account a booking of the kind gets when it has none: "AZ" a bank, "SK" a discount account.
QString vorgabekontoFuer(db::Database& database, const QString& art);

// The amounts of a booking typed as net or as gross at the rate (VAT rounded to cents).
struct Buchungsbetrag {
    db::Decimal netto, mwst, brutto;
};
Buchungsbetrag ausNetto(const db::Decimal& netto, const db::Decimal& satz);
Buchungsbetrag ausBrutto(const db::Decimal& brutto, const db::Decimal& satz);

}  // namespace mivo::purchase
