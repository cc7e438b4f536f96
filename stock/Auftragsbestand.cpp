#include "stock/Auftragsbestand.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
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

// Whether a position is marked to make no proposal; whether its document's parent is a call-off
// frame with an open single call-off; a bill-of-material line's multiplier.
constexpr const char kKeinVorschlag[] = "kein_vorschlag";
constexpr const char kElternRahmen[] = "eltern_rahmen";
constexpr const char kMultiplikator[] = "multiplikator";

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

// A column of a result with the field whose layout its values have.
struct Spalte {
    int at;
    const db::FieldMeta* field;
};

// The columns of a result by name, looked up before the first row: on a row each lookup would
// copy the row's values, and the counting reads these results once per article.
class Reader {
public:
    Reader(db::DataSession& s, QSqlQuery& q) : s_(s), q_(q), row_(q) {}
    // The field's column, or the computed column `alias` with the field's layout.
    Spalte spalte(const char* table, const char* field, const char* alias = nullptr) const {
        return {row_.column(alias ? alias : field), s_.tableMeta(QString::fromLatin1(table)).field(QString::fromLatin1(field))};
    }
    int column(const char* name) const { return row_.column(name); }
    // The column's value in the current row.
    Value at(const Spalte& c) const { return db::fromStorage(*c.field, q_.value(c.at)); }

private:
    db::DataSession& s_;
    QSqlQuery& q_;
    const db::Row row_;
};

std::vector<Position> positionsOf(db::DataSession& s, qint64 article) {
    namespace Z = F::adtzusatz;
    db::Database& database = s.database();
    static const QString sql = db::sqlText(
        u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
        u"o.{}, o.{}, o.{}, o.{}, o.{}, o.{}, o.{}, "
        u"CASE WHEN EXISTS (SELECT 1 FROM {} z WHERE z.{} = d.{} AND z.{} = %2 AND z.\"row_deleted\" = %1) "
        u"THEN 1 ELSE 0 END AS {}, "
        u"CASE WHEN EXISTS (SELECT 1 FROM {} p WHERE p.{} = o.{} AND p.{} = %2 AND p.\"row_deleted\" = %1 AND "
        u"EXISTS (SELECT 1 FROM {} c WHERE c.{} = p.{} AND c.{} = %1 AND c.{} = 11 AND c.{} = %1 AND c.{} = %1 "
        u"AND c.{} = %1 AND c.\"row_deleted\" = %1)) THEN 1 ELSE 0 END AS {} "
        u"FROM {} d JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
        u"WHERE (d.{} = ? OR d.{} = ?) AND d.\"row_deleted\" = %1 ORDER BY d.{}",
        D::adt_nid, D::adt_nmenge, D::adt_ngefertigt, D::adt_ngeliefert, D::adt_nprodmenge, D::adt_lprodstu,
        D::adt_npos, D::adt_lstorno, D::adt_lloesch, D::adt_lplanok, D::adt_nartid2,                       //
        O::auf_nid, O::auf_lprod, O::auf_nstatus, O::auf_lber, O::auf_lstorno, O::auf_lrev, O::auf_labruf,  //
        Z::kTable, Z::adz_nadtid, D::adt_nid, Z::adz_lkeinvorschlag, kKeinVorschlag,                        //
        O::kTable, O::auf_nid, O::auf_ndach, O::auf_labruf,                                                 //
        O::kTable, O::auf_ndach, O::auf_nid, O::auf_labruf, O::auf_nstatus, O::auf_lber, O::auf_lstorno,
        O::auf_lrev, kElternRahmen,                                                                          //
        D::kTable, O::kTable, O::auf_nid, D::adt_naufid,                                                    //
        D::adt_nartid2, D::adt_nartid, D::adt_nid);
    QSqlQuery& q = database.execCached(sql.arg(database.falseLiteral(), database.trueLiteral()), {article, article});
    const Reader r(s, q);
    const Spalte adtId = r.spalte(D::kTable, D::adt_nid), nmenge = r.spalte(D::kTable, D::adt_nmenge),
                 ngefertigt = r.spalte(D::kTable, D::adt_ngefertigt), ngeliefert = r.spalte(D::kTable, D::adt_ngeliefert),
                 nprodmenge = r.spalte(D::kTable, D::adt_nprodmenge), lprodstu = r.spalte(D::kTable, D::adt_lprodstu),
                 npos = r.spalte(D::kTable, D::adt_npos), lstorno = r.spalte(D::kTable, D::adt_lstorno),
                 lloesch = r.spalte(D::kTable, D::adt_lloesch), lplanok = r.spalte(D::kTable, D::adt_lplanok),
                 master = r.spalte(D::kTable, D::adt_nartid2), aufId = r.spalte(O::kTable, O::auf_nid),
                 lprod = r.spalte(O::kTable, O::auf_lprod), docKind = r.spalte(O::kTable, O::auf_nstatus),
                 docDone = r.spalte(O::kTable, O::auf_lber), docCancelled = r.spalte(O::kTable, O::auf_lstorno),
                 docRevision = r.spalte(O::kTable, O::auf_lrev), docFrame = r.spalte(O::kTable, O::auf_labruf);
    const int keinVorschlag = r.column(kKeinVorschlag), parentIsFrame = r.column(kElternRahmen);
    std::vector<Position> out;
    while (q.next()) {
        Position p;
        p.row.adtId = r.at(adtId).toInt();
        p.row.nmenge = r.at(nmenge).toDecimal();
        p.row.ngefertigt = r.at(ngefertigt).toDecimal();
        p.row.ngeliefert = r.at(ngeliefert).toDecimal();
        p.row.nprodmenge = r.at(nprodmenge).toDecimal();
        p.row.lprodstu = r.at(lprodstu).toBool();
        p.row.npos = r.at(npos).toString();
        p.lstorno = r.at(lstorno).toBool();
        p.lloesch = r.at(lloesch).toBool();
        p.lplanok = r.at(lplanok).toBool();
        p.masterArticle = r.at(master).toInt();
        p.row.aufId = r.at(aufId).toInt();
        p.row.lprod = r.at(lprod).toBool();
        p.docKind = int(r.at(docKind).toInt());
        p.docDone = r.at(docDone).toBool();
        p.docCancelled = r.at(docCancelled).toBool();
        p.docRevision = r.at(docRevision).toBool();
        p.docFrame = r.at(docFrame).toBool();
        p.keinVorschlag = q.value(keinVorschlag).toInt() != 0;
        p.parentIsFrame = q.value(parentIsFrame).toInt() != 0;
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
        u"SELECT d.{}, d.{}, u.{}, u.{}, COALESCE(par.{}, u.{}) AS {}, o.{}, u.{} "
        u"FROM {} u JOIN {} a ON a.{} = u.{} AND a.\"row_deleted\" = %1 AND a.{} <> 0 "
        u"JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1 "
        u"JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
        u"LEFT JOIN {} par ON par.{} = u.{} AND u.{} > 0 AND par.\"row_deleted\" = %1 "
        u"WHERE u.{} = ? AND u.\"row_deleted\" = %1 AND o.{} = 11 AND o.{} = %1 AND o.{} = %1 AND o.{} = %1 "
        u"AND o.{} = %1 AND d.{} <> ? AND d.{} <> d.{} AND d.{} = %1 AND d.{} = %1",
        D::adt_nmenge, D::adt_ngeliefert, S::stu_nmenge, S::stu_nmenge2, S::stu_nmenge, S::stu_nmenge2, kMultiplikator, O::auf_lprod,
        S::stu_nstuid2,                                                                      //
        S::kTable, R::kTable, R::art_nid, S::stu_nartid, R::art_nadtid,                      //
        D::kTable, D::adt_nid, R::art_nadtid,                                                //
        O::kTable, O::auf_nid, D::adt_naufid,                                                //
        S::kTable, S::stu_nid, S::stu_nstuid2, S::stu_nstuid2,                               //
        S::stu_nuartid, O::auf_nstatus, O::auf_lber, O::auf_lstorno, O::auf_labruf, O::auf_lrev, D::adt_nartid2,
        D::adt_nmenge, D::adt_ngeliefert, D::adt_lloesch, D::adt_lstorno);
    QSqlQuery& q = database.execCached(sql.arg(database.falseLiteral()), {article, article});
    const Reader r(s, q);
    const Spalte nmenge = r.spalte(D::kTable, D::adt_nmenge), ngeliefert = r.spalte(D::kTable, D::adt_ngeliefert),
                 stuMenge = r.spalte(S::kTable, S::stu_nmenge), stuMenge2 = r.spalte(S::kTable, S::stu_nmenge2),
                 multiplikator = r.spalte(S::kTable, S::stu_nmenge, kMultiplikator), lprod = r.spalte(O::kTable, O::auf_lprod);
    const int oberZeile = r.column(S::stu_nstuid2);
    std::map<bool, Decimal> sums{{false, Decimal()}, {true, Decimal()}};
    while (q.next()) {
        const bool unterZeile = q.value(oberZeile).toLongLong() > 0;
        if (firstLevelOnly && unterZeile)
            continue;
        const Decimal open = minus(r.at(nmenge).toDecimal(), r.at(ngeliefert).toDecimal());
        // A line with a parent line takes the parent's quantity as its multiplier.
        const Decimal multiplier = unterZeile ? r.at(multiplikator).toDecimal() : r.at(stuMenge2).toDecimal();
        const Decimal line = *Decimal::mul(*Decimal::mul(open, r.at(stuMenge).toDecimal()), multiplier);
        const bool production = r.at(lprod).toBool();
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
    const Reader ar(s, aq);
    const Spalte fertigung = ar.spalte(R::kTable, R::art_nfert), mitBreite = ar.spalte(R::kTable, R::art_lbreit),
                 mitLaenge = ar.spalte(R::kTable, R::art_lhoch), offeneAuftraege = ar.spalte(R::kTable, R::art_naufbest),
                 produktion = ar.spalte(R::kTable, R::art_nprod), reserviert = ar.spalte(R::kTable, R::art_nreserviert);
    if (!aq.next())
        return {};
    const int nfert = int(ar.at(fertigung).toInt());
    const bool asksSize = ar.at(mitBreite).toBool() || ar.at(mitLaenge).toBool();
    const Decimal storedOrders = ar.at(offeneAuftraege).toDecimal();
    const Decimal storedProd = ar.at(produktion).toDecimal();
    const Decimal storedRequested = ar.at(reserviert).toDecimal();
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
