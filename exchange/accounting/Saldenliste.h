#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::accounting {

// The balance list of the marked customers: per customer the open invoices of a period beside
// what has been paid on exactly those invoices.
struct SaldenZeile {
    qint64 adresse = 0;
    QString kunde;
    db::Decimal rechnungssumme, gezahlt;
};

// The period the form proposes: the previous calendar month.
std::pair<QDate, QDate> saldenZeitraum(const QDate& heute);

// Invoices (kind 13) of the given customers not paid in full, dated within [von, bis]; a
// payment counts through its target document only. Customers without such an invoice are left
// out; the rows follow the order of `adressen`.
std::vector<SaldenZeile> saldenliste(db::Database& db, const std::vector<qint64>& adressen, const QDate& von, const QDate& bis);

// `cursalden3`, the rows of the report "reports\saldenliste".
report::Rows saldenRows(const std::vector<SaldenZeile>& zeilen);

inline const QString kSaldenBericht = QStringLiteral("reports\\saldenliste");

}  // namespace mivo::exchange::accounting
