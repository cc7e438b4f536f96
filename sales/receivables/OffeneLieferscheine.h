#pragma once

#include "output/ReportRun.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::offene {

inline const char* const kLieferscheineUeberschrift = "Druck Offene Lieferscheine";
inline const char* const kLieferscheineTitel = "Offene Lieferscheine";
inline const char* const kKeinErgebnis = "Die Abfrage ergibt kein Ergebnis!";

// The choices of the unbilled delivery-notes dialog.
struct LieferscheinAuswahl {
    bool datumFiltern = false;
    QDate von, bis;          // on the delivery-note date `auf_deing`, both ends included
    qint64 kunde = 0;        // the delivery note's address; 0 = every customer
    bool werte = true;       // report value `lwerte`
    bool nurNullwerte = false;
    qint64 werk = 0;         // only delivery notes filed in a folder of this plant; 0 = none
};

// What is wrong with the choices, as the German message to show; none when they can run.
std::optional<QString> lieferscheinFehler(db::Database& database, const LieferscheinAuswahl& auswahl);

// The positions still to invoice in the cursor `currechnung` of the session: of live delivery
// notes (kind 14) that are neither cancelled, done nor without charge, positions neither
// cancelled nor without charge whose invoiced quantity is below their quantity. Columns
// `auf_deing`, `auf_cfaufnr`, `auf_cprojnr`, `auf_ckonr`, `auf_nwert`, `art_nnr`, `kunde`, the
// position's `adt_dldate`, `adt_ckonr`, `adt_nmenge`, `adt_npos`, `adt_mpos`, `adt_cprodukt`,
// `adt_nvk`, the invoiced quantity as `adt_ngeliefert`, `offen` (quantity less invoiced),
// `auf_nid`, `auf_dldate`, `auf_mans` (and `kat_nwerid` with a plant). Returns the rows.
int lieferscheineSuchen(db::DataSession& session, const LieferscheinAuswahl& auswahl);

enum class LieferscheinDruck { Fehler, KeinErgebnis, Gedruckt };

// Checks the choices and collects the rows; without a row shows "Die Abfrage ergibt kein
// Ergebnis!", otherwise prints them through the open-orders layout with `ctitel`, `lwerte`,
// `cwerk`, `dvon`, `dbis`, without letterhead and footer, with the caller's output values (no
// fax). A bad choice shows its message and prints nothing.
LieferscheinDruck lieferscheineDrucken(db::DataSession& session, const LieferscheinAuswahl& auswahl, output::PrintContext& context,
                                       const output::ReportArgs& ausgabe);

}  // namespace mivo::sales::offene
