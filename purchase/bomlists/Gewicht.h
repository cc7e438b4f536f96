#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::output {
struct PrintContext;
struct ReportArgs;
}  // namespace mivo::output

namespace mivo::purchase::bomlists {

// The period offered: the whole calendar month before the month of the date three days ahead.
struct Zeitraum {
    QDate von, bis;
};
Zeitraum standardZeitraum(const QDate& heute);

struct Gewichtauswahl {
    Zeitraum zeitraum;
    bool ohneGewicht = false;  // "auch Artikel ohne Gewicht drucken"
    qint64 werid = 0;          // the business unit selected, 0 for none
};

// One row of `currechnung`: an invoice or credit-note position with one bill-of-material line of
// its master article; quantities negative on credit notes.
struct Gewichtzeile {
    QString auf_cfaufnr;
    qint64 nid = 0;
    QString kunde;
    bool ohneKunde = false;  // the document has no address
    db::Decimal adt_nmenge;
    qint64 adt_nartid2 = 0;
    QString adt_npos;
    db::Decimal stu_nmenge, art_ngew;
    QString art_cwerks, art_ckbez;
    qint64 werid = 0;
};

// The rows, ordered by grade, customer and document number; with a business unit only those of
// documents filed in one of its folders, each once.
std::vector<Gewichtzeile> gewichtZeilen(db::Database& db, const Gewichtauswahl& auswahl);
report::Rows gewichtRows(const std::vector<Gewichtzeile>& zeilen);

// OK of `gewicht`: the rows, then the report "reports\gewicht_werkstoff" with `dvon`, `dbis`,
// `ldetails` and `cwerk`. "Keine Daten" and false when no row is left.
bool gewichtDrucken(db::Database& db, const Gewichtauswahl& auswahl, bool nurSummen, output::PrintContext& context,
                    const output::ReportArgs& args);

}  // namespace mivo::purchase::bomlists
