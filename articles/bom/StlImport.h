#pragma once

#include "articles/bom/Zeilenpreise.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// One part of a parts list as read from its file, before it becomes a line.
struct Teilesatz {
    QString pos, bezeichnung, werkstoff, bemerkung;
    Decimal laenge, breite, menge;
    int satz = 0;  // the record's line in the file, from 1
};

// Where the parts of an import go: the owner's bill in the page's line buffer, on the cost
// type shown (≤ 0: none).
struct ImportZiel {
    qint64 owner = 0;
    qint64 grpid = 0;
    Seitenpuffer puffer;
};

struct ImportErgebnis {
    bool ok = false;
    int zeilen = 0;   // lines appended to the buffer
    QString fehler;   // German, naming file or record; nothing was appended
};

// A number as the file writes it: the digits at the start of the text (a comma or a point as
// decimal mark). Nullopt when the text does not start with a number.
std::optional<Decimal> zahlAmAnfang(const QString& text);

// `neues_teil`: one record line of kind "H", "W", "S" (with dimensions) or "Z" (without).
// Nullopt for an "A" record, an empty line, another kind, or a bad number (then `fehler` says
// which record and field, naming the file).
std::optional<Teilesatz> neues_teil(const QString& zeile, int satz, const QString& datei, QString* fehler = nullptr);

// The part records of an STL text: the first line must begin with "0" ("Ungültiges Format").
struct StlLesen {
    std::vector<Teilesatz> teile;
    QString fehler;
};
StlLesen stlLesen(const QString& text, const QString& datei);

// The parts merged by the number at the start of the position text and the description (the
// last record of a group gives the fields, the quantities add up) and appended, in that order,
// as new lines of the owner to the line buffer: one sort number for all (the highest stored
// top-level one plus 1), the default factors and the cost type of a new line, the component
// whose trimmed short text equals the description exactly, with its price, supplier and units.
// Nothing is committed. Returns the number of lines appended.
int teileUebernehmen(db::DataSession& session, const ImportZiel& ziel, const std::vector<Teilesatz>& teile);

// The STL import of a file: read, checked, merged and appended; a bad file or record is told
// (stop icon) and nothing is appended.
ImportErgebnis stlImportieren(db::DataSession& session, const ImportZiel& ziel, const QString& datei);


}  // namespace mivo::articles::bom
