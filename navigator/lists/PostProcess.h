#pragma once

#include "navigator/lists/ResultSet.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// The values a list's query cannot give, worked out on its rows after the build: places and
// tendencies of the turnover lists, the missing days of a person's month, ages and years of
// service, status texts of planned work. A list lacking a step's columns stays as it is.
struct PostProcessInput {
    int typeCode = 0;
    int year = 0;             // akt_jahr
    QString nodeFilter;       // the node's condition (month nodes of the day list)
    bool onlyCurrentYear = false;  // check box 1 of the turnover lists
    bool mainWindow = true;
    QDate today;
    db::Database* db = nullptr;  // for the cost lines of incoming invoices
    QString costCentre;          // kos_nr of the folder's cost centre; empty: none
    QDate listDate;              // akt_datum: the month of the monthly turnover list
};
void postProcess(ResultSet& rows, const PostProcessInput& in);
// Whether the list has anything to work out, so that other lists are shown without a copy.
bool needsPostProcess(const ResultSet& rows, const PostProcessInput& in);

// The partner column ranked by the yearly turnover lists; empty for other types.
QString rankingPartner(int typeCode);
// rang and tendenz of the rows of `year` against the year before, by umsatz (highest first):
// rang "<place right-aligned in 4> (<previous place>)", tendenz "+" (better or new), "=", "-".
// Rows of other years keep theirs.
void rankTurnover(ResultSet& rows, const QString& partnerColumn, int year);
// The monthly turnover list (-3013): places of the list date's month against the month before,
// by kunde; the list keeps the rows of that month, highest turnover first.
void rankMonth(ResultSet& rows, const QDate& listDate, int year);
// The purchase volume per supplier (-1012): each listed order's volume over its positions that
// are not cancelled, less the order's discount, to 2 places (orders without such positions drop
// out), condensed to one row per year and supplier with the number of orders. No entry ids.
void condensePurchaseVolume(db::Database& db, ResultSet& rows);
// Every day of the period written in the node filter (its first two date literals) gets a row;
// a missing one has the day, its weekday and the id −(day of month). Rows ordered by day.
void fillPeriodDays(ResultSet& rows, const QString& nodeFilter);
// The cost-centre number of a folder (kategorien.kat_nkosid → kostst.kos_nr), empty when the
// folder has none.
QString folderCostCentre(db::Database& db, qint64 folderId);
// Incoming invoices (32) and credit notes (1032) in a cost-centre folder: net, VAT and gross
// of the cost lines of that centre only; an invoice without such lines shows no amounts.
void costCentreShares(db::Database& db, ResultSet& rows, int typeCode, const QString& costCentre);
// Whole years from `from` to `today` (a birthday on 29 February counts on 1 March); 0 without
// a date.
int wholeYears(const QDate& from, const QDate& today);
// "Nicht begonnen" for none or an unknown number, else the status text of 1 to 6.
QString statusText(const QVariant& status);

}  // namespace mivo::navigator::lists
