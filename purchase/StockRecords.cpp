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

std::optional<Article> loadArticle(db::DataSession& session, qint64 id) {
    namespace A = F::artikel;
    if (id <= 0)
        return std::nullopt;
    db::Cursor& c = requeried(session, A::kTable, db::sqlText(u"{} = ?", A::art_nid), {id});
    if (!c.first() || c.eof())
        return std::nullopt;
    Article a;
    a.id = id;
    a.ckbez = t(c, A::art_ckbez);
    a.llager = l(c, A::art_llager);
    a.nlagart = int(i(c, A::art_nlagart));
    a.lbreit = l(c, A::art_lbreit);
    a.lhoch = l(c, A::art_lhoch);
    a.ldick = l(c, A::art_ldick);
    a.nbreit = d(c, A::art_nbreit);
    a.nhoch = d(c, A::art_nhoch);
    a.ndick = d(c, A::art_ndick);
    a.ntief = d(c, A::art_ntief);
    a.ndu = d(c, A::art_ndu);
    a.ndu2 = d(c, A::art_ndu2);
    a.nbbreit = d(c, A::art_nbbreit);
    a.nbhoch = d(c, A::art_nbhoch);
    a.nform = int(i(c, A::art_nform));
    a.neinid = int(i(c, A::art_neinid));
    a.neinid2 = int(i(c, A::art_neinid2));
    a.nek = d(c, A::art_nek);
    a.nvk = d(c, A::art_nvk);
    a.lprod = l(c, A::art_lprod);
    a.nfert = int(i(c, A::art_nfert));
    a.nbestand = d(c, A::art_nbestand);
    a.nbestellt = d(c, A::art_nbestellt);
    a.nprod = d(c, A::art_nprod);
    return a;
}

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
    return database
        .scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = ", P::kTable, P::lpl_nid) +
                    database.falseLiteral(),
                {placeId})
        .isValid();
}

QVariant numericParam(const db::Decimal& number) { return number.toString(); }

db::Decimal toDecimal(const QVariant& stored) { return db::fromVariant(stored).toDecimal(); }

}  // namespace mivo::purchase

namespace mivo::purchase {

db::Decimal plus(const db::Decimal& a, const db::Decimal& b) {
    std::optional<db::Decimal> r = db::Decimal::add(a, b);
    if (!r)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
    return *r;
}

db::Decimal minus(const db::Decimal& a, const db::Decimal& b) { return plus(a, -b); }

}  // namespace mivo::purchase

namespace mivo::purchase {

std::optional<OrderOfPosition> orderOfPosition(db::DataSession& session, qint64 positionId) {
    namespace D = F::auftragdetail;
    namespace O = F::auftrag;
    if (positionId <= 0)
        return std::nullopt;
    db::Database& database = session.database();
    static const QString sql = db::sqlText(
        u"SELECT o.{}, o.{}, o.{}, o.{}, o.{}, o.{} FROM {} d JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
        u"WHERE d.{} = ? AND d.\"row_deleted\" = %1",
        O::auf_nid, O::auf_cfaufnr, O::auf_llager, O::auf_lber, O::auf_lplanok, O::auf_dnk, D::kTable, O::kTable,
        O::auf_nid, D::adt_naufid, D::adt_nid);
    QSqlQuery q = database.exec(sql.arg(database.falseLiteral()), {positionId});
    if (!q.next())
        return std::nullopt;
    const db::TableMeta& t = session.tableMeta(name(O::kTable));
    auto field = [&](int i, const char* f) { return db::fromStorage(*t.field(name(f)), q.value(i)); };
    OrderOfPosition o;
    o.id = field(0, O::auf_nid).toInt();
    o.cfaufnr = field(1, O::auf_cfaufnr).toString();
    o.llager = field(2, O::auf_llager).toBool();
    o.lber = field(3, O::auf_lber).toBool();
    o.lplanok = field(4, O::auf_lplanok).toBool();
    o.dnk = !field(5, O::auf_dnk).isEmpty();
    return o;
}

QVariant storedParam(db::DataSession& session, const char* table, const char* field, const db::Value& value) {
    const db::FieldMeta& f = *session.tableMeta(name(table)).field(name(field));
    return db::toStorage(session.database().engine(), f, db::conformToField(f, value));
}

}  // namespace mivo::purchase
