#pragma once

#include "office/documents/ExcelTabelle.h"
#include "office/documents/Exportfilter.h"

#include <QString>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::office::documents {

// The columns and rows the export filters offer and export for a kind: the marked rows of the
// main list (articles followed by their `art_cname`; a list with the full remark `intern_mbem`
// has it first as `Bemerkung_Vollständig`), every detail row, or both lists' columns.
ExcelTabelle hauptlisteDaten(db::Database& db, const db::Cursor& curerg, int ntyp);
ExcelTabelle exportDaten(db::Database& db, Exportart art, const db::Cursor& curerg, const db::Cursor* curadt, int ntyp);

struct Exportwahl {
    Feldtabelle felder;
    bool logischeFelder = false;  // "log. Felder anzeigen"
    bool zusatzfelder = false;    // "Flex. Zusatzfelder"
    QString datei;                // "Exportieren in"
};

// "Exportieren": stores the field table in the current filter and writes every buffered filter
// change, renumbers the marked columns, keeps the choice of logical columns for the next
// opening, asks for a file when the folder of `datei` does not exist, and writes the
// spreadsheet of the kind (opened on the desktop). False with a German reason in `fehler`
// (empty when the user cancelled the file choice).
bool exportfilterExportieren(db::Database& db, Exportfilterliste& filter, const Exportwahl& wahl, const db::Cursor& curerg,
                             const db::Cursor* curadt, int ntyp, QString& fehler);

}  // namespace mivo::office::documents
