/*
 * Loads stock records into plain structs and supplies the decimal and parameter helpers that go
 * with them. Parcels and movements pass through one read-only cursor per table, while articles,
 * places and orders use cached statements. Cursors and statements alike are reused by later calls,
 * so values are copied out before a function returns. A single record that is not found comes back
 * as an empty optional, whereas a decimal overflow throws.
 */
#include "purchase/StockRecords.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

namespace mivo::purchase {

namespace F = mivo::fields;

namespace {

QString name(const char* n) { return QString::fromLatin1(n); }

// Since the alias depends only on the table, a further load replaces the rows of the previous one.
// The returned reference must therefore be read to the end before the same table is loaded again.
db::Cursor& requeried(db::DataSession& session, const char* table, const QString& where, const QVariantList& params) {
    const QString alias = QStringLiteral("stock_") + name(table);
    db::OpenSpec spec;
    spec.where = where;
    spec.params = params;
    spec.readOnly = true;
    if (db::Cursor* open = session.cursor(alias)) {
        open->requery(spec);
        return *open;
    }
    return session.openTable(name(table), alias, spec);
}

db::Decimal d(const db::Cursor& c, const char* field) { return c.value(name(field)).toDecimal(); }
qint64 i(const db::Cursor& c, const char* field) { return c.value(name(field)).toInt(); }
bool l(const db::Cursor& c, const char* field) { return c.value(name(field)).toBool(); }
QString t(const db::Cursor& c, const char* field) { return c.value(name(field)).toString(); }
QDate dt(const db::Cursor& c, const char* field) { return c.value(name(field)).toDate(); }

// Copies the current row, so the parcel stays valid when the cursor moves on or is requeried.
Parcel parcelOf(const db::Cursor& c) {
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

// Gives nothing for an id of 0 or below, an unknown id or a row marked deleted. With lock set,
// PostgreSQL holds the row until the transaction ends, so a quantity read here can be recalculated
// and written without another transaction changing it in between; on other engines the flag has no
// effect.
std::optional<Article> loadArticle(db::DataSession& session, qint64 id, bool lock) {
    namespace A = F::artikel;
    if (id <= 0)
        return std::nullopt;
    // Only the fields the stock routines read: the article row is wide.
    static const char* const kFields[] = {A::art_ckbez, A::art_llager, A::art_nlagart, A::art_lbreit, A::art_lhoch,
                                          A::art_ldick,  A::art_nbreit, A::art_nhoch,   A::art_ndick,  A::art_ntief,
                                          A::art_ndu,    A::art_ndu2,   A::art_nbbreit, A::art_nbhoch, A::art_nform,
                                          A::art_neinid, A::art_neinid2, A::art_nek,    A::art_nvk,    A::art_lprod,
                                          A::art_nfert,  A::art_nbestand, A::art_nbestellt, A::art_nprod};
    constexpr int n = int(sizeof kFields / sizeof kFields[0]);
    // Built once per process and left open at the end: the literal for false depends on the
    // database of the call and is appended then, followed by the lock clause if needed.
    static const QString sql = [] {
        QStringList cols;
        for (const char* f : kFields)
            cols << db::Database::quote(name(f));
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = ")
            .arg(cols.join(u','), db::Database::quote(name(A::kTable)), db::Database::quote(name(A::art_nid)));
    }();
    db::Database& database = session.database();
    const bool forUpdate = lock && database.engine() == db::Engine::PostgreSQL;
    QSqlQuery& q = database.execCached(sql + database.falseLiteral() + (forUpdate ? QStringLiteral(" FOR UPDATE") : QString()),
                                       {id});
    if (!q.next())
        return std::nullopt;
    // The table's metadata tells fromStorage which type each raw column has, since engines may
    // deliver the same field type differently.
    const db::TableMeta& t = session.tableMeta(name(A::kTable));
    std::vector<db::Value> v;
    v.reserve(n);
    for (int i = 0; i < n; ++i)
        v.push_back(db::fromStorage(*t.field(name(kFields[i])), q.value(i)));
    // All values are in the vector by now, so the shared cached statement can be released before
    // the struct is filled.
    q.finish();
    Article a;
    a.id = id;
    // k walks the values in the order of kFields: the short text and the five fields after it take
    // 0 to 5, the eight decimals of the loop 6 to 13, and nform starts at 14.
    int k = 0;
    a.ckbez = v[k++].toString();
    a.llager = v[k++].toBool();
    a.nlagart = int(v[k++].toInt());
    a.lbreit = v[k++].toBool();
    a.lhoch = v[k++].toBool();
    a.ldick = v[k++].toBool();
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

// The condition is passed on as given, with its values bound through params. No match yields an
// empty vector, and the parcels come in the order the cursor delivers them.
std::vector<Parcel> loadParcels(db::DataSession& session, const QString& where, const QVariantList& params) {
    db::Cursor& c = requeried(session, F::artlager::kTable, where, params);
    std::vector<Parcel> out;
    out.reserve(std::size_t(c.rowCount()));
    for (c.first(); !c.eof(); c.next())
        out.push_back(parcelOf(c));
    return out;
}

std::optional<Parcel> loadParcel(db::DataSession& session, qint64 id) {
    std::vector<Parcel> p = loadParcels(session, db::sqlText(u"{} = ?", F::artlager::ala_nid), {id});
    if (p.empty())
        return std::nullopt;
    return p.front();
}

// The whole result is copied before returning, so a caller may load movements again, or post new
// ones, while looping over the vector.
std::vector<Movement> loadMovements(db::DataSession& session, const QString& where, const QVariantList& params) {
    namespace L = F::lagerbewegungen;
    db::Cursor& c = requeried(session, L::kTable, where, params);
    std::vector<Movement> out;
    for (c.first(); !c.eof(); c.next()) {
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
    }
    return out;
}

bool isLivePlace(db::Database& database, qint64 placeId) {
    namespace P = F::lagerplatz;
    if (placeId <= 0)
        return false;
    // The statement selects the constant 1, so a valid result means exactly that a row not marked
    // deleted exists.
    return cachedScalar(database,
                        db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = ", P::kTable, P::lpl_nid) +
                            database.falseLiteral(),
                        {placeId})
        .isValid();
}

// Returns the first column of the first row, or an invalid QVariant when there is no row. The
// value is taken before finish, which gives up the row and frees the cached statement for its next
// use.
QVariant cachedScalar(db::Database& database, const QString& sql, const QVariantList& params) {
    QSqlQuery& q = database.execCached(sql, params);
    QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

// Binds the number as text so that no digits are lost in a double.
QVariant numericParam(const db::Decimal& number) { return number.toString(); }

db::Decimal toDecimal(const QVariant& stored) { return db::fromVariant(stored).toDecimal(); }

}  // namespace mivo::purchase

namespace mivo::purchase {

// Decimal::add gives no value when the sum does not fit; throwing here stops the calculation
// instead of letting it continue with a wrong quantity.
db::Decimal plus(const db::Decimal& a, const db::Decimal& b) {
    std::optional<db::Decimal> r = db::Decimal::add(a, b);
    if (!r)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
    return *r;
}

// Subtracts by adding the negated value, so it shares the overflow check: 5 minus 8 is computed as
// 5 plus -8, giving -3.
db::Decimal minus(const db::Decimal& a, const db::Decimal& b) { return plus(a, -b); }

}  // namespace mivo::purchase

namespace mivo::purchase {

// Follows the position to its order in one join. If either row is marked deleted, the result is
// empty, just as for an unknown position.
std::optional<OrderOfPosition> orderOfPosition(db::DataSession& session, qint64 positionId) {
    namespace D = F::auftragdetail;
    namespace O = F::auftrag;
    if (positionId <= 0)
        return std::nullopt;
    db::Database& database = session.database();
    // The text keeps %1 as a placeholder for the false literal, filled in on each call; one arg
    // call replaces both occurrences.
    static const QString sql = db::sqlText(
        u"SELECT o.{}, o.{}, o.{}, o.{}, o.{}, o.{} FROM {} d JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
        u"WHERE d.{} = ? AND d.\"row_deleted\" = %1",
        O::auf_nid, O::auf_cfaufnr, O::auf_llager, O::auf_lber, O::auf_lplanok, O::auf_dnk, D::kTable, O::kTable,
        O::auf_nid, D::adt_naufid, D::adt_nid);
    QSqlQuery& q = database.execCached(sql.arg(database.falseLiteral()), {positionId});
    if (!q.next())
        return std::nullopt;
    const db::TableMeta& t = session.tableMeta(name(O::kTable));
    // The index must match the column order of the SELECT, as the field name here only selects the
    // metadata for the conversion.
    auto field = [&](int i, const char* f) { return db::fromStorage(*t.field(name(f)), q.value(i)); };
    OrderOfPosition o;
    o.id = field(0, O::auf_nid).toInt();
    o.cfaufnr = field(1, O::auf_cfaufnr).toString();
    o.llager = field(2, O::auf_llager).toBool();
    o.lber = field(3, O::auf_lber).toBool();
    o.lplanok = field(4, O::auf_lplanok).toBool();
    // Only whether the field holds a value is kept, not the value itself.
    o.dnk = !field(5, O::auf_dnk).isEmpty();
    q.finish();
    return o;
}

// Prepares a value for binding against a column: it is first conformed to the field's definition
// and then converted to the engine's storage form. The field must exist in the table's metadata.
QVariant storedParam(db::DataSession& session, const char* table, const char* field, const db::Value& value) {
    const db::FieldMeta& f = *session.tableMeta(name(table)).field(name(field));
    return db::toStorage(session.database().engine(), f, db::conformToField(f, value));
}

}  // namespace mivo::purchase
