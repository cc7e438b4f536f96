#pragma once

#include "articles/Staffeln.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

// The sales prices page: the article's price in every price group, the purchase price shown
// for orientation and the general price from purchase price and surcharge.
namespace mivo::articles::pages {

// One price group with the article's prices in it (a row of `curpreise`).
struct Gruppenpreis {
    qint64 gruppe = 0;
    QString name;
    Decimal rabatt, zuschlag;  // pgp_nrab, pgp_nzu
    Decimal preis;
    std::array<Decimal, kStaffelAnzahl> staffel{};
    // A group with a discount or a surcharge derives its prices; the others are typed.
    bool berechnet() const { return !rabatt.isZero() || !zuschlag.isZero(); }
};

// The factor of a discount (100 − p)/100 and of a surcharge (100 + p)/100, rounded to four
// decimals wherever a group price is derived, so 12.5 % gives 0.875 from the first showing on.
Decimal rabattFaktor(const Decimal& prozent);
Decimal zuschlagFaktor(const Decimal& prozent);

// Every price group in stored order with the article's row of it. A discount group prices
// `nvk` (the discount wins when both are set), a surcharge group `nek`, a manual group keeps its
// stored price (0 without a row). Tier prices are the stored ones; a discount group takes the
// article's tier price × factor where that tier price is not 0.
std::vector<Gruppenpreis> gruppenpreiseBilden(db::Database& database, qint64 artid, const Decimal& nvk, const Decimal& nek,
                                              const Staffeln& staffeln);

// The form's work cursor "curpreise" (fields preisgruppe, preis, preis1 to preis9, pgp_nid,
// pgp_nrab, pgp_nzu), replaced by the given rows and positioned on the first one.
db::Cursor& curpreiseAnlegen(db::DataSession& session, const std::vector<Gruppenpreis>& preise);
inline const QString kCurpreise = QStringLiteral("curpreise");

// The general price box was left: every discount group's price becomes `nvk` × its factor.
// Surcharge groups, manual groups and all tier prices stay.
void rabattgruppenNachVk(db::Cursor& curpreise, const Decimal& nvk);

// The number of tier columns: the highest tier whose quantity is not 0 (0 without any).
int staffelSpalten(const Staffeln& staffeln);
// The grid's headers: "Preisgruppe", "Preis" and, when tiers are shown, one per tier up to
// the highest with a quantity, "Preis für <quantity> <unit>".
QStringList gruppenSpalten(const Staffeln& staffeln, const QString& einheit, bool staffelnZeigen);

// The trimmed name of a unit, empty without one.
QString einheitText(db::Database& database, qint64 einheit);

// "Berechnen": round(nek × vpe × (100 + surcharge)/100, 2); a price unit of 0 counts as 1.
Decimal vkAusEk(const Decimal& nek, const Decimal& vpe, const Decimal& zuschlag);
// "Zielpreis": the surcharge that gives the target price, round(t × 100/(nek × vpe) − 100, 5);
// none while the purchase price is not above 0. A price unit of 0 counts as 1.
std::optional<Decimal> zuschlagFuerZielpreis(const Decimal& ziel, const Decimal& nek, const Decimal& vpe);

// The purchase price shown on the page: over the article's own bill of material the sums of
// quantity × the components' standard-supplier list price and net unit price (each component
// once, its lines' quantities added); without such lines the article's own standard-supplier
// row. None when neither exists. Reads stored rows only.
struct EkAnzeige {
    Decimal ek, ekEinheit;
};
std::optional<EkAnzeige> ekPreisAnzeige(db::Database& database, qint64 artid);

}  // namespace mivo::articles::pages
