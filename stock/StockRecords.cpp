/*
 * Turns database rows of articles, parcels, movements and sales documents into plain structs, and
 * builds the SQL pieces other statements embed to read the same data. Parcels and movements go
 * through forLiveRows, which selects every field of the table and finds values by name. Articles
 * and document headers use fixed column lists read by position, so a list and its reader have to
 * change together. The row locks taken here last only as long as the caller's transaction, so a
 * caller that relies on them must have one open.
 */
#include "stock/StockRecords.h"

#include "platform/db/ColumnReader.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlError>
#include <QSqlQuery>

namespace mivo::stock {

namespace F = mivo::fields;

namespace {

QString name(const char* n) { return QString::fromLatin1(n); }

// One row of a live-row read.
struct Row {
    // Both members refer to data of the running read, and the values are overwritten by the next
    // row. A callback has to copy what it wants to keep.
    const db::TableMeta& table;
    const std::vector<db::Value>& values;
    // The index is used without a check, so the field must belong to the table being read.
    const db::Value& operator[](const char* field) const { return values[std::size_t(table.fieldIndex(name(field)))]; }
};

db::Decimal d(const Row& c, const char* field) { return c[field].toDecimal(); }
qint64 i(const Row& c, const char* field) { return c[field].toInt(); }
bool l(const Row& c, const char* field) { return c[field].toBool(); }
QString t(const Row& c, const char* field) { return c[field].toString(); }
QDate dt(const Row& c, const char* field) { return c[field].toDate(); }

// The live rows of a table by program condition, in key order, every value typed as its field
// holds it: the read of a table cursor, through a kept statement and without rows to buffer.
template <typename Each>
void forLiveRows(db::DataSession& session, const char* table, const QString& where, const QVariantList& params, Each each) {
    db::Database& database = session.database();
    const db::TableMeta& t = session.tableMeta(name(table));
    QStringList cols;
    cols.reserve(qsizetype(t.fields.size()));
    // The select list follows the order of t.fields because the ColumnReader below is built from
    // the same list and matches columns to fields by it.
    for (const db::FieldMeta& f : t.fields)
        cols << db::readColumn(database.engine(), f);
    // The parentheses keep an OR inside the condition from bypassing the test for live rows:
    // without them "x = ? OR y = ?" would also return deleted rows matching x. All markers are
    // replaced in one pass, so a percent marker within the condition is left alone.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND \"row_deleted\" = %4 ORDER BY %5")
                            .arg(cols.join(QStringLiteral(", ")), db::Database::quote(t.name), where, database.falseLiteral(),
                                 db::Database::quote(t.keyField));
    database.read(sql, params, [&](QSqlQuery& q) {
        db::ColumnReader reader(t.fields);
        std::vector<db::Value> values;
        // One vector serves all rows; without clearing it, the values of the next row would land
        // behind those of the first and every lookup would keep answering with the first row.
        while (q.next()) {
            values.clear();
            reader.read(q, values);
            each(Row{t, values});
        }
        // next() also ends on an error of the engine; half a result is no result.
        const QSqlError err = q.lastError();
        if (err.isValid()) {
            // The engine's own message is preferred, with Qt's text as the fallback when the
            // driver gives none. The same text goes into the classification and into the
            // exception.
            const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
            throw db::DbError(db::classifyError(database.engine(), err.nativeErrorCode(), text), text, err.nativeErrorCode(),
                              q.lastQuery());
        }
    });
}

// Fields are fetched by name, so the order of these lines is free, unlike in articleOf.
Parcel parcelOf(const Row& c) {
    namespace A = F::artlager;
    Parcel p;
    p.id = i(c, A::ala_nid);
    p.place = i(c, A::ala_nlagid);
    p.article = i(c, A::ala_nartid);
    p.bestand = d(c, A::ala_nbestand);
    p.resmenge = d(c, A::ala_nresmenge);
    p.b = d(c, A::ala_nb);
    p.h = d(c, A::ala_nh);
    p.dick = d(c, A::ala_ndick);
    p.cser = t(c, A::ala_cser);
    p.ddatum = dt(c, A::ala_ddatum);
    p.ngew = d(c, A::ala_ngew);
    p.lrest = l(c, A::ala_lrest);
    p.ctext = t(c, A::ala_ctext);
    p.nek = d(c, A::ala_nek);
    p.nvk = d(c, A::ala_nvk);
    return p;
}

}  // namespace

namespace {

namespace R = F::artikel;

// Only the fields the stock routines read: the article row is wide.
const char* const kArticleFields[] = {R::art_ckbez,   R::art_llager,  R::art_nlagart, R::art_lbreit,   R::art_lhoch,
                                      R::art_ldick,   R::art_nbreit,  R::art_nhoch,   R::art_ndick,    R::art_ntief,
                                      R::art_ndu,     R::art_ndu2,    R::art_nbbreit, R::art_nbhoch,   R::art_nform,
                                      R::art_neinid,  R::art_neinid2, R::art_nek,     R::art_nvk,      R::art_lprod,
                                      R::art_nfert,   R::art_nbestand, R::art_nbestellt, R::art_nprod};
// The order of kArticleFields is binding: articleOf takes the values off in exactly this sequence.
// A new field has to be inserted at the same place in both, or all later members receive their
// neighbour's value.
constexpr int kArticleFieldCount = int(sizeof kArticleFields / sizeof kArticleFields[0]);

// The article's fields with the alias `a.`, after its key.
const QString& articleColumns() {
    // Assembled once and then shared, as the text does not depend on the engine or the article.
    static const QString cols = [] {
        QStringList c{QStringLiteral("a.") + db::Database::quote(name(R::art_nid))};
        for (const char* f : kArticleFields)
            c << QStringLiteral("a.") + db::Database::quote(name(f));
        return c.join(u',');
    }();
    return cols;
}

// The article of the current row of a read of articleColumns().
Article articleOf(db::DataSession& session, const QSqlQuery& q) {
    const db::TableMeta& t = session.tableMeta(name(R::kTable));
    std::vector<db::Value> v;
    v.reserve(kArticleFieldCount);
    // Column 0 is the key, so field i sits in column i + 1: art_ckbez comes from column 1 and
    // art_nprod, the last of the 24, from column 24. Each raw value is converted by its field's
    // metadata before it is used.
    for (int i = 0; i < kArticleFieldCount; ++i)
        v.push_back(db::fromStorage(*t.field(name(kArticleFields[i])), q.value(i + 1)));
    Article a;
    a.id = q.value(0).toLongLong();
    int k = 0;
    a.ckbez = v[k++].toString();
    a.llager = v[k++].toBool();
    a.nlagart = int(v[k++].toInt());
    a.lbreit = v[k++].toBool();
    a.lhoch = v[k++].toBool();
    a.ldick = v[k++].toBool();
    // These eight take v[6] to v[13], in the order of the field list; art_nform follows at v[14].
    for (db::Decimal* d : {&a.nbreit, &a.nhoch, &a.ndick, &a.ntief, &a.ndu, &a.ndu2, &a.nbbreit, &a.nbhoch})
        *d = v[k++].toDecimal();
    a.nform = int(v[k++].toInt());
    a.neinid = int(v[k++].toInt());
    a.neinid2 = int(v[k++].toInt());
    a.nek = v[k++].toDecimal();
    a.nvk = v[k++].toDecimal();
    a.lprod = v[k++].toBool();
    a.nfert = int(v[k++].toInt());
    a.nbestand = v[k++].toDecimal();
    a.nbestellt = v[k++].toDecimal();
    a.nprod = v[k++].toDecimal();
    return a;
}

}  // namespace

std::optional<Article> loadArticle(db::DataSession& session, qint64 id, bool lock) {
    // Zero and negative ids stand for no article and are answered without a query.
    if (id <= 0)
        return std::nullopt;
    // The text ends at the comparison because the literal for false depends on the engine. It is
    // appended at each call, followed by the lock clause where one is wanted.
    static const QString sql = QStringLiteral("SELECT %1 FROM %2 a WHERE a.%3 = ? AND a.\"row_deleted\" = ")
                                   .arg(articleColumns(), db::Database::quote(name(R::kTable)),
                                        db::Database::quote(name(R::art_nid)));
    db::Database& database = session.database();
    // The clause is added for PostgreSQL alone; on the other engine the read is the same with or
    // without `lock`.
    const bool forUpdate = lock && database.engine() == db::Engine::PostgreSQL;
    return database.read(sql + database.falseLiteral() + (forUpdate ? QStringLiteral(" FOR UPDATE") : QString()), {id},
                         [&](QSqlQuery& q) { return q.next() ? std::optional<Article>(articleOf(session, q)) : std::nullopt; });
}

QString salesPositionStockArticle(const QString& alias) {
    namespace D = F::auftragdetail;
    // With adt_nartid2 = 7 and adt_nartid = 12 the result is 7; with adt_nartid2 = 0 it is 12. A
    // NULL in adt_nartid2 makes the comparison unknown and so also leads to adt_nartid.
    return db::sqlText(u"CASE WHEN %1.{} <> 0 THEN %1.{} ELSE %1.{} END", D::adt_nartid2, D::adt_nartid2, D::adt_nartid).arg(alias);
}

std::map<qint64, Article> lockDocumentArticles(db::DataSession& session, qint64 documentId) {
    namespace D = F::auftragdetail;
    db::Database& database = session.database();
    // Key order: two documents locking shared articles never wait on each other crosswise.
    static const QString sql =
        QStringLiteral("SELECT %1 FROM %2 a WHERE a.%3 IN (SELECT %4 FROM %5 d WHERE d.%6 = ? AND d.\"row_deleted\" = %9) "
                       "AND a.\"row_deleted\" = %9 AND a.%7 <> %9 ORDER BY a.%3")
            .arg(articleColumns(), db::Database::quote(name(R::kTable)), db::Database::quote(name(R::art_nid)),
                 salesPositionStockArticle(QStringLiteral("d")), db::Database::quote(name(D::kTable)),
                 db::Database::quote(name(D::adt_naufid)), db::Database::quote(name(R::art_llager)));
    const bool forUpdate = database.engine() == db::Engine::PostgreSQL;
    // The seven arguments above leave %9 open; the engine's literal for false is put in here, in
    // all three places. The lock covers the article rows of the outer query, not the positions in
    // the subquery.
    return database.read(sql.arg(database.falseLiteral()) + (forUpdate ? QStringLiteral(" FOR UPDATE") : QString()),
                         {documentId}, [&](QSqlQuery& q) {
                             std::map<qint64, Article> out;
                             // The IN condition yields an article once even when several positions
                             // share it, so emplace meets no duplicate key.
                             while (q.next()) {
                                 Article a = articleOf(session, q);
                                 out.emplace(a.id, std::move(a));
                             }
                             return out;
                         });
}

std::vector<Parcel> loadParcels(db::DataSession& session, const QString& where, const QVariantList& params) {
    std::vector<Parcel> out;
    // The callback copies each row into a Parcel of its own, so the result stays valid after the
    // read has ended.
    forLiveRows(session, F::artlager::kTable, where, params, [&](const Row& r) { out.push_back(parcelOf(r)); });
    return out;
}

std::optional<Parcel> loadParcel(db::DataSession& session, qint64 id) {
    std::vector<Parcel> p = loadParcels(session, db::sqlText(u"{} = ?", F::artlager::ala_nid), {id});
    // A missing parcel and a deleted one look the same here, as only live rows are read.
    if (p.empty())
        return std::nullopt;
    return p.front();
}

std::vector<Movement> loadMovements(db::DataSession& session, const QString& where, const QVariantList& params) {
    namespace L = F::lagerbewegungen;
    std::vector<Movement> out;
    // The whole result is collected before anything is returned; an engine error midway throws out
    // of forLiveRows, so the caller never gets a partial journal.
    forLiveRows(session, L::kTable, where, params, [&](const Row& c) {
        Movement m;
        m.id = i(c, L::lag_nid);
        m.nbtdid = i(c, L::lag_nbtdid);
        m.nartid = i(c, L::lag_nartid);
        m.nplatz = i(c, L::lag_nplatz);
        m.nalaid = i(c, L::lag_nalaid);
        m.nadtid = i(c, L::lag_nadtid);
        m.narbid = i(c, L::lag_narbid);
        m.nteiid = i(c, L::lag_nteiid);
        m.nmenge = d(c, L::lag_nmenge);
        m.resmenge = d(c, L::lag_nresmenge);
        m.dldate = dt(c, L::lag_dldate);
        m.dresdatum = dt(c, L::lag_dresdatum);
        m.nlnr = t(c, L::lag_nlnr);
        m.cser = t(c, L::lag_cser);
        m.cerror = t(c, L::lag_cerror);
        m.nbreit = d(c, L::lag_nbreit);
        m.nhoch = d(c, L::lag_nhoch);
        m.ndick = d(c, L::lag_ndick);
        m.lres = l(c, L::lag_lres);
        out.push_back(std::move(m));
    });
    return out;
}

bool isLivePlace(db::Database& database, qint64 placeId) {
    namespace P = F::lagerplatz;
    if (placeId <= 0)
        return false;
    // The query selects the constant 1, so a valid value means that a live row was found and an
    // invalid one that there was none.
    return cachedScalar(database,
                        db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = ", P::kTable, P::lpl_nid) +
                            database.falseLiteral(),
                        {placeId})
        .isValid();
}

// Builds four scalar subqueries over the same join, so they can stand in the select list of
// another statement without multiplying its rows. For two parcels of 3 at place 8 and an empty one
// at place 5 they give 2, 5, 1 and 8. The article expression occurs in each of them, so a
// placeholder used for it has to be bound four times.
QString articlePlacesColumns(const QString& articleExpr, const QString& falseLiteral) {
    namespace A = F::artlager;
    namespace P = F::lagerplatz;
    const QString from = db::sqlText(u"FROM {} pa JOIN {} pp ON pp.{} = pa.{} AND pp.\"row_deleted\" = %2 "
                                     u"WHERE pa.{} = %1 AND pa.\"row_deleted\" = %2",
                                     A::kTable, P::kTable, P::lpl_nid, A::ala_nlagid, A::ala_nartid)
                             .arg(articleExpr, falseLiteral);
    const QString stocked = db::sqlText(u" AND pa.{} > 0", A::ala_nbestand);
    const QString place = db::sqlText(u"pa.{}", A::ala_nlagid);
    // The markers are replaced in one pass, which leaves markers inside the inserted texts
    // untouched. articlePlaces relies on this: it passes %1 as the literal for false and fills it
    // in at run time.
    return QStringLiteral("(SELECT COUNT(DISTINCT %1) %2), (SELECT MIN(%1) %2), (SELECT COUNT(DISTINCT %1) %2%3), "
                          "(SELECT MIN(%1) %2%3)")
        .arg(place, from, stocked);
}

// MIN over no rows is NULL, which toLongLong turns into 0, so an article without places gives
// zeros throughout. The order must match articlePlacesColumns.
ArticlePlaces articlePlacesOf(const QSqlQuery& q, int at) {
    ArticlePlaces p;
    p.count = q.value(at).toInt();
    p.first = q.value(at + 1).toLongLong();
    p.stocked = q.value(at + 2).toInt();
    p.firstStocked = q.value(at + 3).toLongLong();
    return p;
}

ArticlePlaces articlePlaces(db::Database& database, qint64 articleId) {
    static const QString sql = QStringLiteral("SELECT ") + articlePlacesColumns(QStringLiteral("?"), QStringLiteral("%1"));
    // The article is bound once per column group's condition.
    return database.read(sql.arg(database.falseLiteral()), {articleId, articleId, articleId, articleId},
                         [](QSqlQuery& q) { return q.next() ? articlePlacesOf(q, 0) : ArticlePlaces{}; });
}

QVariant cachedScalar(db::Database& database, const QString& sql, const QVariantList& params) {
    QSqlQuery& q = database.execCached(sql, params);
    // The value is taken out before finish(), which ends the result. The statement itself is
    // shared and kept for the next call, so it must not be left open on a row.
    QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

QVariant numericParam(const db::Decimal& number) { return number.toString(); }

db::Decimal toDecimal(const QVariant& stored) { return db::fromVariant(stored).toDecimal(); }

}  // namespace mivo::stock

namespace mivo::stock {

db::Decimal plus(const db::Decimal& a, const db::Decimal& b) {
    // An empty result signals the overflow. It is raised as a DbError, so callers meet it in the
    // same way as a failed database operation.
    std::optional<db::Decimal> r = db::Decimal::add(a, b);
    if (!r)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
    return *r;
}

// Going through plus gives differences the same overflow check.
db::Decimal minus(const db::Decimal& a, const db::Decimal& b) { return plus(a, -b); }

}  // namespace mivo::stock

namespace mivo::stock {

namespace {

namespace O = F::auftrag;

// The document's fields with the alias `o.`.
const QString& orderColumns() {
    // The order and number of these six columns are relied on twice: orderOf reads them by offset,
    // and documentHeaderOf expects its extra column right behind them.
    static const QString cols = db::sqlText(u"o.{}, o.{}, o.{}, o.{}, o.{}, o.{}", O::auf_nid, O::auf_cfaufnr, O::auf_llager,
                                            O::auf_lber, O::auf_lplanok, O::auf_dnk);
    return cols;
}

OrderOfPosition orderOf(db::DataSession& session, const QSqlQuery& q, int at = 0) {
    const db::TableMeta& t = session.tableMeta(name(O::kTable));
    // Offsets count from `at`, so the same reader serves a statement of its own, starting at 0,
    // and columns placed behind those of another table.
    auto field = [&](int i, const char* f) { return db::fromStorage(*t.field(name(f)), q.value(at + i)); };
    OrderOfPosition o;
    o.id = field(0, O::auf_nid).toInt();
    o.cfaufnr = field(1, O::auf_cfaufnr).toString();
    o.llager = field(2, O::auf_llager).toBool();
    o.lber = field(3, O::auf_lber).toBool();
    o.lplanok = field(4, O::auf_lplanok).toBool();
    // Only whether the field is filled matters to the callers, so its value is reduced to a flag.
    o.dnk = !field(5, O::auf_dnk).isEmpty();
    return o;
}

}  // namespace

std::optional<OrderOfPosition> orderOfPosition(db::DataSession& session, qint64 positionId) {
    namespace D = F::auftragdetail;
    if (positionId <= 0)
        return std::nullopt;
    db::Database& database = session.database();
    // Position and document must both be live; if either is deleted, the join gives no row and the
    // answer is empty.
    static const QString sql = QStringLiteral("SELECT ") + orderColumns() +
                               db::sqlText(u" FROM {} d JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
                                           u"WHERE d.{} = ? AND d.\"row_deleted\" = %1",
                                           D::kTable, O::kTable, O::auf_nid, D::adt_naufid, D::adt_nid);
    return database.read(sql.arg(database.falseLiteral()), {positionId}, [&](QSqlQuery& q) {
        return q.next() ? std::optional<OrderOfPosition>(orderOf(session, q)) : std::nullopt;
    });
}

QString documentHeaderColumns(const QString& falseLiteral) {
    // The seventh column tells a live document from a deleted one. For a row missing from an outer
    // join the comparison is unknown, so it gives 0 there.
    return orderColumns() + QStringLiteral(", CASE WHEN o.\"row_deleted\" = %1 THEN 1 ELSE 0 END").arg(falseLiteral);
}

DocumentHeader documentHeaderOf(db::DataSession& session, const QSqlQuery& q, int at) {
    DocumentHeader h;
    // A NULL key means that the join found no document; the header stays empty.
    if (q.value(at).isNull())
        return h;
    OrderOfPosition o = orderOf(session, q, at);
    h.cfaufnr = o.cfaufnr;
    // The flag follows the six order columns: with at = 4 the key is in column 4 and the flag in
    // column 10. A deleted document keeps the number copied above but gets no order. The number is
    // copied first because this step moves the struct away.
    if (q.value(at + 6).toInt() == 1)
        h.order = std::move(o);
    return h;
}

QVariant storedParam(db::DataSession& session, const char* table, const char* field, const db::Value& value) {
    // The metadata pointer is dereferenced without a check, so the table must have the field.
    const db::FieldMeta& f = *session.tableMeta(name(table)).field(name(field));
    // The value is first fitted to the field's definition and then converted to the engine's form,
    // so a bound parameter compares equal to a value stored through the same two steps.
    return db::toStorage(session.database().engine(), f, db::conformToField(f, value));
}

}  // namespace mivo::stock
