#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

struct Arbeitsblatt;

struct ImportEinstellungen {
    qint64 lieferant = 0;       // 0: no supplier price rows
    int eintragTyp = 0;         // akt_ntyp: 2 materials, 62 products, 63 assemblies
    QVector<qint64> ordner;     // the ticked folders
    bool materialInBezeichnung = true;  // "exlImportMatinBez"
    // Asked before each row (spreadsheet) or line (record file) with the count done so far;
    // false stops the import, which then writes nothing (optional).
    std::function<bool(int fertig, int alle)> fortschritt;
};

enum class ImportStatus { Fertig, Abgewiesen, Fehler, Angehalten };

struct ImportErgebnis {
    ImportStatus status = ImportStatus::Fertig;
    QString meldung;  // the German message of a refusal or failure
    int zeilen = 0;   // data rows (lines) imported
};

// Article kind of the imported articles by the entry type: 2 → 0, 62 → 1, 63 → 2, else 0.
int importArt(int eintragTyp);

// The spreadsheet import of one sheet (`import1`). Refused with its message, writing
// nothing, when the header rows 1 to 3 name no article number, description or match code.
// The caller's transaction holds every row; a failure throws.
ImportErgebnis import1(db::DataSession& session, const Arbeitsblatt& blatt, const QString& datei, const ImportEinstellungen& e);
// The record file import (`import2`) of a DATANORM file of version 4, of version 5 or without
// a header record (in code page 850). Refused with its message, writing nothing, when it is of
// another version; a record that cannot be read fails the import with its line.
ImportErgebnis import2(db::DataSession& session, const QByteArray& inhalt, const QString& datei, const ImportEinstellungen& e);

// `artikelimport` on OK: the file kind by its extension (".001" record file, "XLS…"
// workbook), then the import in one transaction without change history, rolled back as a
// whole when a row fails or the progress stops it. "Format nicht unterstützt" for any other
// extension; a file above the limit of every outside file is refused before it is read.
ImportErgebnis artikelImportieren(db::DataSession& session, const QString& datei, const ImportEinstellungen& e);

}  // namespace mivo::articles
