#pragma once

#include "articles/pages/Merkmalbaum.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class Cursor;
class DataSession;
}  // namespace mivo::db
namespace mivo::articles {
struct MaterialForm;
}

namespace mivo::articles::pages {

// Dimensions page: which inputs the material form leaves open (length and thickness always).
struct FreieMasse {
    bool breit = true, tief = true, du = true, du2 = true;
};
FreieMasse freieMasse(const MaterialForm* form);  // null: no form, every input open

// Details page: what choosing a grade does to the article's weight.
enum class Gewichtsregel { Nichts, Uebernehmen, Fragen };
Gewichtsregel gewichtsregel(const db::Decimal& ngew, int ngewart, const db::Decimal& werkstoffGewicht, bool schonGefragt);

// Details page, "basismat2": the component of the first committed line by sort number (0 for a
// text line), nullopt without lines.
std::optional<qint64> basismaterialErsteZeile(db::DataSession& session, qint64 artikel);

// "weitere Felder" of a form opened without folder: the first folder the article is filed in
// (0 when none).
qint64 ersterArtikelordner(db::Database& database, qint64 artikel);

// Parameters page over the buffered cursor of the article's `merkmale` rows.
std::vector<MerkmalZeile> merkmaleLesen(const db::Cursor& merkmale);
// A new row, made current: number, parent and kind as given.
qint64 merkmalAnlegen(db::Cursor& merkmale, qint64 artikel, int nr, qint64 parent, int art);
// A copy of the current row beside it (kind, parent and sort kept) with the given number.
qint64 merkmalKopieren(db::Cursor& merkmale, qint64 artikel, int nr);

// Revenue accounts: one row per VAT rate the article has none for yet; the number made.
int erloeskontenAnlegen(db::DataSession& session, const QString& alias, qint64 artikel);

// Regional validity: one row per ticked state, none for an unticked one.
void bundeslandSetzen(db::Cursor& links, qint64 artikel, qint64 bundesland, bool gueltig);

// Accessories: the article's links to its accessories, or the links that use it as one.
struct ZubehoerZeile {
    qint64 link = 0;
    QString nr, bez;  // empty when the article is missing or not chosen
};
std::vector<ZubehoerZeile> zubehoerListe(db::DataSession& session, const db::Cursor& links, qint64 artikel, bool umgekehrt);

// `VkPreis`: the article's new sales price. With `art_lvk2` from the purchase price, else the
// formula price; written when it differs and the rules (or the user's Yes) allow it. True when
// the price changed.
bool vkPreis(db::DataSession& session, db::Cursor& artikel);

}  // namespace mivo::articles::pages
