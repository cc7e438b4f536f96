#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

struct KontenImportErgebnis {
    int neu = 0, aktualisiert = 0;
    QString fehler;  // German, naming the line; set: nothing was written
    QString meldung() const;  // "<n> neue Konten angelegt\n<m> Konten aktualisiert"
};

// "number;name" lines (quotes optional, further fields ignored, no header skipped), in the Windows
// code page. An account whose number equals the line's exactly is renamed, others are appended
// with kind 0. All lines in one transaction: a bad line leaves the accounts as they were.
KontenImportErgebnis kontenImportieren(db::DataSession& session, const QByteArray& inhalt);
KontenImportErgebnis kontenImportierenAusDatei(db::DataSession& session, const QString& pfad);

}  // namespace mivo::exchange::accounting
