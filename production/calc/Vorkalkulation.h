#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Listenmuster.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::calc {

inline const char* const kVorkalkUeberschrift = "Druck Vorkalkulation";
inline const char* const kVorkalkTitel = "Vorkalkulation";
inline const char* const kVorkalkReport = "reports\\vorkalkulation";
// The cursor of the result, one row per document or per position.
inline const char* const kVorkalkListe = "curauf";

// Which documents are costed and how.
struct VorkalkAuswahl {
    qint64 beleg = 0;            // one document (the costing page's call); 0 = the choices below
    bool datumFiltern = false;   // "Nach Datum filtern"
    sales::listen::Zeitraum zeitraum;
    qint64 kunde = 0;            // "Alle Aufträge" only; 0 = every customer
    bool proPosition = true;     // "pro Position anzeigen" (setting `nkpos`)
    bool nurAusgewaehlte = true; // the rows of the caller's `curerg`, ticked or not
    qint64 werk = 0;             // the global plant; 0 = no restriction
};

// The period that is costed and printed: the pickers' period when filtering, else 1 January
// 1900 to today.
sales::listen::Zeitraum vorkalkZeitraum(const VorkalkAuswahl& auswahl, const QDate& heute = QDate::currentDate());

// The documents in the order they are costed: the one document; the `interne_id` of every row
// of the session's `curerg`; or every inquiry and offer entered in the period (of the customer).
// With a plant only those filed in one of its folders, each once, by document number.
std::vector<qint64> vorkalkBelege(db::DataSession& session, const VorkalkAuswahl& auswahl, const QDate& heute = QDate::currentDate());

// Costs every chosen document (or each of its positions) with the post-costing over its full
// default period, purchase orders included, saving nothing, into the cursor `curauf` of the
// session. A document that cannot be costed keeps zeros and the run goes on. Returns the rows.
int vorkalkBerechnen(db::DataSession& session, const VorkalkAuswahl& auswahl, const QDate& heute = QDate::currentDate());

// Computes and prints `curauf` through "reports\vorkalkulation" with `ctitel`, `cdatum` and
// `cwerk` and the caller's output values (also with no rows).
bool vorkalkDrucken(db::DataSession& session, const VorkalkAuswahl& auswahl, output::PrintContext& context,
                    const output::ReportArgs& ausgabe, const QDate& heute = QDate::currentDate());

// "Excel Export": computes and writes the actual figures of `curauf` into the workbook `datei`.
// False with the German reason in `fehler`.
bool vorkalkExportieren(db::DataSession& session, const VorkalkAuswahl& auswahl, const QString& datei, QString& fehler,
                        const QDate& heute = QDate::currentDate());

// `kost_proz`: the actual cost over the target in percent less 100; 0 without a target.
db::Decimal kostenProzent(const db::Decimal& kalk, const db::Decimal& ist);

}  // namespace mivo::production::calc
