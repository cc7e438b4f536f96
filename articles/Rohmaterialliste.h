#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// The raw-material list (type 1234) as a semicolon-separated text file: a header line with the
// field names roh_nid;roh_cbez;roh_cfab;roh_cmivo, then one line per raw material.

struct RohmaterialExport {
    int zeilen = 0;
    QString fehler;  // German; empty when the file was written
};
// Writes every live raw material, ordered by name, as UTF-8 with byte-order mark; an existing
// file is replaced only once the new one is complete.
RohmaterialExport rohmaterialExportieren(db::DataSession& session, const QString& datei);

struct RohmaterialImport {
    int neu = 0;
    int geaendert = 0;
    QStringList fehler;  // German, one per faulty line; when any, nothing was stored
};
// Reads such a file (UTF-8, else Windows-1252). Column roh_cbez is required, the others may be
// missing (their stored values stay). A line takes the raw material of its roh_nid, else the
// one of the same name, else it becomes a new one. All lines are checked first: a name that is
// missing or a value longer than the field refuses the whole file, so nothing is cut off.
RohmaterialImport rohmaterialImportieren(db::DataSession& session, const QString& datei);

}  // namespace mivo::articles
