/*
 * Works out how an invoice uses up the quotas of the orders it was made from, and how the billed
 * amounts compare with the quotas due by then. quotenAbrechnen() reads the invoice's positions,
 * their source positions, the quotas and the billed positions into plain structures, then passes
 * them to two functions that need no database. abrechnen() gives the settled amount by order and
 * month, berechnet() the billed and quoted amounts by invoice month. Both results end up in
 * session cursors, which are created even when the invoice has no sources.
 */
#include "sales/quotas/Quotenabrechnung.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <map>
#include <tuple>

namespace mivo::sales::quotas {

namespace {
namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Q = F::auftragquoten;
using db::Decimal;
QString n(const char* name) { return QString::fromUtf8(name); }

// Compared with the order table's status field: abrechnen() keeps sources whose document has the
// first value, and the query for billed positions picks documents with the second.
constexpr int kAuftrag = 11;
constexpr int kRechnung = 13;

// A quota takes part in the sums only with a positive value and a real month. The month test also
// protects monatsende(), which needs a valid date to start from.
bool zaehlt(const Quote& q) {
    return q.wert.sign() > 0 && q.monat >= 1 && q.monat <= 12 && q.jahr >= 1970 && q.jahr <= 2400;
}
// March 2024 becomes 202403, so comparing two keys compares them in time. berechnet() splits the
// key again with % 100 and / 100.
int schluessel(int jahr, int monat) { return jahr * 100 + monat; }
// Steps to the first of the next month and one day back, so leap years come out right: February
// 2024 gives 29.2.2024.
QDate monatsende(int jahr, int monat) { return QDate(jahr, monat, 1).addMonths(1).addDays(-1); }

// What is left of one source position's quotas. The value shrinks with each invoice entry settled
// against it; month and year are those of its latest counting quota.
struct Pool {
    Decimal wert{0};
    Decimal menge{0};
    int monat = 0;
    int jahr = 0;
};
}  // namespace

// Settles each entry in one of two ways. A source position with its own monthly quotas draws on
// the pool of their values; otherwise the order-wide quotas apply by percentage, but only if no
// billed position of that order has a position quota.
std::vector<Abrechnung> abrechnen(const std::vector<Eintrag>& alle, const QHash<qint64, Quelle>& quellen, const std::vector<Quote>& quoten) {
    // Identical entries count once; only sources in orders take part.
    std::vector<Eintrag> eintraege;
    for (const Eintrag& e : alle) {
        const auto q = quellen.constFind(e.quelle);
        if (q == quellen.constEnd() || q->art != kAuftrag)
            continue;
        // An invoice row naming the same source in both of its source fields arrives as two equal
        // entries and must not be settled twice.
        if (std::find(eintraege.begin(), eintraege.end(), e) == eintraege.end())
            eintraege.push_back(e);
    }
    std::map<qint64, Pool> pools;
    QSet<qint64> mitMonat;            // source positions with a position quota having month and year
    QSet<qint64> auftraegeMitPosquote;  // orders with a position quota on a billed position
    QSet<qint64> quellenImBeleg;
    for (const Eintrag& e : eintraege)
        quellenImBeleg.insert(e.quelle);
    for (const Quote& q : quoten) {
        // Leaves out order-wide quotas, which have position 0, and quotas of positions this
        // invoice does not bill.
        if (q.adtid <= 0 || !quellenImBeleg.contains(q.adtid))
            continue;
        // Marked before the month is looked at: even a position quota without a month shuts out
        // the order-wide quotas for its whole order.
        auftraegeMitPosquote.insert(quellen.value(q.adtid).aufid);
        if (q.monat > 0 && q.jahr > 0)
            mitMonat.insert(q.adtid);
        if (!zaehlt(q))
            continue;
        Pool& p = pools[q.adtid];
        p.wert = plus(p.wert, q.wert);
        p.menge = plus(p.menge, q.menge);
        // A fresh pool has the key 0, so the first counting quota sets the month and later ones
        // replace it only when they lie further on.
        if (schluessel(q.jahr, q.monat) > schluessel(p.jahr, p.monat)) {
            p.jahr = q.jahr;
            p.monat = q.monat;
        }
    }
    std::vector<Abrechnung> zeilen;
    for (const Eintrag& e : eintraege) {
        const Quelle& quelle = quellen[e.quelle];
        const Decimal rechnungswert = times(e.menge, e.vk);
        if (mitMonat.contains(e.quelle)) {
            Pool& p = pools[e.quelle];
            // This also covers a source whose quotas have a month but no positive value: pools[]
            // has just created an empty pool for it, and nothing is settled.
            if (p.wert.isZero())
                continue;  // an exhausted pool settles nothing
            // Settles at most what is left. With a pool of 1000, an entry of 600 takes 600 and
            // leaves 400, a second of 700 takes those 400, and a third is skipped. Entries are
            // served in their order in the invoice.
            const Decimal betrag = rechnungswert < p.wert ? rechnungswert : p.wert;
            p.wert = std::max(Decimal(0), minus(p.wert, betrag));
            p.menge = std::max(Decimal(0), minus(p.menge, e.menge));
            zeilen.push_back({e.pos, quelle.auftrag, quelle.pos, p.monat, p.jahr, betrag, e.quelle, quelle.aufid});
            continue;
        }
        // The order is quoted by position, but this source has no monthly quota of its own, so it
        // gets no line.
        if (auftraegeMitPosquote.contains(quelle.aufid))
            continue;
        // The order's rab2 percentage as a factor: 4 gives 0.96. A billed 1000 with a quota of 25
        // % then settles 1000 * 0.25 * 0.96 = 240.00.
        const Decimal nachRabatt = minus(Decimal(1), percentOf(Decimal(1), quelle.rab2));
        for (const Quote& q : quoten) {
            // The share follows the percentage, so a quota's stored value plays no part here and
            // zaehlt() is not asked.
            if (q.adtid != 0 || q.aufid != quelle.aufid || q.monat <= 0 || q.jahr <= 0)
                continue;
            const Decimal betrag = rounded(times(percentOf(rechnungswert, q.proz), nachRabatt), 2);
            // The position fields stay empty and the position id is 0, because the amount belongs
            // to the order as a whole.
            zeilen.push_back({{}, quelle.auftrag, {}, q.monat, q.jahr, betrag, 0, quelle.aufid});
        }
    }
    // Grouped by order number, year and month.
    std::map<std::tuple<QString, int, int>, Abrechnung> gruppen;
    // The first line of a group supplies the other fields, such as both position numbers; later
    // lines add only their amount. The map's key also sorts the result by order number, year and
    // month.
    for (const Abrechnung& z : zeilen) {
        const auto k = std::make_tuple(z.auftrag, z.jahr, z.monat);
        auto it = gruppen.find(k);
        if (it == gruppen.end())
            gruppen.emplace(k, z);
        else
            it->second.quotierung = plus(it->second.quotierung, z.quotierung);
    }
    std::vector<Abrechnung> out;
    for (auto& [k, z] : gruppen) {
        z.quotierung = rounded(z.quotierung, 2);
        out.push_back(z);
    }
    return out;
}

// For each billed position, takes the average unit value of the quotas whose month ended before
// the invoice date and multiplies it by the billed quantity. Quotas of 1000 for 10 pieces in
// January and 1200 for 10 in February, with 5 pieces billed on 5 March, give 2200 / 20 * 5 =
// 550.00. A March quota would not count yet.
std::vector<Berechnet> berechnet(const std::vector<Rechnungsposition>& positionen, const std::vector<Quote>& quoten) {
    std::map<int, std::pair<Decimal, Decimal>> monate;  // yyyymm -> billed, quota share
    for (const Rechnungsposition& p : positionen) {
        // Without a date there is no month to book the position under.
        if (!p.datum.isValid())
            continue;
        Decimal wert(0), menge(0);
        for (const Quote& q : quoten)
            if (q.adtid == p.quelle && zaehlt(q) && monatsende(q.jahr, q.monat) < p.datum) {
                wert = plus(wert, q.wert);
                menge = plus(menge, q.menge);
            }
        Decimal anteil(0);
        // No quota due yet, or quotas without a quantity, leave the share at 0 and avoid a
        // division by zero.
        if (!menge.isZero())
            anteil = rounded(times(checked(Decimal::div(wert, menge)), p.menge), 2);
        auto& m = monate[schluessel(p.datum.year(), p.datum.month())];
        m.first = plus(m.first, rounded(times(p.menge, p.vk), 2));
        m.second = plus(m.second, anteil);
    }
    std::vector<Berechnet> out;
    // The quoted amount is capped at the billed one after the month has been summed, not position
    // by position: 500 billed against a share of 550 shows 500. The map yields the months in time
    // order.
    for (const auto& [k, m] : monate)
        out.push_back({k % 100, k / 100, m.first, m.second < m.first ? m.second : m.first});
    return out;
}

namespace {

// Turns the ids into bind values. A QSet has no fixed order, which does not matter inside an IN
// list.
QVariantList ids(const QSet<qint64>& menge) {
    QVariantList out;
    for (qint64 id : menge)
        out << id;
    return out;
}

}  // namespace

// The invoice is given by its document id. The queries build on each other: its rows name the
// sources, the sources lead to their orders, and both together select the quotas.
void quotenAbrechnen(db::DataSession& session, qint64 rechnung) {
    db::Database& database = session.database();
    const QString lebt = database.falseLiteral();
    std::vector<Eintrag> eintraege;
    QSet<qint64> quellenIds;
    {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                                D::adt_nmenge, D::adt_nvk, D::adt_npos, D::adt_nadtid2, D::adt_nadtid3, D::kTable,
                                                D::adt_naufid, D::adt_nid)
                                        .arg(lebt),
                                    {rechnung});
        while (q.next()) {
            const Decimal menge = db::storedDecimal(q.value(0)), vk = db::storedDecimal(q.value(1));
            const QString pos = q.value(2).toString().trimmed();
            // Either source field can name a position, and each one filled in gives an entry of
            // its own with the row's full quantity and price.
            for (int spalte : {3, 4})
                if (const qint64 quelle = q.value(spalte).toLongLong(); quelle > 0) {
                    eintraege.push_back({menge, vk, pos, quelle});
                    quellenIds.insert(quelle);
                }
        }
    }
    QHash<qint64, Quelle> quellen;
    std::vector<Quote> quoten;
    std::vector<Rechnungsposition> positionen;
    // Without sources the further queries are skipped, as an empty IN list is not valid SQL.
    if (!quellenIds.isEmpty()) {
        const QVariantList liste = ids(quellenIds);
        QSqlQuery q = database.exec(
            db::sqlText(u"SELECT d.{}, d.{}, a.{}, a.{}, a.{}, a.{} FROM {} d JOIN {} a ON a.{} = d.{}"
                        u" WHERE d.{} IN (%2) AND d.\"row_deleted\" = %1 AND a.\"row_deleted\" = %1",
                        D::adt_nid, D::adt_npos, A::auf_nid, A::auf_cfaufnr, A::auf_nstatus, A::auf_nrab2, D::kTable, A::kTable,
                        A::auf_nid, D::adt_naufid, D::adt_nid)
                .arg(lebt, db::placeholders(liste.size())),
            liste);
        QSet<qint64> auftraege;
        while (q.next()) {
            Quelle s{q.value(2).toLongLong(), q.value(3).toString().trimmed(), q.value(4).toInt(), db::storedDecimal(q.value(5)),
                     q.value(1).toString().trimmed()};
            // Sources of every document kind are kept and abrechnen() sorts them out; only the
            // orders among them are used to look up order-wide quotas.
            quellen.insert(q.value(0).toLongLong(), s);
            if (s.art == kAuftrag)
                auftraege.insert(s.aufid);
        }
        QVariantList params = liste;
        const QVariantList auftragsliste = ids(auftraege);
        // The values are bound by position, so the source ids must come first and the order ids
        // second, just as the condition below names them.
        params << auftragsliste;
        QString bedingung = db::sqlText(u"{} IN (%1)", Q::auq_nadtid).arg(db::placeholders(liste.size()));
        // Added only when there are orders, again to avoid an empty IN list; the parameter list is
        // then shorter by the same part.
        if (!auftragsliste.isEmpty())
            bedingung += db::sqlText(u" OR ({} = 0 AND {} IN (%1))", Q::auq_nadtid, Q::auq_naufid).arg(db::placeholders(auftragsliste.size()));
        // The brackets around %2 matter: without them the test for deleted rows would cover only
        // the first half of the OR.
        QSqlQuery qq = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND (%2) ORDER BY {}",
                                                 Q::auq_naufid, Q::auq_nadtid, Q::auq_nmonat, Q::auq_njahr, Q::auq_nproz, Q::auq_nwert,
                                                 Q::auq_nmenge, Q::kTable, Q::auq_nid)
                                         .arg(lebt, bedingung),
                                     params);
        while (qq.next())
            quoten.push_back({qq.value(0).toLongLong(), qq.value(1).toLongLong(), qq.value(2).toInt(), qq.value(3).toInt(),
                              db::storedDecimal(qq.value(4)), db::storedDecimal(qq.value(5)), db::storedDecimal(qq.value(6))});
        QVariantList rp = liste;
        // The status is the first placeholder in the query below, ahead of the IN list, so it goes
        // to the front.
        rp.prepend(kRechnung);
        // Not limited to the given invoice: it finds the positions of all undeleted invoices whose
        // first source field names one of these sources.
        QSqlQuery qr = database.exec(
            db::sqlText(u"SELECT d.{}, d.{}, d.{}, a.{} FROM {} d JOIN {} a ON a.{} = d.{}"
                        u" WHERE a.{} = ? AND d.{} IN (%2) AND d.\"row_deleted\" = %1 AND a.\"row_deleted\" = %1",
                        D::adt_nmenge, D::adt_nvk, D::adt_nadtid2, A::auf_deing, D::kTable, A::kTable, A::auf_nid, D::adt_naufid,
                        A::auf_nstatus, D::adt_nadtid2)
                .arg(lebt, db::placeholders(liste.size())),
            rp);
        while (qr.next())
            positionen.push_back({db::storedDecimal(qr.value(0)), db::storedDecimal(qr.value(1)), qr.value(2).toLongLong(),
                                  qr.value(3).toDate()});
    }

    using T = db::FieldType;
    // The column order here must match the value list of the appendAsRead() call below, which
    // gives no names.
    db::Cursor& oben = session.createCursor(n(kCurquot), {{QStringLiteral("rechnungpos"), T::Character, 30, 0, {}, {}},
                                                         {QStringLiteral("auftrag"), T::Character, 20, 0, {}, {}},
                                                         {QStringLiteral("pos"), T::Character, 30, 0, {}, {}},
                                                         {QStringLiteral("monat"), T::Integer, 0, 0, {}, {}},
                                                         {QStringLiteral("jahr"), T::Integer, 0, 0, {}, {}},
                                                         {QStringLiteral("quotierung"), T::Numeric, 14, 2, {}, {}},
                                                         {n(Q::auq_nadtid), T::Integer, 0, 0, {}, {}},
                                                         {n(Q::auq_naufid), T::Integer, 0, 0, {}, {}}});
    for (const Abrechnung& z : abrechnen(eintraege, quellen, quoten))
        oben.appendAsRead({db::Value(z.rechnungpos), db::Value(z.auftrag), db::Value(z.pos), db::Value(z.monat), db::Value(z.jahr),
                           db::Value::numeric(z.quotierung, 2), db::Value(z.adtid), db::Value(z.aufid)});
    // Back to the first row after the appends, so that a reader of the cursor starts at the top.
    oben.first();
    db::Cursor& unten = session.createCursor(n(kCurberechnet), {{QStringLiteral("monat"), T::Integer, 0, 0, {}, {}},
                                                               {QStringLiteral("jahr"), T::Integer, 0, 0, {}, {}},
                                                               {QStringLiteral("berechnet"), T::Numeric, 14, 2, {}, {}},
                                                               {QStringLiteral("quotiert"), T::Numeric, 14, 2, {}, {}}});
    // Order-wide quotas are in the list as well, but berechnet() compares position ids, and a
    // billed source id is above 0, so they drop out.
    for (const Berechnet& b : berechnet(positionen, quoten))
        unten.appendAsRead({db::Value(b.monat), db::Value(b.jahr), db::Value::numeric(b.berechnet, 2), db::Value::numeric(b.quotiert, 2)});
    unten.first();
}

}  // namespace mivo::sales::quotas
