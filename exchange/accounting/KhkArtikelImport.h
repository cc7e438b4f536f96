#pragma once

#include "exchange/accounting/KhkImportErgebnis.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

struct KhkTabelle;

// `khkimport`: the articles of the sheet created or updated by article number, in one
// transaction. Refused before anything is written with "Artikel-nr. nicht gefunden",
// "Artikel-Bezeichnung nicht gefunden" or "Artikel-Kurzbezeichnung nicht gefunden" (in this
// order) when a required column is missing. A row without article number is left out and
// named. A column missing from the sheet leaves its field as it was on an existing article.
KhkImportErgebnis khkArtikelImport(db::DataSession& session, const KhkTabelle& tabelle, const KhkFortschritt& fortschritt = {});
// The same for a file (CSV, XLS, XLSX); a file that cannot be read writes nothing.
KhkImportErgebnis khkArtikelImportDatei(db::DataSession& session, const QString& datei, const KhkFortschritt& fortschritt = {});

// The stock and price unit of every imported article.
inline constexpr qint64 kKhkEinheit = 4;

}  // namespace mivo::exchange::accounting
