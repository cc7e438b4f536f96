/*
 * Works out the state pictures of the grid rows from stored purchase documents, burn positions and
 * production orders. bestellStatus gathers the documents of each line over three routes, lets
 * spaltenzustand reduce them to one state per column, and fills in dates and burn states.
 * fertigStatus runs after it, since it falls back on the purchase state of lines that have no
 * production order. Both query once per bill of material or per batch of ids and match the results
 * to the rows by id.
 */
#include "purchase/orderbom/Zeilenstatus.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <utility>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::purchase::orderbom {

namespace S = mivo::fields::stueckliste;
namespace B = mivo::fields::bestell;
namespace P = mivo::fields::bestelldetails;
namespace L = mivo::fields::auftragbestell;
namespace Sb = mivo::fields::stubestell;
namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace F = mivo::fields::fertauftrag;
using db::Decimal;

namespace {

// The most ids bound in one statement; 900 ids run as batches of 400, 400 and 100.
constexpr int kScheibe = 400;

Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }

// Besides null and invalid values, a date in year 1 or earlier counts as not set, so 0001-01-01 is
// treated like no date.
bool datumGesetzt(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1;
}

// Reads eight columns starting at ab by position alone. Their order must match the list built by
// belegFelder in bestellStatus; a change to one needs the same change in the other.
Beleglage lage(const QSqlQuery& q, int ab) {
    Beleglage b;
    b.id = q.value(ab).toLongLong();
    b.erledigt = db::storedBool(q.value(ab + 1));
    b.bestellt = db::storedBool(q.value(ab + 2));
    b.bearbeitet = db::storedBool(q.value(ab + 3));
    b.art = q.value(ab + 4).toInt();
    b.bestellt_menge = db::storedDecimal(q.value(ab + 5));
    b.geliefert = db::storedDecimal(q.value(ab + 6));
    b.reklamiert = db::storedDecimal(q.value(ab + 7));
    return b;
}

}  // namespace

// The statement must carry %1 where the id list belongs, and the values in vorne are bound before
// the ids, so their placeholders must stand ahead of the list. An empty id list runs no statement.
// Rows arrive batch by batch, in no order to rely on, which is why the callers store them by id.
void ueberIds(db::Database& db, const QString& sql, const QVariantList& vorne, const std::vector<qint64>& ids,
              const std::function<void(const QSqlQuery&)>& zeile) {
    for (std::size_t i = 0; i < ids.size(); i += kScheibe) {
        const std::size_t bis = std::min(ids.size(), i + kScheibe);
        QVariantList params = vorne;
        QStringList platz;
        for (std::size_t j = i; j < bis; ++j) {
            params << ids[j];
            platz << QStringLiteral("?");
        }
        QSqlQuery& q = db.execCached(sql.arg(platz.join(u',')), params);
        while (q.next())
            zeile(q);
        q.finish();
    }
}

Zustand spaltenzustand(const std::vector<Beleglage>& belege, bool materialanforderung) {
    // Needed before the tests below, because all_of is true for an empty list and would show a
    // line without documents as done.
    if (belege.empty())
        return Zustand::Leer;
    auto markiert = [&](const Beleglage& b) { return materialanforderung ? b.bearbeitet : b.bestellt; };
    // Goods complained about do not count as delivered: 10 delivered less 2 complained about is 8,
    // which does not fill an order of 10.
    auto voll = [](const Beleglage& b) { return Decimal::compare(minus(b.geliefert, b.reklamiert), b.bestellt_menge) >= 0; };
    // Green asks for more than the mixed picture does: an order must be both closed and fully
    // delivered here, while either one is enough for teils. A single order that is fully delivered
    // but still open therefore shows OrangeGruen. For material requests the closed flag alone
    // decides both.
    auto geschlossen = [&](const Beleglage& b) { return materialanforderung ? b.erledigt : b.erledigt && voll(b); };
    auto teils = [&](const Beleglage& b) { return materialanforderung ? b.erledigt : b.erledigt || voll(b); };
    int x = 1;
    if (std::all_of(belege.begin(), belege.end(), markiert))
        x = 2;
    else if (std::any_of(belege.begin(), belege.end(), markiert))
        x = 4;
    // Overrides the result of the marking test, so progress in closing outranks it. Two ordered
    // documents, one closed and delivered, the other open with 4 of 10 delivered, first give 2 and
    // then 5.
    if (std::all_of(belege.begin(), belege.end(), geschlossen))
        x = 3;
    else if (std::any_of(belege.begin(), belege.end(), teils))
        x = 5;
    // Shifts x onto the picture numbers, where 1 is Leer: 1 becomes Rot, 2 Orange, 3 Gruen, 4
    // RotOrange and 5 OrangeGruen.
    return Zustand(x + 1);
}

void bestellStatus(db::Database& db, qint64 kopfId, std::vector<Rasterzeile>& zeilen) {
    // Documents by line id. Being a set, it keeps records that compare equal only once, even when
    // they come in over different routes.
    std::map<qint64, std::set<Beleglage>> belege;
    const QString lebend = QStringLiteral(" AND ") + db::liveRows(db, "b");
    // Shared tail of the three statements. It limits them to the lines of this bill of material
    // and holds their single placeholder, which sammeln binds to kopfId.
    const QString kopfZeilen = db::sqlText(u" IN (SELECT {} FROM {} WHERE {} = ?) AND ", S::stu_nid, S::kTable, S::stu_nst2id);
    auto sammeln = [&](const QString& sql) {
        QSqlQuery& q = db.execCached(sql, {kopfId});
        while (q.next())
            belege[q.value(0).toLongLong()].insert(lage(q, 1));
        q.finish();
    };
    // The document's state and the row's three quantities, each quantity `alias.field`.
    using Menge = std::pair<const char*, const char*>;
    // The three quantities are, in order, ordered, delivered and complained about, as lage reads
    // them. The alias is passed along with each field because the third route mixes two tables.
    auto belegFelder = [](Menge m1, Menge m2, Menge m3) {
        return db::sqlText(u"b.{}, b.{}, b.{}, b.{}, b.{}, ", B::bes_nid, B::bes_lerledigt, B::bes_lbestellt, B::bes_lbearb, B::bes_nstatus) +
               QString::fromUtf8(m1.first) + db::sqlText(u".{}, ", m1.second) + QString::fromUtf8(m2.first) +
               db::sqlText(u".{}, ", m2.second) + QString::fromUtf8(m3.first) + db::sqlText(u".{}", m3.second);
    };
    // First route: the purchase position itself names the line.
    sammeln(db::sqlText(u"SELECT d.{}, ", P::bdt_nstuid) + belegFelder({"d", P::bdt_nmenge}, {"d", P::bdt_nmenge2}, {"d", P::bdt_nmenge3}) +
            db::sqlText(u" FROM {} d JOIN {} b ON b.{} = d.{} WHERE d.{}", P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid, P::bdt_nstuid) +
            kopfZeilen + db::liveRows(db, "d") + lebend);
    // Second route: a link row ties the line to the document and brings all three quantities
    // itself.
    sammeln(db::sqlText(u"SELECT l.{}, ", L::aub_nstuid) + belegFelder({"l", L::aub_nmenge}, {"l", L::aub_nmenge2}, {"l", L::aub_nmenge3}) +
            db::sqlText(u" FROM {} l JOIN {} b ON b.{} = l.{} WHERE l.{}", L::kTable, B::kTable, B::bes_nid, L::aub_nbesid, L::aub_nstuid) +
            kopfZeilen + db::liveRows(db, "l") + lebend);
    // Third route: a link row ties the line to a purchase position. The ordered quantity comes
    // from the link row, the delivered and complained quantities from the position.
    sammeln(db::sqlText(u"SELECT s.{}, ", Sb::stb_nstuid) + belegFelder({"s", Sb::stb_nmenge}, {"d", P::bdt_nmenge2}, {"d", P::bdt_nmenge3}) +
            db::sqlText(u" FROM {} s JOIN {} d ON d.{} = s.{} JOIN {} b ON b.{} = d.{} WHERE s.{}", Sb::kTable, P::kTable, P::bdt_nid,
                        Sb::stb_nbdtid, B::kTable, B::bes_nid, P::bdt_nbesid, Sb::stb_nstuid) +
            kopfZeilen + db::liveRows(db, "s") + QStringLiteral(" AND ") + db::liveRows(db, "d") + lebend);

    // The linked positions and the burn positions of the rows.
    struct Verknuepft {
        Decimal menge, geliefert;
        int art = 0;
        bool bestellt = false, erledigt = false;
        QDate liefer, datum;
    };
    struct Brenn {
        Decimal menge, infert, gefertigt;
        int art = 0;
    };
    std::vector<qint64> positionen, brennpositionen;
    // Only ids above 0 are collected, so a row without a link finds nothing in the hashes later. A
    // repeated id does no harm, as its result lands under the same key.
    for (const Rasterzeile& z : zeilen) {
        if (z.stu_nbdtid > 0)
            positionen.push_back(z.stu_nbdtid);
        if (z.stu_lbeskz && z.stu_nadtid2 > 0)
            brennpositionen.push_back(z.stu_nadtid2);
    }
    QHash<qint64, Verknuepft> verknuepft;
    ueberIds(db,
             db::sqlText(u"SELECT d.{}, d.{}, d.{}, b.{}, b.{}, b.{}, b.{}, b.{} FROM {} d JOIN {} b ON b.{} = d.{} WHERE d.{} IN (%1) AND ",
                         P::bdt_nid, P::bdt_nmenge, P::bdt_nmenge2, B::bes_nstatus, B::bes_lbestellt, B::bes_lerledigt, B::bes_dldate, B::bes_dbdate,
                         P::kTable, B::kTable, B::bes_nid, P::bdt_nbesid, P::bdt_nid) +
                 db::liveRows(db, "d") + lebend,
             {}, positionen, [&](const QSqlQuery& q) {
                 Verknuepft v;
                 v.menge = db::storedDecimal(q.value(1));
                 v.geliefert = db::storedDecimal(q.value(2));
                 v.art = q.value(3).toInt();
                 v.bestellt = db::storedBool(q.value(4));
                 v.erledigt = db::storedBool(q.value(5));
                 // An unset date stays an invalid QDate, so the grid row gets no date instead of
                 // one in year 1.
                 if (datumGesetzt(q.value(6)))
                     v.liefer = q.value(6).toDate();
                 if (datumGesetzt(q.value(7)))
                     v.datum = q.value(7).toDate();
                 verknuepft.insert(q.value(0).toLongLong(), v);
             });
    QHash<qint64, Brenn> brenn;
    ueberIds(db,
             db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, a.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE p.{} IN (%1) AND ", D::adt_nid, D::adt_nmenge,
                         D::adt_ninfert, D::adt_ngefertigt, A::auf_nstatus, D::kTable, A::kTable, A::auf_nid, D::adt_naufid, D::adt_nid) +
                 db::liveRows(db, "p") + QStringLiteral(" AND ") + db::liveRows(db, "a"),
             {}, brennpositionen, [&](const QSqlQuery& q) {
                 // The braces fill Brenn in the order of its fields, so the selected columns have
                 // to stay in the order quantity, in production, produced, kind.
                 brenn.insert(q.value(0).toLongLong(), {db::storedDecimal(q.value(1)), db::storedDecimal(q.value(2)),
                                                        db::storedDecimal(q.value(3)), q.value(4).toInt()});
             });

    for (Rasterzeile& z : zeilen) {
        const auto v = verknuepft.constFind(z.stu_nbdtid);
        // The dates are taken before the stu_lbeskz test below, so rows without that flag get them
        // too, but only from a position whose document is of kind 0.
        if (v != verknuepft.constEnd() && v->art == 0) {
            z.lieferdatum = v->liefer;
            z.bestelldatum = v->datum;
        }
        // Rows without the flag keep empty purchase and burn states, and so cannot become finished
        // through bs in fertigStatus.
        if (!z.stu_lbeskz)
            continue;
        std::vector<Beleglage> bestellungen, anfragen, anforderungen;
        // Material inquiries (kind 11) and other kinds have no column.
        if (const auto b = belege.find(z.stu_nid); b != belege.end())
            for (const Beleglage& l : b->second) {
                if (l.art == 0)
                    bestellungen.push_back(l);
                else if (l.art == 1)
                    anfragen.push_back(l);
                else if (l.art == 10)
                    anforderungen.push_back(l);
            }
        z.bs = spaltenzustand(bestellungen, false);
        z.pa = spaltenzustand(anfragen, false);
        z.mb = spaltenzustand(anforderungen, true);
        // Fallback to the one position linked in the row itself, used only if the three routes
        // gave neither an order nor an inquiry. Closed or fully delivered is enough for green
        // here: 5 of 5 delivered gives 3 and so Gruen, even with the document still open.
        if (bestellungen.empty() && anfragen.empty() && v != verknuepft.constEnd() && (v->art == 0 || v->art == 1)) {
            int x = 1;
            if (v->bestellt)
                x = 2;
            if (v->erledigt || Decimal::compare(v->geliefert, v->menge) >= 0)
                x = 3;
            (v->art == 1 ? z.pa : z.bs) = Zustand(x + 1);
        }
        if (z.stu_nadtid2 > 0) {
            const auto p = brenn.constFind(z.stu_nadtid2);
            // The burn position was not found among the live records, so the grid row drops the
            // link. Only the row changes here, not the buffered line.
            if (p == brenn.constEnd()) {
                z.stu_nadtid2 = 0;
            } else {
                // Later tests outrank earlier ones: with a quantity of 10, 10 in production and 4
                // produced give Orange, 10 produced gives Gruen, and less than 10 of both gives
                // Rot.
                int x = 1;
                if (Decimal::compare(p->infert, p->menge) >= 0)
                    x = 2;
                if (Decimal::compare(p->gefertigt, p->menge) >= 0)
                    x = 3;
                // The kinds are the values of kBrennanfrage and kBrennauftrag; a position of
                // another kind leaves both burn columns empty.
                if (p->art == 665)
                    z.ba = Zustand(x + 1);
                else if (p->art == 666)
                    z.bf = Zustand(x + 1);
            }
        }
    }
}

void fertigStatus(db::Database& db, qint64 kopfId, std::vector<Rasterzeile>& zeilen) {
    struct Stand {
        int anzahl = 0, begonnen = 0, fertig = 0;
    };
    QHash<qint64, Stand> staende;
    QSqlQuery& q = db.execCached(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (SELECT {} FROM {} WHERE {} = ?) AND ", F::far_nstuid,
                                      F::far_dinfert, F::far_dfertig, F::kTable, F::far_nstuid, S::stu_nid, S::kTable, S::stu_nst2id) +
                              db::liveRows(db),
                          {kopfId});
    while (q.next()) {
        // The entry is created by its first production order and counted at once, so a stored
        // count is at least 1 and the comparisons with anzahl below never match on 0.
        Stand& s = staende[q.value(0).toLongLong()];
        ++s.anzahl;
        s.begonnen += datumGesetzt(q.value(1)) ? 1 : 0;
        s.fertig += datumGesetzt(q.value(2)) ? 1 : 0;
    }
    q.finish();
    for (Rasterzeile& z : zeilen) {
        // The flag is worked out afresh on each run, so a line loses it again when a production
        // order is added that is not finished.
        z.stu_lerledigt = false;
        z.fertig = Zustand::Leer;
        const auto s = staende.constFind(z.stu_nid);
        if (s != staende.constEnd()) {
            z.fertig = Zustand::Rot;
            // With 3 production orders, 2 begun and none finished stays Rot, and all 3 begun gives
            // Orange.
            if (s->begonnen == s->anzahl)
                z.fertig = Zustand::Orange;
            // Finish dates outrank start dates: 1 of 3 finished gives OrangeGruen even if the
            // other two have not begun, and 3 of 3 gives Gruen whatever their start dates say.
            if (s->fertig > 0 && s->fertig < s->anzahl) {
                z.fertig = Zustand::OrangeGruen;
            } else if (s->fertig == s->anzahl) {
                z.fertig = Zustand::Gruen;
                z.stu_lerledigt = true;
            }
        } else if (z.gebrannt || z.bs == Zustand::Gruen) {
            // Reached only without production orders: the line is then finished once it is burnt
            // or its purchase orders show green. If production orders exist, they alone decide.
            z.fertig = Zustand::Gruen;
            z.stu_lerledigt = true;
        }
    }
}

}  // namespace mivo::purchase::orderbom
