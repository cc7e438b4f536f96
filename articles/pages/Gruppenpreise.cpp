/*
 * Derives an article's price in every price group, holds the rows in a work cursor for the grid,
 * and calculates between purchase and sales price. gruppenpreiseBilden() reads groups and stored
 * prices, curpreiseAnlegen() turns the result into the cursor, and rabattgruppenNachVk() later
 * updates that cursor without reading the database. Both derivations use the same factor and
 * rounding, so a price doesn't jump between first showing and update. The purchase price for
 * display comes from a separate query over bill of material and suppliers.
 */
#include "articles/pages/Gruppenpreise.h"

#include "articles/Rechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::articles::pages {

namespace F = mivo::fields;
namespace G = F::preisgrp;
namespace R = F::artpreis;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kGruppe = QStringLiteral("preisgruppe");
const QString kPreis = QStringLiteral("preis");
// Field names count tiers from 1, the arrays from 0: preis1 belongs to staffel[0].
QString staffelFeld(int i) { return QStringLiteral("preis%1").arg(i); }
// The tier prices of a group price row, tier 1 first.
constexpr const char* kStaffelpreise[] = {R::apr_nvk1, R::apr_nvk2, R::apr_nvk3, R::apr_nvk4, R::apr_nvk5,
                                          R::apr_nvk6, R::apr_nvk7, R::apr_nvk8, R::apr_nvk9};
// The query selects one column per tier from this list, so its length must match the tier count.
static_assert(std::size(kStaffelpreise) == kStaffelAnzahl);

db::FieldMeta feld(const QString& name, db::FieldType typ, int breite = 0, int stellen = 0) {
    db::FieldMeta f;
    f.name = name;
    f.type = typ;
    f.width = breite;
    f.decimals = stellen;
    return f;
}

// The factor is rounded before it meets a price: a discount of 33.333 % gives 0.6667, not 0.66667.
// The price is then rounded again to two decimals, so 19.99 × 0.875 = 17.49125 becomes 17.49.
Decimal faktor(const Decimal& prozent, bool aufschlag) {
    return runden(div(aufschlag ? add(zahl(100), prozent) : sub(zahl(100), prozent), zahl(100)), 4);
}

Decimal preisMal(const Decimal& preis, const Decimal& f) { return runden(mul(preis, f), 2); }

QString zahlText(const Decimal& d) {
    QString t = d.toString(d.scale());
    // Zeros are cut only behind a decimal point: "10.50" becomes "10,5" and "10.00" becomes "10",
    // while "100" stays as it is.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

Decimal rabattFaktor(const Decimal& prozent) { return faktor(prozent, false); }
Decimal zuschlagFaktor(const Decimal& prozent) { return faktor(prozent, true); }

std::vector<Gruppenpreis> gruppenpreiseBilden(db::Database& database, qint64 artid, const Decimal& nvk, const Decimal& nek,
                                              const Staffeln& staffeln) {
    // The order of the columns is fixed by the reads below: 0 to 4 for the group and its base
    // price, the tiers from 5 on.
    QString sql = db::sqlText(u"SELECT g.{}, g.{}, g.{}, g.{}, r.{}", G::pgp_nid, G::pgp_cbez, G::pgp_nrab, G::pgp_nzu, R::apr_nvk);
    for (int i = 1; i <= kStaffelAnzahl; ++i)
        sql += QStringLiteral(", r.") + db::Database::quote(n(kStaffelpreise[i - 1]));
    // The conditions on the price row stand in the join, not in WHERE. In WHERE they would drop
    // the groups for which the article has no price row yet.
    sql += db::sqlText(u" FROM {} g LEFT JOIN {} r ON r.{} = g.{} AND r.{} = ? AND ", G::kTable, R::kTable, R::apr_npgpid,
                       G::pgp_nid, R::apr_nartid) +
           db::liveRows(database, "r") + QStringLiteral(" WHERE ") + db::liveRows(database, "g") +
           db::sqlText(u" ORDER BY g.{}", G::pgp_nid);
    QSqlQuery q = database.exec(sql, {artid});
    std::vector<Gruppenpreis> preise;
    QHash<qint64, bool> gesehen;  // one row per group, whatever the price rows hold
    while (q.next()) {
        Gruppenpreis g;
        g.gruppe = q.value(0).toLongLong();
        // Several price rows for one group would repeat it; the first row read counts, and the
        // query sorts by group only.
        if (gesehen.value(g.gruppe))
            continue;
        gesehen.insert(g.gruppe, true);
        g.name = q.value(1).toString().trimmed();
        g.rabatt = db::storedDecimal(q.value(2));
        g.zuschlag = db::storedDecimal(q.value(3));
        // The order of the tests makes the discount win when a group has both values.
        if (!g.rabatt.isZero())
            g.preis = preisMal(nvk, rabattFaktor(g.rabatt));
        else if (!g.zuschlag.isZero())
            g.preis = preisMal(nek, zuschlagFaktor(g.zuschlag));
        else
            g.preis = db::storedDecimal(q.value(4));
        for (int i = 0; i < kStaffelAnzahl; ++i) {
            g.staffel[std::size_t(i)] = db::storedDecimal(q.value(5 + i));
            // Surcharge groups and manual groups keep their stored tier prices.
            if (g.rabatt.isZero())
                continue;
            const Decimal abgeleitet = preisMal(staffeln[std::size_t(i)].preis, rabattFaktor(g.rabatt));
            // An article tier price of 0 must not wipe out the stored one. With 10 % discount a
            // tier price of 8.00 gives 7.20, while 0 leaves the stored value.
            if (!abgeleitet.isZero())
                g.staffel[std::size_t(i)] = abgeleitet;
        }
        preise.push_back(std::move(g));
    }
    return preise;
}

db::Cursor& curpreiseAnlegen(db::DataSession& session, const std::vector<Gruppenpreis>& preise) {
    std::vector<db::FieldMeta> felder{feld(kGruppe, db::FieldType::Character, 40), feld(kPreis, db::FieldType::Numeric, 12, 2)};
    for (int i = 1; i <= kStaffelAnzahl; ++i)
        felder.push_back(feld(staffelFeld(i), db::FieldType::Numeric, 12, 2));
    // Id, discount and surcharge travel with each row, so a later recomputation finds the discount
    // in the cursor.
    felder.push_back(feld(n(G::pgp_nid), db::FieldType::Integer));
    felder.push_back(feld(n(G::pgp_nrab), db::FieldType::Numeric, 6, 2));
    felder.push_back(feld(n(G::pgp_nzu), db::FieldType::Numeric, 6, 2));
    db::Cursor& c = session.createCursor(kCurpreise, felder);
    for (const Gruppenpreis& g : preise) {
        c.append();
        c.setValue(kGruppe, g.name);
        c.setValue(kPreis, db::Value::numeric(g.preis, 2));
        for (int i = 1; i <= kStaffelAnzahl; ++i)
            c.setValue(staffelFeld(i), db::Value::numeric(g.staffel[std::size_t(i - 1)], 2));
        c.setValue(n(G::pgp_nid), g.gruppe);
        c.setValue(n(G::pgp_nrab), db::Value::numeric(g.rabatt, 2));
        c.setValue(n(G::pgp_nzu), db::Value::numeric(g.zuschlag, 2));
    }
    c.first();
    return c;
}

void rabattgruppenNachVk(db::Cursor& curpreise, const Decimal& nvk) {
    // The current row is kept and restored at the end, so the grid stays on the row the user was
    // on.
    const int war = curpreise.position();
    const int preis = curpreise.fieldIndex(kPreis), rabatt = curpreise.fieldIndex(n(G::pgp_nrab));
    for (int r = 0; r < curpreise.rowCount(); ++r) {
        const Decimal p = curpreise.value(r, rabatt).toDecimal();
        // Rows with a discount of 0 are left alone, so typed prices survive.
        if (!p.isZero())
            curpreise.setValue(r, preis, db::Value::numeric(preisMal(nvk, rabattFaktor(p)), 2));
    }
    if (war >= 0)
        curpreise.go(war);
}

int staffelSpalten(const Staffeln& staffeln) {
    int j = 0;
    // Keeps the last hit instead of counting: with quantities in tiers 1 and 3 the result is 3,
    // and the empty tier 2 still gets its column.
    for (int i = 0; i < kStaffelAnzahl; ++i)
        if (!staffeln[std::size_t(i)].menge.isZero())
            j = i + 1;
    return j;
}

QStringList gruppenSpalten(const Staffeln& staffeln, const QString& einheit, bool staffelnZeigen) {
    QStringList k{QStringLiteral("Preisgruppe"), QStringLiteral("Preis")};
    if (!staffelnZeigen)
        return k;
    for (int i = 0; i < staffelSpalten(staffeln); ++i)
        k << QStringLiteral("Preis für ") + zahlText(staffeln[std::size_t(i)].menge) + QLatin1Char(' ') + einheit.trimmed();
    return k;
}

QString einheitText(db::Database& database, qint64 einheit) {
    namespace E = F::mengeneinheit;
    if (einheit == 0)
        return QString();
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_cbez, E::kTable, E::ein_nid), {einheit})
        .toString()
        .trimmed();
}

Decimal vkAusEk(const Decimal& nek, const Decimal& vpe, const Decimal& zuschlag) {
    const Decimal v = vpe.isZero() ? zahl(1) : vpe;
    // Multiplies first and rounds once at the end: 0.12 per piece, price unit 100 and 20 %
    // surcharge give 14.40.
    return runden(div(mul(mul(nek, v), add(zahl(100), zuschlag)), zahl(100)), 2);
}

// The inverse of vkAusEk(): target 15 at a purchase price of 10 gives 50, target 8 gives -20. The
// guard also keeps a purchase price of 0 out of the divisor.
std::optional<Decimal> zuschlagFuerZielpreis(const Decimal& ziel, const Decimal& nek, const Decimal& vpe) {
    if (!(nek > zahl(0)))
        return std::nullopt;
    const Decimal v = vpe.isZero() ? zahl(1) : vpe;
    return runden(sub(div(mul(ziel, zahl(100)), mul(nek, v)), zahl(100)), 5);
}

std::optional<EkAnzeige> ekPreisAnzeige(db::Database& database, qint64 artid) {
    namespace S = F::stueckliste;
    namespace L = F::artlief;
    // The standard-supplier row of an article: the newest when several are marked.
    const QString standard = db::sqlText(u"SELECT MAX(x.{}) FROM {} x WHERE x.{} = ", L::arl_nid, L::kTable, L::arl_nartid);
    const QString mark = db::sqlText(u" AND x.{} = ", L::arl_lkz) + database.trueLiteral() + QStringLiteral(" AND ") +
                         db::liveRows(database, "x");
    // The inner join leaves out components without a standard supplier. The supplier prices are in
    // GROUP BY because they are selected beside a sum; each component has just one supplier row,
    // so it still gives one result row.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT s.{}, SUM(s.{}), l.{}, l.{} FROM {} s JOIN {} l ON l.{} = (", S::stu_nuartid, S::stu_nmenge,
                    L::arl_npreis2, L::arl_npreis, S::kTable, L::kTable, L::arl_nid) +
            standard + db::sqlText(u"s.{}", S::stu_nuartid) + mark + db::sqlText(u") WHERE s.{} = ? AND ", S::stu_nartid) +
            db::liveRows(database, "s") + db::sqlText(u" GROUP BY s.{}, l.{}, l.{}", S::stu_nuartid, L::arl_npreis2, L::arl_npreis),
        {artid});
    Decimal ek, einheit;
    // Tells "no lines" from "lines that add up to 0": the latter is a result and must not lead to
    // the fallback.
    bool zeilen = false;
    while (q.next()) {
        zeilen = true;
        const Decimal menge = db::storedDecimal(q.value(1));
        // Rounding waits until all components are added: 2 × 3.00 and 4 × 1.50 give 12.00.
        ek = add(ek, mul(menge, db::storedDecimal(q.value(2))));
        einheit = add(einheit, mul(menge, db::storedDecimal(q.value(3))));
    }
    if (zeilen)
        return EkAnzeige{runden(ek, 2), runden(einheit, 2)};
    // When no supplier row is marked, MAX gives NULL, the comparison matches nothing, and the
    // result is nullopt.
    QSqlQuery eigen = database.exec(db::sqlText(u"SELECT l.{}, l.{} FROM {} l WHERE l.{} = (", L::arl_npreis2, L::arl_npreis,
                                                L::kTable, L::arl_nid) +
                                        standard + QStringLiteral("?") + mark + QStringLiteral(")"),
                                    {artid});
    if (!eigen.next())
        return std::nullopt;
    return EkAnzeige{runden(db::storedDecimal(eigen.value(0)), 2), runden(db::storedDecimal(eigen.value(1)), 2)};
}

}  // namespace mivo::articles::pages
