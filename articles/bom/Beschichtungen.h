#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles::bom {

// The session's cursor of the coating rows of the line shown.
inline const QString kBeschichtungsZeilen = QStringLiteral("stbeschichtungen");

struct Beschichtungsstand {
    bool mehrere = false;  // the line has coating rows: the page shows "diverse"
    Decimal faktor;        // `stu_nbfaktor`
    Decimal preis;         // `stu_nbeschichtung`
};

// The coating roll-up of line `stuid` in the page's line buffer, after its area box was shown:
// the factor of the single coating by its kind (1 by weight, the finished weight winning; 2 and
// 3 by area, one area for both), or 1 with coating rows; each row's quantity by its coating's
// kind (0 for a coating not in the catalogue), each row committed at once; with rows the line's
// coating price becomes Σ quantity × price and the line is committed. `flaeche` is the area box's
// value, `zeilenFlaeche` the area the rows take (the component's formula area when it has one).
Beschichtungsstand beschichtungAufrollen(db::DataSession& session, qint64 stuid, const Decimal& flaeche,
                                         const Decimal& zeilenFlaeche, const Seitenpuffer& puffer = {});

// The quantity of a coating per unit of the coated line by the coating's kind: the line's
// weight for kinds up to 1, `flaeche` for 2 and 3, `sonst` for any other kind.
Decimal mengeJeEinheit(int art, const Decimal& gewicht, const Decimal& flaeche, const Decimal& sonst);

// The catalogue price of a coating; nullopt when it is not in the catalogue.
std::optional<Decimal> beschichtungsPreis(db::Database& db, qint64 besid);

}  // namespace mivo::articles::bom
