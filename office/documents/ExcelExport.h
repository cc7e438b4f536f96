#pragma once

#include "office/documents/ExcelTabelle.h"
#include "platform/office/Arbeitsmappe.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::office::documents {

// One row of the export filters' field table: a column by the header the export computes for
// it (`alt`), the header written instead, its target column (from 1) and whether it goes out.
struct Feldzeile {
    bool auswahl = true;
    QString alt;
    QString neu;
    int sortierung = 0;
};
using Feldtabelle = std::vector<Feldzeile>;

struct ExcelAuftrag {
    QString datei;       // empty: the save dialog asks
    bool zeigen = false;  // open the written workbook on the desktop
    int spalten = -1;     // leading columns considered; below 0 all
    QString titel;
    // Only the export filters pass their field table; no other export sees it.
    const Feldtabelle* felder = nullptr;
    // Logical columns go out (workstation setting `Excel_all`); `P11` always does.
    std::optional<bool> alleLogisch;
};

// The header of a column as the export writes it without a field table.
QString excelKopf(const ExcelSpalte& spalte);
// Whether a stored field table's header names that column; a header stored before the lists
// wrote their own names as words ("EP_vormonat") still does.
bool excelKopfGleich(const QString& gespeichert, const QString& kopf);
// Whether the export leaves the column out before any field table is asked.
bool excelAusgelassen(const ExcelSpalte& spalte, bool alleLogisch);

// The workbook of the rows: title in A1 and headers in row 3, or headers in row 1; the header
// row only with a first record.
officefile::Arbeitsmappe excelMappe(const ExcelTabelle& tabelle, const ExcelAuftrag& auftrag, bool alleLogisch);

// The target as written: absolute, and an ".xls" name becomes ".xlsx" (the one format written).
QString excelZiel(const QString& datei);

// Writes a workbook to `ziel` (as excelZiel gives it) unless the file is open elsewhere or
// cannot be replaced (German reason in `fehler`); with `zeigen` it opens on the desktop.
bool mappeSchreiben(const officefile::Arbeitsmappe& mappe, const QString& ziel, bool zeigen, QString& fehler);

// Writes the workbook; false with a German reason in `fehler` when no file was chosen (empty
// reason), the target is open elsewhere or cannot be replaced. The old file stays then.
bool excelExport(const ExcelTabelle& tabelle, const ExcelAuftrag& auftrag, QString& fehler);
// As above, showing a failure in the message box.
bool excelExport(const ExcelTabelle& tabelle, const ExcelAuftrag& auftrag);

// The save dialog the export and its callers ask when no file is given: default name, returns
// the chosen path or empty. Filled by the forms' registration.
struct ExcelDienste {
    std::function<QString(const QString& titel, const QString& vorschlag)> speicherDialog;
};
ExcelDienste& excelDienste();

}  // namespace mivo::office::documents
