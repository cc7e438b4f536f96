#pragma once

#include "office/documents/ExcelExport.h"
#include "office/documents/ExcelTabelle.h"

#include <QString>
#include <optional>

namespace mivo::office::documents {

// The field table as stored in a filter: one element per row under a root element, each with
// `auswahl` ("true"/"false"), `bezeichnung_alt`, `bezeichnung_neu` and `sortierung`.
QString feldtabelleXml(const Feldtabelle& tabelle);
// Reads a stored field table whatever its root element's name (older texts carry the engine's
// own, and an inline schema, which is passed over). Empty text: an empty table. Nullopt with a
// German message for a text that is no readable XML.
std::optional<Feldtabelle> feldtabelleLesen(const QString& xml, QString& fehler);

// The rows offered for `data`: the stored ones kept (also those whose column is gone), then each
// column of `data` not listed yet, marked, at its column number, then, with `zusatzfelder`, each
// flex field not listed yet after the columns. Ordered by `sortierung`.
Feldtabelle feldtabelleAnbieten(const Feldtabelle& gespeichert, const ExcelTabelle& data, bool logischZeigen,
                                const QStringList& zusatzfelder);

// Ordered by `sortierung`, the marked rows numbered 1, 2, 3 ..., the others 0.
void umnummerieren(Feldtabelle& tabelle);
// Each row's `sortierung` its place in `reihenfolge` (old headers, top first).
void sortieren(Feldtabelle& tabelle, const QStringList& reihenfolge);

// The rows without cancelled positions (`adt_lstorno`, `intern_lstorno` true).
ExcelTabelle ohneStorno(const ExcelTabelle& data);

// Main list with details: per main row its columns (headers in bold, values below), then its
// detail rows (`bdt_nbesid` = the row's `interne_id`) from column B under bold headers; one
// empty row between blocks. The field table renames and leaves out, its order is not used.
officefile::Arbeitsmappe mappeMitDetails(const ExcelTabelle& haupt, const ExcelTabelle& details, const Feldtabelle& felder,
                                     bool alleLogisch);

}  // namespace mivo::office::documents
