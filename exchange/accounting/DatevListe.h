#pragma once

#include "exchange/accounting/DatevUebergabe.h"

#include <vector>

namespace mivo::db {
class Cursor;
}

namespace mivo::exchange::accounting {

// A row of the hand-over list as the dialogs show it.
struct DatevListenzeile {
    bool markiert = false;
    DatevEintrag eintrag;
    QString nr, kunde, debitor;
    db::Decimal summe;
};

// The rows of the main list `curerg` of the lists -68/-69 and -71/-72 (documents) or -65/-165
// and -1065/-1165 (payments), in list order; rows without an id are left out.
std::vector<DatevListenzeile> datevListe(const db::Cursor& curerg, bool zahlungen);

// The rows a dialog hands over: the marked ones or all, the same entry once, within the
// period when one is given (by the invoice or payment date, or by the booking date).
enum class DatevFilter { Ohne, Datum, Buchungsdatum };
std::vector<DatevListenzeile> datevAuswahl(const std::vector<DatevListenzeile>& liste, bool alle, DatevFilter filter, const QDate& von,
                                           const QDate& bis);

// The month proposed for the period: the month before the month of today + 3 days.
std::pair<QDate, QDate> datevVorschlagsmonat(const QDate& heute);

}  // namespace mivo::exchange::accounting
