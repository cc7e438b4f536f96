/*
 * Breaks an article's proposed purchase quantity down into the sales and production positions that
 * cause it and a stock remainder, and can withdraw the part caused by positions. Both directions
 * take their positions from stock::auftragsbestand and filter them with the same fuerEinkauf test,
 * so what is shown and what is withdrawn rest on one selection. The rows of vorschlagszeilen are
 * turned by alsCurValues into the maps the purchase run reads.
 */
#include "purchase/Bestellvorschlag.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockRecords.h"
#include "stock/StockSettings.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace mivo::purchase {

namespace F = mivo::fields;
using db::Decimal;

namespace {

// A result that Decimal cannot represent counts as 0 in this file, while the functions of the same
// name in Betraege.cpp throw.
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(Decimal()); }
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(Decimal()); }

// A production requirement (sub-assembly demand) is the production proposal's, not the purchase's.
bool fuerEinkauf(const stock::CountedPosition& p) { return !p.lprod || (!p.lprodstu && !p.npos.contains(QLatin1Char('.'))); }

// Production positions are reduced by what is finished, sales positions by what is delivered: 10
// ordered with 4 delivered leaves 6. The result can be negative after an over-delivery;
// vorschlagszeilen drops such positions.
Decimal offen(const stock::CountedPosition& p) { return minus(p.nmenge, p.lprod ? p.ngefertigt : p.ngeliefert); }

// What linked, live, not cancelled purchase positions of the article already cover of the position.
Decimal gedeckt(db::Database& db, qint64 artikel, qint64 adtid) {
    namespace AB = F::auftragbestell;
    namespace D = F::bestelldetails;
    // Both the link and the purchase position must be live, and the position must be for the same
    // article, so a link to a purchase of another article covers nothing here.
    const QString sql = db::sqlText(u"SELECT SUM(l.{}) FROM {} l JOIN {} d ON d.{} = l.{} WHERE l.{} = ? AND d.{} = ? AND d.{} = ", AB::aub_nmenge,
                                    AB::kTable, D::kTable, D::bdt_nid, AB::aub_nbdtid, AB::aub_nadtid, D::bdt_nartid, D::bdt_lstorno) +
                        db.falseLiteral() + QStringLiteral(" AND ") + db::liveRows(db, "l") + QStringLiteral(" AND ") + db::liveRows(db, "d");
    return stock::toDecimal(db.scalar(sql, {adtid, artikel}));
}

QString belegText(db::Database& db, qint64 adtid) {
    namespace D = F::auftragdetail;
    namespace O = F::auftrag;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT o.{}, d.{} FROM {} d JOIN {} o ON o.{} = d.{} WHERE d.{} = ?", O::auf_cfaufnr, D::adt_npos,
                                      D::kTable, O::kTable, O::auf_nid, D::adt_naufid, D::adt_nid),
                          {adtid});
    return q.next() ? q.value(0).toString().trimmed() + QLatin1Char('/') + q.value(1).toString().trimmed() : QString();
}

QString artikelText(db::Database& db, qint64 artikel) {
    namespace A = F::artikel;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nnr, A::art_ckbez, A::kTable, A::art_nid), {artikel});
    return q.next() ? q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed() : QString();
}

}  // namespace

// For a proposal of 50 with one sales position open at 20, of which 5 are covered, and one
// production position open at 10, the rows are Artikel 50, Auftrag 15, Produktion 10 and Lager 25.
// Ids of 0 or below are skipped, and every other article gets its head row even when nothing
// follows.
std::vector<Vorschlagszeile> vorschlagszeilen(db::Database& db, int userId, const std::vector<VorschlagsArtikel>& artikel) {
    const stock::OpenOrderSettings settings = stock::readOpenOrderSettings();
    std::vector<Vorschlagszeile> out;
    for (const VorschlagsArtikel& a : artikel) {
        if (a.artikel <= 0)
            continue;
        out.push_back({a.artikel, QStringLiteral("Artikel"), a.menge, 0, 0, artikelText(db, a.artikel)});
        Decimal summe;
        for (const stock::CountedPosition& p : stock::auftragsbestand(db, userId, settings, a.artikel, false, true)) {
            if (!fuerEinkauf(p))
                continue;
            const Decimal rest = minus(offen(p), gedeckt(db, a.artikel, p.adtId));
            if (rest.sign() <= 0)
                continue;
            out.push_back({a.artikel, p.lprod ? QStringLiteral("Produktion") : QStringLiteral("Auftrag"), rest, p.aufId, p.adtId,
                           belegText(db, p.adtId)});
            summe = plus(summe, rest);
        }
        // If the positions already reach or exceed the proposed quantity, there is no stock row;
        // the position rows are not cut down to fit the proposal.
        if (const Decimal lager = minus(a.menge, summe); lager.sign() > 0)
            out.push_back({a.artikel, QStringLiteral("Lager"), lager, 0, 0, QStringLiteral("Mindestbestand")});
    }
    return out;
}

// The head rows are passed on too, with 0 for both order ids, so a reader has to tell them apart
// by typ. The quantity travels as text, which avoids a detour through floating point.
QVariantList alsCurValues(const std::vector<Vorschlagszeile>& zeilen) {
    QVariantList out;
    for (const Vorschlagszeile& z : zeilen)
        out << QVariantMap{{QStringLiteral("cur_nartid"), z.artikel},
                           {QStringLiteral("typ"), z.typ},
                           {QStringLiteral("menge"), z.menge.toString()},
                           {QStringLiteral("cur_naufid"), z.aufid},
                           {QStringLiteral("cur_nadtid"), z.adtid}};
    return out;
}

// Unlike vorschlagszeilen, this does not subtract what purchases already cover, so fully covered
// positions are marked as well. An article without a matching position is left out completely,
// including the recomputation.
int vorschlaegeLoeschen(db::DataSession& session, const std::vector<qint64>& artikel) {
    namespace Z = F::adtzusatz;
    db::Database& db = session.database();
    const stock::OpenOrderSettings settings = stock::readOpenOrderSettings();
    const QString tabelle = QString::fromUtf8(Z::kTable);
    const QString haken = QString::fromUtf8(Z::adz_lkeinvorschlag);
    // Counted before the writes: the counting gives up its own transaction, which would doom an
    // enclosing one.
    std::vector<std::pair<qint64, std::vector<qint64>>> positionen;
    for (qint64 art : artikel) {
        if (art <= 0)
            continue;
        std::vector<qint64> ids;
        for (const stock::CountedPosition& p : stock::auftragsbestand(session, settings, art, false, true))
            if (fuerEinkauf(p))
                ids.push_back(p.adtId);
        if (!ids.empty())
            positionen.emplace_back(art, std::move(ids));
    }
    int markiert = 0;
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    for (const auto& [art, ids] : positionen) {
        for (qint64 adt : ids) {
            // The extra row of a sales position may not exist yet: an update that touches no row
            // is followed by an insert carrying the key and the mark.
            if (session.updateWhere(tabelle, {{haken, true}}, db::sqlText(u"{} = ?", Z::adz_nadtid), {adt}) == 0)
                session.insertRow(tabelle, {{QString::fromUtf8(Z::adz_nadtid), adt}, {haken, true}});
            // Counts positions handled, including those that carried the mark before.
            ++markiert;
        }
        // Runs after all marks of the article are set, so the recomputation sees them, and before
        // the commit, so marks and quantities are saved together.
        stock::auftragsbestand(session, settings, art);
    }
    tx.commit();
    return markiert;
}

}  // namespace mivo::purchase
