#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles {

// Article kinds `art_nfert`.
enum ArtikelArt : int {
    ArtMaterial = 0,
    ArtProdukt = 1,
    ArtBaugruppe = 2,
    ArtLaserKalkulation = 3,  // bound to one sales position
    ArtKalkulation = 4,       // bound to one sales position
    ArtLaserteil = 5,
    ArtUnterart6 = 6,         // opened from type codes 36 and 66
    ArtUnterart7 = 7,         // opened from type code 37
    ArtZeitschaetzung = 99,   // time estimate of one sales position
};

// Kinds 3, 4 and 99 hold the calculation of the position `art_nadtid` names.
bool istGebunden(int art);
// Kinds 3 and 4 take no part in the uniqueness of article numbers.
bool zaehltFuerNummer(int art);
// Kinds 3, 4, 7 and 99 never get a drawn number.
bool bekommtNummer(int art);

// A table whose rows belong to one article, with the field naming it.
struct Seitentabelle {
    const char* tabelle;
    const char* artikelFeld;
};
// The article's own rows besides the article: its side tables, bill-of-material lines (sub-lines
// included) and set times. An article's deletion takes them all.
const std::vector<Seitentabelle>& artikelZeilen();

// The price unit `art_nvpe` as prices are divided by it: 0 counts as 1.
db::Decimal preiseinheit(const db::Decimal& vpe);

// The live article other than `ausser` that holds the number `nnr` with the revision `crev`,
// case ignored, not retired and not of kind 3 or 4; 0 when the number is free. One query.
qint64 nummerVergebenAn(db::Database& db, const QString& nnr, const QString& crev, qint64 ausser = 0);

// The article's `artzusatz` row, created when missing (with the further parameter texts of the
// folder's `kategorie2` row when `neuInOrdner` names the folder of a new article). Returns its key;
// 0 when the article does not exist (nothing written).
qint64 artzusatzSichern(db::DataSession& session, qint64 artikel, qint64 neuInOrdner = 0);

// Deletes the article with every row of artikelZeilen(), in one transaction through the commit
// pipeline (deletion marks, history). False when the article does not exist (nothing written).
bool artikelLoeschen(db::DataSession& session, qint64 artikel);

}  // namespace mivo::articles
