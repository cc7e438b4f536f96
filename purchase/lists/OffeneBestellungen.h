#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Listenmuster.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::lists {

inline const char* const kBestellungenUeberschrift = "Druck Offene Bestellungen";
inline const char* const kBestellungenTitel = "Offene Bestellungen";
inline const char* const kBestellungenReport = "reports\\offene_bestellungen";
inline const char* const kKeineBestellungen = "Keine offenen Bestellungen gefunden";

// The choices of the open purchase orders list.
struct BestellAuswahl {
    bool datumFiltern = false;
    sales::listen::Zeitraum zeitraum;  // on the order date `bes_dbdate`, both ends included
    qint64 lieferant = 0;              // `bes_nadrid`; 0 = every supplier
    qint64 vorgang = 0;                // sales document chosen; 0 = none
    qint64 position = 0;               // sales position chosen; 0 = none
    bool nachLiefertermin = false;     // sort by due date first, else by supplier first
    qint64 werk = 0;                   // only orders filed in a folder of this plant; 0 = none
};

// The open positions of purchase orders (kind 0, not done; positions not cancelled whose
// delivered less claimed quantity is below the ordered one) in the cursor `currechnung`:
// every field of order and position, `lieferant`, `art_nnr`, the link fields `aub_nbesid`,
// `aub_nbdtid`, `aub_nmenge`, `aub_nmenge2`, `aub_nmenge3`, `stus`, `liefertermin`,
// `terminart` ("B" for a confirmed date), `ueberzogen` (working days from the due date to
// `heute`), the link sums `bestmenge`, `liefermenge`, `offen` (empty without a link), and
// `kat_nwerid` with a plant. With a sales document or position chosen only the purchase
// positions serving it; with the main list `curerg` in the session only its documents.
int bestellungenSuchen(db::DataSession& session, const BestellAuswahl& auswahl, const QDate& heute);

enum class BestellDruck { Fehler, KeinErgebnis, Gedruckt };

// Checks the choices, collects the rows and prints them through "reports\offene_bestellungen"
// with `ctitel`, `dvon`, `dbis` (empty without the date filter), `cwerk`, `lfilter` and the
// caller's output values. Without a row: "Keine offenen Bestellungen gefunden" (stop icon).
BestellDruck bestellungenDrucken(db::DataSession& session, const BestellAuswahl& auswahl, const QDate& heute,
                                 output::PrintContext& context, const output::ReportArgs& ausgabe);

// The sales line a typed text "Vorgang/Pos." names: an order (kind 11) by its number or its
// customer's order number, split at the last "-" (then "/") into document and position.
struct Vorgangswahl {
    qint64 vorgang = 0, position = 0;
    QString fehler;  // "Auftrag nicht gefunden", "Position nicht gefunden"; empty when found
    bool leer = false;  // nothing typed: the choice is cleared
};
Vorgangswahl vorgangSuchen(db::Database& database, const QString& text);

// The text the box shows for a choice: "number-position", "number" or empty.
QString vorgangText(db::Database& database, qint64 vorgang, qint64 position);

}  // namespace mivo::purchase::lists
