#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Listenmuster.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::lists {

inline const char* const kRechnungseingangUeberschrift = "Druck Rechnungseingang";
inline const char* const kRechnungseingangTitel = "Rechnungseingang";
inline const char* const kRechnungseingangReport = "reports\\rechnungseingang";

// The choices of the incoming invoice list; option groups count from 1.
struct RechnungseingangAuswahl {
    bool datumFiltern = false;          // "Nach Datum filtern": on the invoice date, both ends included
    sales::listen::Zeitraum zeitraum;   // the pickers' period, handed to the report also without the filter
    qint64 lieferant = 0;    // `erg_nadrid`; 0 = every supplier
    int zahlung = 1;         // 1 all, 2 paid (`erg_dbezahlt` set), 3 not paid
    int sortierung = 1;      // 1 due date, 2 invoice date, 3 supplier and number
    bool bemerkungen = false;  // report value `nbemerk1`
    // The main window's chosen folder: its cost centre, business unit and text.
    qint64 kostenstelle = 0;   // `akt_nkosid`
    qint64 bereich = 0;        // `akt_nwerid`
    QString ordnertext;        // `akt_ckategorie`
};

// The incoming invoices and credit notes (kinds 0 and 1, never an unfinished check) in the
// cursor `currechnung` of the session: `nart` (1 invoice, 2 credit note), `cart`, the
// supplier's `adr_cdeb`, `adr_cmatch`, `adr_ckdnr`, the account's `kon_ckonto`, every field of
// the invoice, and with a business unit `kat_nwerid` and `kat_ctext` of the folder that lets the
// document in (one row per such folder). With a cost centre that has a number, a document's
// amounts become its share for that centre: the sum of its lines of that centre, zero (no
// discount, no VAT) when it has none. Returns the rows.
int rechnungenSuchen(db::DataSession& session, const RechnungseingangAuswahl& auswahl);

// Checks the choices, collects the rows and prints them through "reports\rechnungseingang"
// with `ctitel`, `cwerk`, `nbemerk1`, `dvon`, `dbis`, `lfilter` and the caller's output values (also with
// no rows). False with the message shown when the choices cannot run.
bool rechnungenDrucken(db::DataSession& session, const RechnungseingangAuswahl& auswahl, output::PrintContext& context,
                       const output::ReportArgs& ausgabe);

}  // namespace mivo::purchase::lists
