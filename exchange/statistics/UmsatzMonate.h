#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::statistics {

// The monthly turnover table `umsaetze`: per area (folder of the invoice tree), month and
// customer group (external, internal) the turnover of the turnover query.

struct Monatszeitraum {
    QDate von;
    QDate bis;
};
// From 1 January of the year before that of (today − 31 days) to the last day of the month
// before that of (today + 3 days).
Monatszeitraum monatsVorgabe(const QDate& heute);

enum class MonatsLauf { Berechnet, Unzulaessig, AnderswoImGange, Abgebrochen };

// Computes the months of the period: "Datumsangaben nicht zulässig" when it ends before it
// starts; asks "Sollen die Vormonate neu berechnet werden?" when the from date's month of the
// to date's year is stored already (Yes: every year after the from date's year and after 2005
// anew, No: only the to date's month). Runs on one workstation at a time; each month of an area
// is written in one transaction, rows found again by area name, month, year and group, so two
// runs never leave two rows of one month. Months of 2005 are never touched.
MonatsLauf umsaetzeBerechnen(db::Database& database, const QDate& von, const QDate& bis);

// OK of the display form: turnover = invoices − quoted before + quoted now − credit notes in
// every row, in one statement.
void umsaetzeNachrechnen(db::Database& database);

inline const char* const kMonateLaufName = "umsaetze";

}  // namespace mivo::exchange::statistics
