#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::expr {
class Scope;
}

namespace mivo::articles {

// Price kinds of a unit (`ein_ntyp`).
enum EinheitTyp : int { TypLaenge = 1, TypFlaeche = 2, TypGewicht = 3, TypStueck = 4, TypStunden = 5, TypProzent = 6 };

struct Mengeneinheit {
    qint64 nid = 0;
    QString cbez;
    int ntyp = 0;
};

// The live units in table order (by key).
class Mengeneinheiten {
public:
    static Mengeneinheiten lesen(db::Database& db);
    void add(Mengeneinheit unit) { rows_.push_back(std::move(unit)); }
    const Mengeneinheit* find(qint64 nid) const;
    // The first unit of kind 4 (piece); null when there is none.
    const Mengeneinheit* ersteStueckeinheit() const;

private:
    std::vector<Mengeneinheit> rows_;
};

// What the quantity calculator reads of an article.
struct KalkArtikel {
    qint64 nid = 0;
    int ngewart = 0;   // 1 per piece, 2 per running metre, 3 per m², 4 specific weight (kg/dm³)
    db::Decimal ngew;  // kg per piece, metre, m² or dm³
    db::Decimal ndick;
    bool lgew = false;  // the weight is entered on each line
    qint64 neinid = 0;  // price unit
    qint64 neinid2 = 0; // quantity unit
    db::Decimal nek, nvk;
    QString nnr;
    // Every field of the article row for the material forms' formulas; may be null.
    expr::Scope* felder = nullptr;
};

}  // namespace mivo::articles
