#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Listenmuster.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::lists {

inline const char* const kBeschichtungUeberschrift = "Druck Offene Beschichtungslieferscheine";
inline const char* const kBeschichtungTitel = "Offene Beschichtungslieferscheine";

// The choices of the open coating delivery notes list.
struct BeschichtungAuswahl {
    bool datumFiltern = false;
    sales::listen::Zeitraum zeitraum;  // on the document date `auf_deing`; handed to the report also without the filter
    qint64 kunde = 0;                  // `auf_nadrid`; 0 = every customer
    bool werte = true;                 // report value `lwerte`
    qint64 werk = 0;                   // only notes filed in a folder of this plant; 0 = none
};

// The positions of coating delivery notes (kind 114, not done) delivered below their quantity,
// in the cursor `currechnung` ordered by document: every field of the document, `art_nnr` of
// the position's master article, `kunde`, the position's `adt_nmenge`, `adt_npos`, `adt_mpos`,
// `adt_cprodukt`, `adt_nvk`, `adt_ngeliefert`, `offen` (quantity less delivered),
// `adt_dldate`, `adt_ckonr`, `adt_nid` (and `kat_nwerid` with a plant). Returns the rows.
int beschichtungSuchen(db::DataSession& session, const BeschichtungAuswahl& auswahl);

// Checks the choices, collects the rows and prints them, also none, through the open sales
// lists' layout with `ctitel`, `dvon`, `dbis`, `cwerk`, `lwerte` and the caller's output values.
// False with the message shown when the choices cannot run.
bool beschichtungDrucken(db::DataSession& session, const BeschichtungAuswahl& auswahl, output::PrintContext& context,
                         const output::ReportArgs& ausgabe);

}  // namespace mivo::purchase::lists
