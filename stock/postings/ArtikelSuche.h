#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::stock::postings {

// A hit of the number search of the manual posting: the matched number (the article's or a
// supplier's order number) with the article's revision, short name and id.
struct ArtikelTreffer {
    QString nummer;
    QString revision;
    QString kurzbez;
    qint64 id = 0;
    friend bool operator==(const ArtikelTreffer&, const ArtikelTreffer&) = default;
};

// The articles whose number, or a supplier's order number of which, begins with the text (any
// case), calculations left out, duplicates dropped, ordered by number. Nothing for an empty
// text or one that begins with "id" (the id is typed then).
std::vector<ArtikelTreffer> artikelSuchen(db::Database& db, const QString& text);
// "id" and a number (any case): the live article of that id; nullopt for any other text,
// 0 when the text names an id no article has.
std::optional<qint64> artikelNachId(db::Database& db, const QString& text);

// What the manual posting shows of the chosen article: its number, the dimensions it proposes
// without a parcel and the dimensions it asks for.
struct ArtikelAngaben {
    QString nummer;
    db::Decimal laenge, breite, staerke;  // art_nhoch, art_nbreit, art_ndick
    bool laengeAbfragen = false, breiteAbfragen = false, staerkeAbfragen = false;
};
std::optional<ArtikelAngaben> artikelAngaben(db::Database& db, qint64 artikel);

}  // namespace mivo::stock::postings
