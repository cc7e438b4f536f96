#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::office::archive {

// What is filed: the record (`np` 1 purchase document, 3 address, else sales document), the
// file, the caller's kind text, for addresses 1 customer else supplier, the second status.
struct EloablageAuftrag {
    qint64 naufid = 0;
    QString cfile;
    int np = 0;
    QString cdokart;
    int nadrtype = 0;
    int nstatus2 = 0;
};

// The document kind's text of the description (empty for kinds without one).
QString doktypText(int art, int nstatus2);
// A purchase document's kind from its status: 0 order, 1 price inquiry, n: n * 1000 + 12.
int bestellArt(int besStatus);
// The two amounts of a description, always with a decimal comma and two decimals.
QString betragText(double betrag);

// The transfer folder below the archive folder of the setting "elopath"; empty when unset.
QString transferOrdner();

// Files a copy of the document with its description into the transfer folder. False with
// nothing done when the file or "elopath" is empty; a missing file is told ("Datei <path> nicht
// gefunden") and counts as done. Any other failure: false with the reason, nothing written.
bool eloablage(db::Database& db, const EloablageAuftrag& a, QString* fehler);

}  // namespace mivo::office::archive
