/*
 * Finds an article's selling price for a quantity and a price group, reading only. The first
 * source that applies wins: the group's own price row for the article, then the group's discount
 * or surcharge, then the article's tier price, then its base price. One tier index serves both the
 * article's tiers and the group's price columns, so the two must keep the same order.
 */
#include "articles/VkPreis.h"

#include "articles/Rechnen.h"
#include "articles/Staffeln.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles {

namespace A = fields::artikel;
namespace R = fields::artpreis;
namespace G = fields::preisgrp;
using namespace rechnen;

namespace {

// Indexed by tier from 0, so tier 0 reads the first column and tier 8 the last; a higher index
// would run past the array.
constexpr const char* kGruppenpreise[] = {R::apr_nvk1, R::apr_nvk2, R::apr_nvk3, R::apr_nvk4, R::apr_nvk5,
                                          R::apr_nvk6, R::apr_nvk7, R::apr_nvk8, R::apr_nvk9};
// The group price of the quantity's tier (0 without a tier).
constexpr const char kStufenpreis[] = "stufenpreis";

// Starts with AND, so it must follow an existing WHERE condition and come before any ORDER BY.
QString lebend(db::Database& database) { return QStringLiteral(" AND ") + db::liveRows(database); }

// One rule for every derived group price: the factor is rounded to four decimals, the price to two.
Decimal abgeleitet(const Decimal& basis, const Decimal& prozent) {
    // A discount comes in as a negative percentage. The early rounding can show in the result:
    // 33.333 percent on 200 gives the factor 1.3333 and the price 266.66, where the unrounded
    // factor would give 266.67.
    const Decimal hundert = zahl(100);
    return runden(mul(basis, runden(div(add(hundert, prozent), hundert), 4)), 2);
}

}  // namespace

std::optional<Decimal> gruppenpreis(db::Database& database, qint64 preisgruppe, qint64 artid, std::optional<int> staffel) {
    if (preisgruppe == 0)
        return std::nullopt;
    // A column name cannot be bound as a parameter, so it is taken from the fixed list and quoted.
    // Without a tier the literal 0 fills the column.
    const QString stufe = staffel ? db::Database::quote(QString::fromUtf8(kGruppenpreise[*staffel])) : QStringLiteral("0");
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, ", R::apr_nvk) + stufe +
                                    db::sqlText(u" AS {} FROM {} WHERE {} = ? AND {} = ?", kStufenpreis, R::kTable, R::apr_npgpid, R::apr_nartid) +
                                    lebend(database) + db::sqlText(u" ORDER BY {}", R::apr_nid),
                                {preisgruppe, artid});
    const db::Row row(q);
    if (!q.next())
        return std::nullopt;
    const Decimal stufenpreis = db::storedDecimal(row.value(kStufenpreis));
    // A tier price of 0 counts as not set and gives way to the row's general price. If that is 0
    // too, the result is still a price of 0 and not empty, which ends the search in vkpreis.
    return stufenpreis.isZero() ? db::storedDecimal(row.value(R::apr_nvk)) : stufenpreis;
}

Decimal vkpreis(db::Database& database, qint64 artid, const Decimal& menge, qint64 preisgruppe) {
    QSqlQuery a = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nvk, A::art_nek, A::kTable, A::art_nid) +
                                    lebend(database),
                                {artid});
    const db::Row artikel(a);
    if (!a.next())
        return Decimal(0);
    const Decimal nvk = db::storedDecimal(artikel.value(A::art_nvk));
    const Decimal nek = db::storedDecimal(artikel.value(A::art_nek));
    const Staffeln staffeln = artikelStaffeln(database, artid);
    const std::optional<int> staffel = staffelFuer(staffeln, menge);
    const Decimal stufenpreis = staffel ? staffeln[std::size_t(*staffel)].preis : Decimal(0);

    if (const std::optional<Decimal> zeile = gruppenpreis(database, preisgruppe, artid, staffel))
        return *zeile;
    if (preisgruppe != 0) {
        QSqlQuery g = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", G::pgp_nrab, G::pgp_nzu, G::kTable, G::pgp_nid) +
                                        lebend(database),
                                    {preisgruppe});
        const db::Row gruppe(g);
        if (g.next()) {
            const Decimal rabatt = db::storedDecimal(gruppe.value(G::pgp_nrab));
            const Decimal zuschlag = db::storedDecimal(gruppe.value(G::pgp_nzu));
            // The discount is tested first, so a surcharge beside it has no effect. The discount
            // lowers the tier or base price: 90 less 10 percent is 81.00. The surcharge is added
            // to art_nek whatever the tier: 50 plus 20 percent is 60.00.
            if (!rabatt.isZero())
                return abgeleitet(stufenpreis.isZero() ? nvk : stufenpreis, -rabatt);
            if (!zuschlag.isZero())
                return abgeleitet(nek, zuschlag);
        }
    }
    // Reached without a group, without a row for it, or with both percentages at 0.
    return stufenpreis.isZero() ? nvk : stufenpreis;
}

}  // namespace mivo::articles
