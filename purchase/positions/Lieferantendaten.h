#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::positions {

// The box "Lieferantendaten" of the purchase position editor.
struct Lieferantendaten {
    db::Decimal mindestmenge;
    int lieferzeit = 0;           // working days
    QDate liefertermin;           // start date + delivery time in working days
    bool spaet = false;           // later than the document's desired date: drawn red
    std::optional<db::Decimal> kontingent;  // the rest contingent; none: "kein"
    QString kontingentText() const;
};

struct Lieferantenbeleg {
    qint64 artikel = 0, lieferant = 0;
    QDate bestelldatum;   // `bes_dbdate`; empty: today
    QDate wunschtermin;   // `bes_dldate`
    QDate heute;
};

// Minimum quantity and delivery time from the article's standard supplier, overridden by the
// document's supplier's first row (by minimum quantity, then newest contingent date); the rest
// contingent of that row over the supplier's orders of the article since the contingent date.
Lieferantendaten lieferantendaten(db::Database& database, const Lieferantenbeleg& beleg);

// "berechnen": the average of the working days from order to delivery over the distinct
// date pairs of the supplier's orders of the article; nullopt without any pair.
std::optional<double> durchschnittLieferzeit(db::Database& database, qint64 artikel, qint64 lieferant);

}  // namespace mivo::purchase::positions
