/*
 * Loads parcels into editable grid rows and writes the user's corrections back. Saving runs in a
 * fixed order inside one transaction: lock the articles, then read, update and log each changed
 * parcel, and finally refresh the article totals. The totals come from recomputeTotals, which sums
 * the parcels, so they must be refreshed after the last parcel update. Rows without geaendert are
 * passed over throughout.
 */
#include "stock/inventory/Bestandskorrektur.h"

#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "stock/StockTotals.h"

#include <QSqlQuery>

#include <map>
#include <set>

namespace mivo::stock::inventory {

namespace F = mivo::fields;
namespace A = F::artlager;
namespace R = F::artikel;
namespace P = F::lagerplatz;
namespace L = F::lagerbewegungen;
namespace E = F::mengeneinheit;
using db::Value;

std::vector<Bestandszeile> bestandszeilenLaden(db::Database& db, const std::vector<qint64>& alaids) {
    // Left joins keep a parcel in the list even if its place, article or unit is not found. Only
    // the parcel's own deletion mark is checked, so a deleted place still shows its name.
    const QString sql = db::sqlText(u"SELECT a.{}, a.{}, p.{}, r.{}, r.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, e.{} FROM {} a "
                                    u"LEFT JOIN {} p ON p.{} = a.{} LEFT JOIN {} r ON r.{} = a.{} "
                                    u"LEFT JOIN {} e ON e.{} = r.{} WHERE a.{} = ? AND a.\"row_deleted\" = %1",
                                    A::ala_nid, A::ala_nartid, P::lpl_cbez, R::art_nnr, R::art_ckbez, A::ala_nh, A::ala_nb,
                                    A::ala_nmbest, A::ala_dadatum, A::ala_nabestand, A::ala_nbestand, E::ein_cbez, A::kTable,
                                    P::kTable, P::lpl_nid, A::ala_nlagid, R::kTable, R::art_nid, A::ala_nartid, E::kTable,
                                    E::ein_nid, R::art_neinid2, A::ala_nid)
                            .arg(db.falseLiteral());
    std::vector<Bestandszeile> out;
    // One query per id keeps the caller's order, which a single IN list would not guarantee; an id
    // given twice yields two rows.
    for (qint64 id : alaids) {
        QSqlQuery& q = db.execCached(sql, {id});
        if (q.next()) {
            const db::Row row(q);
            Bestandszeile z;
            z.alaid = row.id(A::ala_nid);
            z.artikel = row.id(A::ala_nartid);
            z.lagerort = row.text(P::lpl_cbez).trimmed();
            z.nr = row.text(R::art_nnr).trimmed();
            z.artikelname = row.text(R::art_ckbez).trimmed();
            z.laenge = toDecimal(row.value(A::ala_nh));
            z.breite = toDecimal(row.value(A::ala_nb));
            z.mindestbestand = toDecimal(row.value(A::ala_nmbest));
            z.datum = Value(row.value(A::ala_dadatum).toDate()).toDate();  // the empty date (0001-01-01) stays empty
            z.anfangsbestand = toDecimal(row.value(A::ala_nabestand));
            z.bestand = toDecimal(row.value(A::ala_nbestand));
            z.einheit = row.text(E::ein_cbez).trimmed();
            out.push_back(z);
        }
        q.finish();
    }
    return out;
}

namespace {

Value menge3(const db::Decimal& d) { return Value::numeric(d, 3); }

// With no changed row this commits an empty transaction and reports ok with 0 movements.
Korrekturergebnis speichern(StockContext& context, const std::vector<Bestandszeile>& zeilen) {
    db::Database& db = *context.database;
    db::DataSession session(db);
    frame::attachStandardHooks(session, context.userId);
    Korrekturergebnis r;
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    // The articles' rows locked in key order, as the posting routine locks them.
    std::set<qint64> artikel;
    for (const Bestandszeile& z : zeilen)
        if (z.geaendert)
            artikel.insert(z.artikel);
    // The set yields each article once and in ascending order, so two runs that share articles 5
    // and 9 cannot each hold one and wait for the other.
    for (qint64 id : artikel)
        loadArticle(session, id, true);
    // Taken once, so that all movements of one save carry the same day and year even if it runs
    // past midnight.
    const QDate heute = QDate::currentDate();
    std::set<qint64> betroffen;
    for (const Bestandszeile& z : zeilen) {
        if (!z.geaendert)
            continue;
        // Must come before updateRow: the difference below needs the quantity from before the
        // correction.
        const std::optional<Parcel> p = loadParcel(session, z.alaid);
        if (!p) {
            r.fehler = QStringLiteral("Der Lagerbestand %1 wurde inzwischen gelöscht. Es wurde nichts gespeichert.").arg(z.alaid);
            // Returns before the commit, so parcels already updated in this loop are not kept
            // either.
            return r;
        }
        updateRow(session, A::kTable, A::ala_nid, z.alaid,
                  {{A::ala_nbestand, menge3(z.bestand)},
                   {A::ala_nabestand, menge3(z.anfangsbestand)},
                   {A::ala_dadatum, z.datum.isValid() ? Value(z.datum) : Value::empty(db::FieldType::Date)}});
        // Measured against the parcel as it is now, not as the grid showed it. If the grid showed
        // 10, the user entered 12 and a posting meanwhile left 7, the movement is +5, not +2.
        const db::Decimal diff = minus(z.bestand, p->bestand);
        // A change to only the opening stock or its date writes no movement, but the article's
        // total is still recomputed.
        if (!diff.isZero()) {
            insertRow(session, L::kTable,
                      {{L::lag_nartid, Value(p->article)},
                       {L::lag_nmenge, menge3(diff)},
                       {L::lag_nplatz, Value(p->place)},
                       {L::lag_dldate, Value(heute)},
                       {L::lag_nbjahr, Value(heute.year())},
                       {L::lag_nlnr, Value(kBestandsaenderung)},
                       {L::lag_nbreit, Value::numeric(p->b, 2)},
                       {L::lag_nhoch, Value::numeric(p->h, 2)},
                       {L::lag_ndick, Value::numeric(p->dick, 2)},
                       {L::lag_nalaid, Value(z.alaid)},
                       {L::lag_nuser, Value(qint64(context.userId))}});
            ++r.bewegungen;
        }
        betroffen.insert(p->article);
    }
    // Runs once per article however many of its parcels changed. Only the stock on hand is stored;
    // the open purchase quantity, which a correction does not affect, is left alone.
    for (qint64 id : betroffen)
        updateRow(session, R::kTable, R::art_nid, id, {{R::art_nbestand, menge3(recomputeTotals(db, id).nbestand)}});
    tx.commit();
    // Set only after the commit has gone through, so ok means the changes are stored.
    r.ok = true;
    return r;
}

}  // namespace

Korrekturergebnis bestaendeSpeichern(StockContext& context, const std::vector<Bestandszeile>& zeilen) {
    // An exception is turned into a fresh result with ok false and the message in fehler, so
    // callers check one result for both kinds of failure.
    try {
        return speichern(context, zeilen);
    } catch (const std::exception& e) {
        Korrekturergebnis r;
        r.fehler = frame::userErrorMessage(e);
        return r;
    }
}

}  // namespace mivo::stock::inventory
