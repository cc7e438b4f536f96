/*
 * Works out from the single rows what an article's stock records should say and lists each
 * difference as a line of text. Parcels, movements and opening figures are loaded first and
 * matched by parcel id. The parcels are checked one by one, then the journal, and last the
 * article's totals. The sums are decimal, so the comparisons need no tolerance; an overflow throws
 * instead of giving a line.
 */
#include "stock/StockInvariants.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/StockRecords.h"
#include "stock/StockTotals.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <map>
#include <set>

namespace mivo::stock {

namespace F = mivo::fields;

QStringList checkStockInvariants(db::Database& database, qint64 articleId) {
    namespace A = F::artlager;
    namespace L = F::lagerbewegungen;
    namespace R = F::artikel;
    namespace P = F::lagerplatz;
    QStringList out;
    db::DataSession session(database);
    const std::vector<Parcel> parcels = loadParcels(session, db::sqlText(u"{} = ?", A::ala_nartid), {articleId});
    const std::vector<Movement> rows = loadMovements(session, db::sqlText(u"{} = ?", L::lag_nartid), {articleId});

    // Opening stock and its date are not part of Parcel: read them here, exactly.
    db::Cursor& opening = session.openTable(QString::fromLatin1(A::kTable), QStringLiteral("opening"),
                                            db::OpenSpec{db::sqlText(u"{} = ?", A::ala_nartid), {articleId}});
    // Used twice: for the starting quantity of each parcel, and further down as the set of
    // existing parcels a movement may name.
    std::map<qint64, std::pair<db::Decimal, QDate>> openings;
    for (opening.first(); !opening.eof(); opening.next())
        openings[opening.id()] = {opening.value(QString::fromLatin1(A::ala_nabestand)).toDecimal(),
                                  opening.value(QString::fromLatin1(A::ala_dadatum)).toDate()};

    for (const Parcel& p : parcels) {
        // The journal explains the quantity: from the opening stock on, by the movements dated
        // after it; or, when the opening stock was stated again without a movement (the levels
        // grid does so), from nothing, by all its movements.
        db::Decimal stock = openings[p.id].first, all, reserved;
        const QDate from = openings[p.id].second;
        for (const Movement& m : rows) {
            if (m.nalaid != p.id)
                continue;
            // Movements of the opening day are already inside the opening stock. With an opening
            // of 10 on day 5, +4 on day 5 and -3 on day 6, stock becomes 7 and all becomes 1.
            // Without a valid opening date every movement of the parcel counts.
            if (!from.isValid() || m.dldate > from)
                stock = plus(stock, m.nmenge);
            all = plus(all, m.nmenge);
            if (m.lres)
                reserved = plus(reserved, m.resmenge);
        }
        // Either explanation is enough, so 7 and 1 would both pass in that example; the line names
        // only the first as the expected quantity.
        if (stock != p.bestand && all != p.bestand)
            out << QStringLiteral("Lagerbestand %1: %2 statt %3 aus Anfangsbestand und Bewegungen")
                       .arg(p.id).arg(p.bestand.toString(), stock.toString());
        if (reserved != p.resmenge)
            out << QStringLiteral("Lagerbestand %1: reserviert %2 statt %3 aus den Reservierungen")
                       .arg(p.id).arg(p.resmenge.toString(), reserved.toString());
    }
    // A reversal row is reported only when nbtdid or nadtid is set; one without either may stay in
    // the journal.
    for (const Movement& m : rows)
        if (m.nlnr.startsWith(QLatin1String("Storno ")) && (m.nbtdid != 0 || m.nadtid != 0))
            out << QStringLiteral("Stornobuchung %1 ist noch gültig").arg(m.id);
    // A deleted parcel keeps its movements, its deletion row among them.
    std::set<qint64> deleted;
    QSqlQuery gone = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::ala_nid, A::kTable, A::ala_nartid) +
                                       database.trueLiteral(),
                                   {articleId});
    while (gone.next())
        deleted.insert(gone.value(0).toLongLong());
    // Zero means that the movement names no parcel, which is allowed.
    for (const Movement& m : rows)
        if (m.nalaid != 0 && !openings.count(m.nalaid) && !deleted.count(m.nalaid))
            out << QStringLiteral("Bewegung %1 nennt einen Lagerbestand, den es nicht gibt").arg(m.id);

    // Stock on hand and open purchase quantity, summed here row by row and exactly.
    std::map<qint64, bool> livePlaces;
    QSqlQuery pl = database.exec(
        db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = ", P::lpl_nid, P::kTable) + database.falseLiteral());
    while (pl.next())
        livePlaces[pl.value(0).toLongLong()] = true;
    db::Decimal onHand;
    // A parcel at a deleted place, or one with lrest set, adds nothing.
    for (const Parcel& p : parcels)
        if (livePlaces.count(p.place) && !p.lrest)
            onHand = plus(onHand, p.bestand);
    const StockTotals fresh = recomputeTotals(database, articleId);
    if (fresh.nbestand != onHand)
        out << QStringLiteral("Lagerbestand der Teile %1 statt %2").arg(fresh.nbestand.toString(), onHand.toString());
    QSqlQuery a = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::art_nbestand, R::art_nbestellt,
                                            R::kTable, R::art_nid),
                                {articleId});
    // Without an article row both comparisons are skipped. The stock is held against the sum built
    // above, the open purchase quantity against the recompute, since no sum of it is built here.
    if (a.next()) {
        if (toDecimal(a.value(0)) != onHand)
            out << QStringLiteral("%1 %2 statt %3").arg(QLatin1String(R::art_nbestand), toDecimal(a.value(0)).toString(), onHand.toString());
        if (toDecimal(a.value(1)) != fresh.nbestellt)
            out << QStringLiteral("%1 %2 statt %3")
                       .arg(QLatin1String(R::art_nbestellt), toDecimal(a.value(1)).toString(), fresh.nbestellt.toString());
    }
    return out;
}

}  // namespace mivo::stock
