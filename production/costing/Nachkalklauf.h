#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

// The post-costing run: many cases (kind 1111) costed at once into one list for a report or a
// spreadsheet. Only cases with work not yet settled at the end date are listed.
namespace mivo::production::costing {

// The four modes of the run: 0 base, 1 target/actual, 2 work in progress, 3 per customer.
enum class Laufmodus { basis = 0, sollIst = 1, teilfertig = 2, proKunde = 3 };
Laufmodus laufmodus(int modus);  // any other value is the base mode

// The choices of the dialog for one computation.
struct Laufwahl {
    Laufmodus modus = Laufmodus::basis;
    bool datumFilter = false;
    QDate von, bis;
    bool stichtag = false;  // mode 2 by global setting: `von` is the key date, `bis` the hidden end date
    qint64 kunde = 0;
    bool proPosition = true;  // ignored in mode 3
    bool nurAusgewaehlte = true;
    std::vector<qint64> auswahl;  // ids of the ticked rows of the calling list
    int lohnart = 5;              // mode 3: 1..4 is written into the cases, 5 leaves them alone
    bool kostenFilter = false;
    QDate kostenVon, kostenBis;
    bool rechnungFilter = false;
    QDate rechnungVon, rechnungBis;
    bool ohneBestellungen = false;  // mode 2 only
};

struct Laufzeitraeume {
    QDate von, bis;                // the period; `bis` is the end date
    QDate kostenVon, kostenBis;    // given to the costing
    QDate rechnungVon, rechnungBis;
};

// The default period: the month before the date three days after `heute`.
std::pair<QDate, QDate> vorgabezeitraum(const QDate& heute);
Laufzeitraeume laufzeitraeume(const Laufwahl& wahl, const QDate& heute);
// False when the ticked date filter has an empty date or ends before it starts (also a key
// date after the hidden end date).
bool zeitraumGueltig(const Laufwahl& wahl);
// `cdatum`: "from - to", " bis to" from 1 January 1900, or the month's German name and year.
QString periodentext(const QDate& von, const QDate& bis);

QString laufbericht(Laufmodus modus);  // the report of the mode
QString lauftitel(Laufmodus modus);    // `ctitel` of the mode
QString lohnartText(int code);         // the text of a wage basis code, empty for 0
// (kost_ist / kost_kalk - 1) × 100; 0 when nothing was targeted (no division by zero).
db::Decimal kostProz(const db::Decimal& ist, const db::Decimal& kalk);

// One line of progress ("Auftrag 1 von 3 wird geprüft!"); the caller shows it and lets the
// user interface breathe.
using Laufmeldung = std::function<void(const QString&)>;

// `berechnen`: the result list `curauf` in its columns (mode 3: one row per customer). In mode 3
// with a wage basis 1..4 the code is committed into each costed case before it is costed. A case
// the costing cannot reckon keeps zeros; the run goes on.
report::Rows nachkalklauf(db::DataSession& session, const Laufwahl& wahl, const QDate& heute, const Laufmeldung& meldung = {});

// `curxls`: the export columns of `curauf` for the mode; with `abschlag` the last row of each case
// carries the down-payment invoices made on the case.
report::Rows exportliste(db::DataSession& session, const report::Rows& curauf, const Laufwahl& wahl, bool abschlag);

// The spreadsheet export of the run. Empty: "Der Excel-Export ist nicht verfügbar." and no file.
struct NachkalklaufDienste {
    std::function<bool(const report::Rows& liste, const QString& datei)> excelExport;
};
NachkalklaufDienste& nachkalklaufDienste();

}  // namespace mivo::production::costing
