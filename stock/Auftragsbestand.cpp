#include "stock/Auftragsbestand.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/PurchaseRequirement.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <map>

namespace mivo::stock {

namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace O = F::auftrag;
namespace R = F::artikel;

namespace {

using db::Decimal;
using db::Value;

// A position of the article with what the counting asks of it and its document.
struct Position {
    CountedPosition row;
    bool lstorno = false, lloesch = false, lplanok = false, keinVorschlag = false;
    qint64 masterArticle = 0;
    int docKind = 0;
    bool docDone = false, docCancelled = false, docRevision = false, docFrame = false;
    bool parentIsFrame = false;  // the parent is a call-off frame with an open single call-off
    bool sub() const { return row.npos.contains(u'.'); }
    bool docOpen(bool framesToo) const {
        return docKind == 11 && !docDone && !docCancelled && !docRevision && (framesToo || !docFrame);
    }
    bool open(bool framesToo) const {
        return row.nmenge != row.ngeliefert && !lstorno && !lloesch && !keinVorschlag && docOpen(framesToo);
    }
};

class Reader {
public:
    Reader(db::DataSession& s, QSqlQuery& q) : s_(s), q_(q) {}
    // A column names the same field on every row: its layout is looked up once.
    Value at(int column, const char* table, const char* field) {
        if (std::size_t(column) >= fields_.size())
            fields_.resize(std::size_t(column) + 1, nullptr);
        const db::FieldMeta*& meta = fields_[std::size_t(column)];
        if (!meta)
            meta = s_.tableMeta(QString::fromLatin1(table)).field(QString::fromLatin1(field));
        return db::fromStorage(*meta, q_.value(column));
    }

private:
    db::DataSession& s_;
    QSqlQuery& q_;
    std::vector<const db::FieldMeta*> fields_;
};

std::vector<Position> positionsOf(db::DataSession& s, qint64 article) {
    namespace Z = F::adtzusatz;
    db::Database& database = s.database();
    static const QString sql = db::sqlText(
        u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
        u"o.{}, o.{}, o.{}, o.{}, o.{}, o.{}, o.{}, "
        u"CASE WHEN EXISTS (SELECT 1 FROM {} z WHERE z.{} = d.{} AND z.{} = %2 AND z.\"row_deleted\" = %1) "
        u"THEN 1 ELSE 0 END, "
        u"CASE WHEN EXISTS (SELECT 1 FROM {} p WHERE p.{} = o.{} AND p.{} = %2 AND p.\"row_deleted\" = %1 AND "
        u"EXISTS (SELECT 1 FROM {} c WHERE c.{} = p.{} AND c.{} = %1 AND c.{} = 11 AND c.{} = %1 AND c.{} = %1 "
        u"AND c.{} = %1 AND c.\"row_deleted\" = %1)) THEN 1 ELSE 0 END "
        u"FROM {} d JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
        u"WHERE (d.{} = ? OR d.{} = ?) AND d.\"row_deleted\" = %1 ORDER BY d.{}",
        D::adt_nid, D::adt_nmenge, D::adt_ngefertigt, D::adt_ngeliefert, D::adt_nprodmenge, D::adt_lprodstu,
        D::adt_npos, D::adt_lstorno, D::adt_lloesch, D::adt_lplanok, D::adt_nartid2,                       //
        O::auf_nid, O::auf_lprod, O::auf_nstatus, O::auf_lber, O::auf_lstorno, O::auf_lrev, O::auf_labruf,  //
        Z::kTable, Z::adz_nadtid, D::adt_nid, Z::adz_lkeinvorschlag,                                        //
        O::kTable, O::auf_nid, O::auf_ndach, O::auf_labruf,                                                 //
        O::kTable, O::auf_ndach, O::auf_nid, O::auf_labruf, O::auf_nstatus, O::auf_lber, O::auf_lstorno,
        O::auf_lrev,                                                                                         //
        D::kTable, O::kTable, O::auf_nid, D::adt_naufid,                                                    //
        D::adt_nartid2, D::adt_nartid, D::adt_nid);
    QSqlQuery& q = database.execCached(sql.arg(database.falseLiteral(), database.trueLiteral()), {article, article});
    Reader r(s, q);
    std::vector<Position> out;
    while (q.next()) {
        Position p;
        p.row.adtId = r.at(0, D::kTable, D::adt_nid).toInt();
        p.row.nmenge = r.at(1, D::kTable, D::adt_nmenge).toDecimal();
        p.row.ngefertigt = r.at(2, D::kTable, D::adt_ngefertigt).toDecimal();
        p.row.ngeliefert = r.at(3, D::kTable, D::adt_ngeliefert).toDecimal();
        p.row.nprodmenge = r.at(4, D::kTable, D::adt_nprodmenge).toDecimal();
        p.row.lprodstu = r.at(5, D::kTable, D::adt_lprodstu).toBool();
        p.row.npos = r.at(6, D::kTable, D::adt_npos).toString();
        p.lstorno = r.at(7, D::kTable, D::adt_lstorno).toBool();
        p.lloesch = r.at(8, D::kTable, D::adt_lloesch).toBool();
        p.lplanok = r.at(9, D::kTable, D::adt_lplanok).toBool();
        p.masterArticle = r.at(10, D::kTable, D::adt_nartid2).toInt();
        p.row.aufId = r.at(11, O::kTable, O::auf_nid).toInt();
        p.row.lprod = r.at(12, O::kTable, O::auf_lprod).toBool();
        p.docKind = int(r.at(13, O::kTable, O::auf_nstatus).toInt());
        p.docDone = r.at(14, O::kTable, O::auf_lber).toBool();
        p.docCancelled = r.at(15, O::kTable, O::auf_lstorno).toBool();
        p.docRevision = r.at(16, O::kTable, O::auf_lrev).toBool();
        p.docFrame = r.at(17, O::kTable, O::auf_labruf).toBool();
        p.keinVorschlag = q.value(18).toInt() != 0;
        p.parentIsFrame = q.value(19).toInt() != 0;
        out.push_back(std::move(p));
    }
    return out;
}

// Open stock requests: uncancelled positions of purchase documents of kind 4 not done.
Decimal requested(db::Database& database, qint64 article) {
    namespace B = F::bestelldetails;
    namespace S = F::bestell;
    static const QString sql = db::sqlText(
        u"SELECT b.{} FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
        u"WHERE b.{} = ? AND b.\"row_deleted\" = %1 AND b.{} = %1 AND s.{} = 4 AND s.{} = %1",
        B::bdt_nmenge, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nartid, B::bdt_lstorno, S::bes_nstatus,
        S::bes_lerledigt);
    Decimal sum;
    QSqlQuery& q = database.execCached(sql.arg(database.falseLiteral()), {article});
    while (q.next())
        sum = plus(sum, toDecimal(q.value(0)));
    return sum;
}

// Bill-of-material demand: per kind of order (false: sales, true: production), each sum
// rounded to 2 decimals.
std::map<bool, Decimal> bomDemand(db::DataSession& s, qint64 article, bool firstLevelOnly) {
    namespace S = F::stueckliste;
    db::Database& database = s.database();
    static const QString sql = db::sqlText(
        u"SELECT d.{}, d.{}, u.{}, u.{}, COALESCE(par.{}, u.{}), o.{}, u.{} "
        u"FROM {} u JOIN {} a ON a.{} = u.{} AND a.\"row_deleted\" = %1 AND a.{} <> 0 "
        u"JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1 "
        u"JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
        u"LEFT JOIN {} par ON par.{} = u.{} AND u.{} > 0 AND par.\"row_deleted\" = %1 "
        u"WHERE u.{} = ? AND u.\"row_deleted\" = %1 AND o.{} = 11 AND o.{} = %1 AND o.{} = %1 AND o.{} = %1 "
        u"AND o.{} = %1 AND d.{} <> ? AND d.{} <> d.{} AND d.{} = %1 AND d.{} = %1",
        D::adt_nmenge, D::adt_ngeliefert, S::stu_nmenge, S::stu_nmenge2, S::stu_nmenge, S::stu_nmenge2, O::auf_lprod,
        S::stu_nstuid2,                                                                      //
        S::kTable, R::kTable, R::art_nid, S::stu_nartid, R::art_nadtid,                      //
        D::kTable, D::adt_nid, R::art_nadtid,                                                //
        O::kTable, O::auf_nid, D::adt_naufid,                                                //
        S::kTable, S::stu_nid, S::stu_nstuid2, S::stu_nstuid2,                               //
        S::stu_nuartid, O::auf_nstatus, O::auf_lber, O::auf_lstorno, O::auf_labruf, O::auf_lrev, D::adt_nartid2,
        D::adt_nmenge, D::adt_ngeliefert, D::adt_lloesch, D::adt_lstorno);
    QSqlQuery& q = database.execCached(sql.arg(database.falseLiteral()), {article, article});
    Reader r(s, q);
    std::map<bool, Decimal> sums{{false, Decimal()}, {true, Decimal()}};
    while (q.next()) {
        if (firstLevelOnly && q.value(6).toLongLong() > 0)
            continue;
        const Decimal open = minus(r.at(0, D::kTable, D::adt_nmenge).toDecimal(), r.at(1, D::kTable, D::adt_ngeliefert).toDecimal());
        // A line with a parent line takes the parent's quantity as its multiplier.
        const Decimal multiplier = q.value(6).toLongLong() > 0 ? r.at(4, S::kTable, S::stu_nmenge).toDecimal()
                                                               : r.at(3, S::kTable, S::stu_nmenge2).toDecimal();
        const Decimal line = *Decimal::mul(*Decimal::mul(open, r.at(2, S::kTable, S::stu_nmenge).toDecimal()), multiplier);
        const bool production = r.at(5, O::kTable, O::auf_lprod).toBool();
        sums[production] = plus(sums[production], line);
    }
    for (auto& [kind, sum] : sums)
        sum = sum.rescaled(2).value_or(sum);
    return sums;
}

}  // namespace

std::vector<CountedPosition> auftragsbestand(db::Database& database, int userId, const OpenOrderSettings& settings,
                                             qint64 nartid, bool lsubitem, bool linfo) {
    if (nartid <= 0)
        return {};
    db::DataSession s(database);
    frame::attachStandardHooks(s, userId);
    return auftragsbestand(s, settings, nartid, lsubitem, linfo);
}

std::vector<CountedPosition> auftragsbestand(db::DataSession& s, const OpenOrderSettings& settings, qint64 nartid,
                                             bool lsubitem, bool linfo) {
    (void)lsubitem;
    if (nartid <= 0)
        return {};
    db::Database& database = s.database();
    db::Transaction tx(database);
    static const QString articleSql =
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::art_nfert,
                    R::art_lbreit, R::art_lhoch, R::art_naufbest, R::art_nprod, R::art_nreserviert, R::kTable, R::art_nid);
    QSqlQuery& aq = database.execCached(articleSql.arg(database.falseLiteral()), {nartid});
    if (!aq.next())
        return {};
    Reader ar(s, aq);
    const int nfert = int(ar.at(0, R::kTable, R::art_nfert).toInt());
    const bool asksSize = ar.at(1, R::kTable, R::art_lbreit).toBool() || ar.at(2, R::kTable, R::art_lhoch).toBool();
    const Decimal storedOrders = ar.at(3, R::kTable, R::art_naufbest).toDecimal();
    const Decimal storedProd = ar.at(4, R::kTable, R::art_nprod).toDecimal();
    const Decimal storedRequested = ar.at(5, R::kTable, R::art_nreserviert).toDecimal();
    aq.finish();

    auto write = [&](FieldValues values) {
        if (linfo)
            return;
        updateRow(s, R::kTable, R::art_nid, nartid, values);
        tx.commit();
    };
    if (nfert == 3 || nfert == 4)
        return {};
    if (asksSize) {
        if (!storedOrders.isZero())
            write({{R::art_naufbest, Value::numeric(Decimal(), 3)}});
        return {};
    }
    if (settings.lagernichtauftrag) {
        FieldValues v;
        if (!storedOrders.isZero())
            v.push_back({R::art_naufbest, Value::numeric(Decimal(), 3)});
        const Decimal req = requested(database, nartid);
        if (req != storedRequested)
            v.push_back({R::art_nreserviert, Value::numeric(req, 3)});
        write(v);
        return {};
    }

    // Counting.
    const std::vector<Position> all = positionsOf(s, nartid);
    std::vector<const Position*> counted;
    for (const Position& p : all) {
        bool take = false;
        if (settings.abrufauftraegeStattAbrufe)
            take = p.open(true) && !(p.parentIsFrame && !p.row.lprod);
        else if (settings.aenderungenProduktion)
            take = p.open(false) || (p.row.lprod && p.row.nmenge.isZero() && !p.row.nprodmenge.isZero() && !p.lplanok &&
                                     !p.lstorno && !p.lloesch && p.docOpen(false));
        else
            take = p.open(false);
        if (take && settings.lager1stufig && !settings.aenderungenProduktion && p.sub())
            take = false;
        if (take)
            counted.push_back(&p);
    }
    if (linfo) {
        std::vector<CountedPosition> rows;
        for (const Position* p : counted) {
            CountedPosition c = p->row;
            if (!settings.aenderungenProduktion) {
                c.lprodstu = false;
                c.npos.clear();
                c.ngeliefert = Decimal();
                c.nprodmenge = Decimal();
            }
            rows.push_back(std::move(c));
        }
        return rows;
    }

    // Sums.
    Decimal orders, prod, prodNeed;
    for (const Position* p : counted) {
        const CountedPosition& c = p->row;
        if (!c.lprod) {
            orders = plus(orders, minus(c.nmenge, c.ngeliefert));
        } else if (settings.aenderungenProduktion) {
            if (!c.lprodstu)
                prod = plus(prod, minus(c.nmenge, c.ngefertigt));
            if (c.lprodstu || p->sub())
                prodNeed = plus(prodNeed, minus(c.nprodmenge.isZero() ? c.ngefertigt : c.nprodmenge, c.ngefertigt));
        } else {
            prod = plus(prod, minus(c.nmenge, c.ngefertigt));
        }
    }
    if (settings.aenderungenProduktion) {
        bestellbedarfberechnen(database, nartid);
    } else if (settings.lager1stufig) {
        for (const Position& p : all)
            if (p.row.lprod && p.sub() && p.docOpen(false) && !p.lloesch && p.row.nmenge != p.row.ngefertigt)
                orders = plus(orders, minus(p.row.nmenge, p.row.ngefertigt));
    }
    if (!settings.aenderungenProduktion && !settings.optimierungMengeAendern) {
        const std::map<bool, Decimal> bom = bomDemand(s, nartid, settings.lager1stufig);
        if (settings.lager1stufig) {
            orders = plus(orders, bom.at(true));
        } else {
            orders = plus(orders, bom.at(false));
            prod = plus(prod, bom.at(true));
        }
    }
    const Decimal req = requested(database, nartid);

    FieldValues v{{R::art_nprodbedarf, Value::numeric(prodNeed, 3)}};
    if (orders != storedOrders)
        v.push_back({R::art_naufbest, Value::numeric(orders, 3)});
    if (prod != storedProd)
        v.push_back({R::art_nprod, Value::numeric(prod, 3)});
    if (req != storedRequested)
        v.push_back({R::art_nreserviert, Value::numeric(req, 3)});
    write(v);
    return {};
}

}  // namespace mivo::stock
