#pragma once

#include <QString>

#include <functional>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::articles::bom {

// Articles made from a bill-of-material line: "Neues Teil" and "Laserteil". The dialogs are
// reached through `TeilWege`, which the page fills and a test scripts.

// What the folder picker hands back (`ckey`, `nwohin`, `ntyp_ziel`, `labort`).
struct OrdnerAntwort {
    QString ckey;
    qint64 nwohin = 0;
    int ntypZiel = 0;
    bool labort = false;
};

// The article form as the page opens it: `artikel(id, folder, kind, customer, 0, 0, line)`.
struct ArtikelformAufruf {
    qint64 artikel = 0;  // 0: a new article
    qint64 ordner = 0;
    int art = 0;
    qint64 kunde = 0;
    qint64 zeile = 0;
};

struct TeilWege {
    // The picker for `typ`; `vorgabe` is what the caller presets (kept where the picker names nothing).
    std::function<OrdnerAntwort(int typ, bool ohneKopie, const OrdnerAntwort& vorgabe)> ordner;
    std::function<bool(const QString& key, int recht)> berechtigung;
    // Shown modally; the article it saved (`neu_artikel`), 0 when cancelled.
    std::function<qint64(const ArtikelformAufruf&)> artikelform;
};

// "Neues Teil": a folder of any article kind (type 997), the right to create in it, then the
// article form for a new article of the folder's kind with the customer of the bound sales
// document `naufid`. The current folder key is the same afterwards. Returns the saved article,
// 0 when nothing was made (told when the folder or the right is missing).
qint64 neuesTeil(db::Database& db, qint64 naufid, const TeilWege& wege);

// "Laserteil": a laser-part folder (type 64, one folder chosen without dialog), the right, then the
// article form on the line's component (0: a new laser part) with the line as its context
// (`akt_nstuid`). False when no form opened (told).
bool laserteil(qint64 stuid, qint64 komponente, qint64 kunde, const TeilWege& wege);

// The customer of a sales document, 0 without one.
qint64 belegKunde(db::Database& db, qint64 naufid);

}  // namespace mivo::articles::bom
