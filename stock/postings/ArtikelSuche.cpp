/*
 * Finds articles for a typed text by two separate routes: a prefix search over article and
 * supplier numbers, and a lookup for text of the form "id 42". The prefix search leaves text
 * starting with "id" to the lookup, so the two never both answer. The id either route yields can
 * then be passed to artikelAngaben for number and dimensions. All queries skip rows marked as
 * deleted.
 */
#include "stock/postings/ArtikelSuche.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace mivo::stock::postings {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace L = F::artlief;

namespace {
constexpr int kHoechstens = 200;  // hits the drop-down list shows
// The number a hit was found by: the article's own or a supplier's article number.
constexpr const char kNummer[] = "nummer";
}

// One UNION query collects both kinds of number under the same column name; trimming, sorting,
// removing duplicates and the cut to the maximum follow in memory.
std::vector<ArtikelTreffer> artikelSuchen(db::Database& db, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.toLower().startsWith(QLatin1String("id")))
        return {};
    const QString lebend = db.falseLiteral();
    const db::SqlCondition nummer = db::beginsWithFolded(db.engine(), QString::fromLatin1(A::art_nnr), t);
    const db::SqlCondition lieferant = db::beginsWithFolded(db.engine(), QString::fromLatin1(L::arl_cartnr), t);
    // COALESCE keeps articles whose art_nfert is null, since a bare comparison of null with 4
    // would drop them. arg fills the literal into each fixed piece before the search conditions
    // are joined on, so their text is never scanned for place markers.
    const QString sql =
        db::sqlText(u"SELECT {} AS {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND COALESCE({}, 0) <> 4 AND ", A::art_nnr, kNummer,
                    A::art_crev, A::art_ckbez, A::art_nid, A::kTable, A::art_nfert)
            .arg(lebend) +
        nummer.sql +
        db::sqlText(u" UNION SELECT x.{} AS {}, a.{}, a.{}, a.{} FROM {} a JOIN (SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 AND ",
                    L::arl_cartnr, kNummer, A::art_crev, A::art_ckbez, A::art_nid, A::kTable, L::arl_cartnr, L::arl_nartid, L::kTable)
            .arg(lebend) +
        lieferant.sql +
        db::sqlText(u") x ON x.{} = a.{} WHERE a.\"row_deleted\" = %1 AND COALESCE(a.{}, 0) <> 4", L::arl_nartid, A::art_nid,
                    A::art_nfert)
            .arg(lebend);
    // The values are bound by position, so the article condition's come first, as in the SQL.
    QVariantList params = nummer.params;
    params += lieferant.params;
    std::vector<ArtikelTreffer> out = db.read(sql, params, [](QSqlQuery& q) {
        std::vector<ArtikelTreffer> hits;
        const db::Row row(q);
        while (q.next())
            hits.push_back({row.text(kNummer).trimmed(), row.text(A::art_crev).trimmed(), row.text(A::art_ckbez).trimmed(), row.id(A::art_nid)});
        return hits;
    });
    // Equal hits must be neighbours for std::unique below. The short name can stay out of the key
    // because it belongs to the article the id names.
    std::sort(out.begin(), out.end(), [](const ArtikelTreffer& a, const ArtikelTreffer& b) {
        return std::tie(a.nummer, a.revision, a.id) < std::tie(b.nummer, b.revision, b.id);
    });
    // UNION has already removed identical rows, but trimming can make new ones: "A1" and "A1 " of
    // the same article differ in the database and are equal here.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Cut last, so the list holds the first 200 distinct hits in sorted order.
    if (out.size() > std::size_t(kHoechstens))
        out.resize(std::size_t(kHoechstens));
    return out;
}

std::optional<qint64> artikelNachId(db::Database& db, const QString& text) {
    // At most 18 digits, which always fit into a qint64. "ID 42" and "id42" both give 42, while
    // "id" alone or "id 4x" does not match.
    static const QRegularExpression id(QStringLiteral("^id\\s*(\\d{1,18})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = id.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 nid = m.captured(1).toLongLong();
    const QVariant found = db.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::art_nid, A::kTable, A::art_nid).arg(db.falseLiteral()),
        {nid});
    // 0 keeps "an id was typed but not found" apart from nullopt, "this was no id".
    return found.isValid() && !found.isNull() ? found.toLongLong() : 0;
}

// Rejects 0 as well, so the not-found result of artikelNachId can be passed in directly. Unlike
// the prefix search, this and the id lookup do not look at art_nfert.
std::optional<ArtikelAngaben> artikelAngaben(db::Database& db, qint64 artikel) {
    if (artikel <= 0)
        return std::nullopt;
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::art_nnr,
                                    A::art_nhoch, A::art_nbreit, A::art_ndick, A::art_lhoch, A::art_lbreit, A::art_ldick, A::kTable,
                                    A::art_nid)
                            .arg(db.falseLiteral());
    // The return type is spelled out because the two returns, nullopt and the filled struct, have
    // different types.
    return db.read(sql, {artikel}, [](QSqlQuery& q) -> std::optional<ArtikelAngaben> {
        if (!q.next())
            return std::nullopt;
        const db::Row row(q);
        ArtikelAngaben a;
        a.nummer = row.text(A::art_nnr).trimmed();
        a.laenge = toDecimal(row.value(A::art_nhoch));
        a.breite = toDecimal(row.value(A::art_nbreit));
        a.staerke = toDecimal(row.value(A::art_ndick));
        a.laengeAbfragen = db::fromVariant(row.value(A::art_lhoch)).toBool();
        a.breiteAbfragen = db::fromVariant(row.value(A::art_lbreit)).toBool();
        a.staerkeAbfragen = db::fromVariant(row.value(A::art_ldick)).toBool();
        return a;
    });
}

}  // namespace mivo::stock::postings
