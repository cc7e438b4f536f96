/*
 * Turns a purchase position's stored deliveries into stock postings and swaps them for those
 * booked before. positionBuchen runs the full path: positionsBestand reads the rows, richtung
 * picks sign and kind, buchungenPlanen works out the list without touching the database, and
 * ersetzendBuchen reverses the earlier postings and books the new ones through stock::lagbuchen.
 * abgleichendBuchen takes a finished plan instead and rebooks just the keys whose content differs.
 * Nothing here begins or commits a transaction, so the caller has to hold one around the booking
 * functions and roll back when they throw; otherwise a reversal could remain without its
 * replacement.
 */
#include "purchase/PositionBuchungen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace B = F::bestelldetails;

// The branches are tried in a fixed order and the first that applies returns. A position with
// serial numbers therefore gets postings that name no partial delivery and ignore the links, even
// when it has both.
std::vector<stock::Buchung> buchungenPlanen(const PositionsBestand& p, const Richtung& r, std::vector<int>* fehlend) {
    std::vector<stock::Buchung> out;
    // Claims beyond the delivered quantity leave nothing usable: 3 delivered and 5 claimed gives
    // 0, not -2, so that a claim cannot turn a receipt into an issue.
    const db::Decimal brauchbar = std::max(minus(p.geliefert, p.reklamiert), db::Decimal());
    const auto buchung = [&](const db::Decimal& menge, qint64 nadtid) {
        stock::Buchung b;
        b.nbdtid = p.bdtid;
        b.nartid = p.nartid;
        // The branches below pass positive quantities and the sign is set here alone: 4 pieces
        // become -4 for an issue.
        b.nmenge = r.vorzeichen < 0 ? -menge : menge;
        b.nplaid = p.nplaid;
        b.ddatum = p.datum;
        b.clsnr = p.lsnr;
        b.lnorevert = true;
        b.nadtid = nadtid;
        b.nb = p.nb;
        b.nh = p.nh;
        b.ndick = p.ndick;
        b.cser = p.charge;
        b.lxres = r.reservierung;
        b.lbestandsbuchung = r.bestandsbuchung;
        return b;
    };
    if (!p.serien.empty()) {
        // Fractions of a piece are dropped, so 2.7 usable asks for the running numbers 1 and 2. A
        // quantity that yields no integer counts as 0.
        const qint64 stueck = brauchbar.truncated().toInt64().value_or(0);
        for (int lfd = 1; lfd <= stueck; ++lfd) {
            const auto it = p.serien.find(lfd);
            // A gap does not end the loop: with three usable pieces and texts for 1 and 3, those
            // two are posted and 2 is reported.
            if (it == p.serien.end()) {
                if (fehlend)
                    fehlend->push_back(lfd);
                continue;
            }
            stock::Buchung b = buchung(db::Decimal(1), p.nadtid);
            // The serial text takes the place of the position's charge that the lambda filled in.
            b.cser = it->second;
            out.push_back(b);
        }
        return out;
    }
    if (!p.links.empty()) {
        std::vector<std::pair<qint64, db::Decimal>> anteile;  // sales position, share
        db::Decimal rest = brauchbar;
        for (const PositionsBestand::Link& l : p.links) {
            // The min keeps the links from sharing out more than is usable; the max turns a
            // negative link quantity into 0, which would otherwise enlarge the rest for the links
            // after it. With 10 usable and links of 6 and 7 the shares are 6 and 4.
            const db::Decimal teil = std::max(std::min(l.geliefert, rest), db::Decimal());
            if (teil.sign() > 0)
                anteile.emplace_back(l.nadtid, teil);
            rest = minus(rest, teil);
        }
        // What no link's share takes stays in stock all the same, without a sales position.
        if (rest.sign() > 0)
            anteile.emplace_back(0, rest);
        if (p.teile.empty()) {
            for (const auto& [nadtid, teil] : anteile)
                out.push_back(buchung(teil, nadtid));
            return out;
        }
        // With partial deliveries each share is taken from the deliveries in order, so that a
        // posting is keyed by position, partial delivery and sales position alike, whichever
        // writer made it.
        std::size_t k = 0;
        // The index k carries over from one delivery to the next, so a share may span several
        // deliveries and a delivery several shares. Shares of 6 and 4 over two deliveries of 5
        // give 5 from the first, then 1 and 4 from the second.
        for (const PositionsBestand::Teil& t : p.teile) {
            db::Decimal menge = std::max(minus(t.menge, t.reklamiert), db::Decimal());
            // Both conditions are needed: a fully claimed delivery has nothing to hand out, and
            // once the shares are used up anteile[k] would be out of range.
            while (menge.sign() > 0 && k < anteile.size()) {
                const db::Decimal teil = std::min(menge, anteile[k].second);
                stock::Buchung b = buchung(teil, anteile[k].first);
                b.nteiid = t.id;
                // The delivery's own place wins; 0 keeps the position's place already set by the
                // lambda.
                if (t.nplaid != 0)
                    b.nplaid = t.nplaid;
                out.push_back(b);
                // As teil is the smaller of the two, a pass uses up the delivery or the share or
                // both, which is what ends the loop.
                menge = minus(menge, teil);
                anteile[k].second = minus(anteile[k].second, teil);
                if (anteile[k].second.sign() <= 0)
                    ++k;
            }
        }
        return out;
    }
    if (!p.teile.empty()) {
        for (const PositionsBestand::Teil& t : p.teile) {
            // Quantities come from the deliveries alone here, not from the position's total. An
            // overclaimed delivery is skipped and not set off against the others: 5 with 7 claimed
            // beside an unclaimed 4 gives one posting of 4.
            const db::Decimal menge = minus(t.menge, t.reklamiert);
            if (menge.sign() <= 0)
                continue;
            stock::Buchung b = buchung(menge, p.nadtid);
            b.nteiid = t.id;
            if (t.nplaid != 0)
                b.nplaid = t.nplaid;
            out.push_back(b);
        }
        return out;
    }
    if (brauchbar.sign() > 0)
        out.push_back(buchung(brauchbar, p.nadtid));
    return out;
}

namespace {

QString falsch(db::Database& d) { return d.falseLiteral(); }

}  // namespace

// Reads straight from the database, so values still held in a cursor have to be written before
// they can show up here.
PositionsBestand positionsBestand(db::Database& database, qint64 bdtid) {
    PositionsBestand p;
    p.bdtid = bdtid;
    const QString no = falsch(database);
    {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", B::bdt_nartid,
                                                B::bdt_nlplid, B::bdt_nadtid, B::bdt_nmenge2, B::bdt_nmenge3, B::bdt_nbreit, B::bdt_nhoch,
                                                B::bdt_ndick, B::bdt_dldate2, B::bdt_clsnr, B::bdt_ccharge, B::kTable, B::bdt_nid),
                                    {bdtid});
        // An unknown id comes back with nartid 0, which positionBuchen takes as nothing to post.
        if (!q.next())
            return p;
        const db::Row row(q);
        p.nartid = row.id(B::bdt_nartid);
        p.nplaid = row.id(B::bdt_nlplid);
        p.nadtid = row.id(B::bdt_nadtid);
        p.geliefert = stock::toDecimal(row.value(B::bdt_nmenge2));
        p.reklamiert = stock::toDecimal(row.value(B::bdt_nmenge3));
        p.nb = stock::toDecimal(row.value(B::bdt_nbreit));
        p.nh = stock::toDecimal(row.value(B::bdt_nhoch));
        p.ndick = stock::toDecimal(row.value(B::bdt_ndick));
        p.datum = db::fromVariant(row.value(B::bdt_dldate2)).toDate();
        p.lsnr = row.text(B::bdt_clsnr);
        p.charge = row.text(B::bdt_ccharge);
    }
    namespace R = F::serials;
    QSqlQuery s = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", R::ser_nlfd,
                                            R::ser_cser, R::kTable, R::ser_nbdtid, R::ser_nid)
                                    .arg(no),
                                {bdtid});
    const db::Row serie(s);
    // emplace keeps the first entry of a running number, so among duplicates the row with the
    // lowest ser_nid wins. Blank texts are left out and thus count as missing when the plan is
    // made.
    while (s.next())
        if (const QString nummer = serie.text(R::ser_cser).trimmed(); !nummer.isEmpty())
            p.serien.emplace(serie.value(R::ser_nlfd).toInt(), nummer);
    namespace L = F::auftragbestell;
    QSqlQuery l = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", L::aub_nadtid,
                                            L::aub_nmenge2, L::kTable, L::aub_nbdtid, L::aub_nid)
                                    .arg(no),
                                {bdtid});
    const db::Row link(l);
    while (l.next())
        p.links.push_back({link.id(L::aub_nadtid), stock::toDecimal(link.value(L::aub_nmenge2))});
    namespace T = F::teillieferungen;
    QSqlQuery t = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", T::tei_nid,
                                            T::tei_nlplid, T::tei_nmenge, T::tei_nmenge3, T::kTable, T::tei_nbdtid, T::tei_nid)
                                    .arg(no),
                                {bdtid});
    const db::Row teil(t);
    while (t.next())
        p.teile.push_back({teil.id(T::tei_nid), teil.id(T::tei_nlplid), stock::toDecimal(teil.value(T::tei_nmenge)),
                           stock::toDecimal(teil.value(T::tei_nmenge3))});
    return p;
}

namespace {

// Turns a refusal into an exception, which skips the postings still to come and lets
// positionSpeichern roll back what was booked before it.
void pruefen(const stock::PostingResult& r) {
    if (!r.wentThrough())
        throw db::DbError(db::DbErrorKind::Other, r.cerror);
}

}  // namespace

// The early returns leave existing postings as they are. A position whose delivered quantity went
// back to 0 is different: it goes on with an empty plan, so that its old postings get reversed.
QString positionBuchen(db::DataSession& session, stock::StockContext& context, qint64 bdtid, const BuchungsBeleg& beleg) {
    if ((beleg.art != 0 && beleg.art != 4) || beleg.direkt)
        return {};
    if (frame::gettestsetting(QStringLiteral("vomlagerlaenge")).trimmed() == u"1")
        return {};
    db::Database& database = session.database();
    const QString no = falsch(database);
    PositionsBestand p = positionsBestand(database, bdtid);
    if (p.nartid == 0)
        return {};
    namespace M = F::lagerbewegungen;
    // The count decides three things: whether a delivered quantity of 0 still needs work, whether
    // a missing place stops the booking, and whether ersetzendBuchen reverses first.
    const int frueher = database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", M::kTable, M::lag_nbtdid)
                                            .arg(no),
                                        {bdtid})
                            .toInt();
    if (p.geliefert.isZero() && frueher == 0)
        return {};
    namespace AL = F::artlager;
    namespace AR = F::artikel;
    // With no place on the position, the article's is taken if its rows name exactly one; with
    // several the choice would be arbitrary and nplaid stays 0. This has to happen before the
    // planning, which copies nplaid into the postings.
    if (p.nplaid == 0) {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", AL::ala_nlagid, AL::kTable,
                                                AL::ala_nartid)
                                        .arg(no),
                                    {p.nartid});
        std::vector<qint64> plaetze;
        while (q.next())
            plaetze.push_back(q.value(0).toLongLong());
        if (plaetze.size() == 1)
            p.nplaid = plaetze.front();
    }
    const Richtung r = richtung(database, beleg, context.settings);
    std::vector<int> fehlend;
    // Planning is skipped outright for a delivered quantity of 0, because stored partial
    // deliveries would otherwise still produce postings from their own quantities.
    std::vector<stock::Buchung> plan = p.geliefert.isZero() ? std::vector<stock::Buchung>{} : buchungenPlanen(p, r, &fehlend);
    // A partial delivery posts at its own place, else at the position's: only a posting left
    // without either has no place.
    if (frueher == 0 && std::any_of(plan.begin(), plan.end(), [](const stock::Buchung& b) { return b.nplaid == 0; })) {
        // The flag decides only whether the user gets a notice. Either way nothing is booked, so a
        // single posting without a place holds back the whole plan.
        const bool lagerartikel =
            db::fromVariant(database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AR::art_llager, AR::kTable, AR::art_nid), {p.nartid}))
                .toBool();
        if (lagerartikel)
            return QStringLiteral("Sie haben keinen Lagerort eingegeben, es werden keine Lagerbuchungen durchgeführt!");
        return {};
    }
    // Missing serial numbers are logged with the running number in the entry's line field; the
    // pieces that do have a text are still booked.
    for (int lfd : fehlend) {
        frame::ErrorLogEntry e;
        e.message = QStringLiteral("interner Fehler beim Buchen der Lagerbewegungen");
        e.programFile = QStringLiteral("bestellpos");
        e.currentTable = QString::fromUtf8(F::serials::kTable);
        e.line = lfd;
        frame::appendErrorLog(e);
    }
    ersetzendBuchen(session, context, bdtid, p.nartid, p.nplaid, std::move(plan), frueher);
    return {};
}

// The issue is tested first and rules out a reservation. When neither applies, the defaults of
// Richtung stand for a plain receipt.
Richtung richtung(db::Database& database, const BuchungsBeleg& beleg, const stock::PostingSettings& settings) {
    Richtung r;
    namespace D = F::adresse;
    // A value supplied by the caller saves the query, and supplier 0 counts as not standing for
    // own stock.
    const bool eigenesLager = beleg.lagerLieferant ? *beleg.lagerLieferant :
        beleg.lieferant != 0 &&
        db::fromVariant(database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adr_llager, D::kTable, D::adr_nid), {beleg.lieferant}))
            .toBool();
    if (beleg.art == 4 || eigenesLager) {
        r.vorzeichen = -1;
        r.bestandsbuchung = true;
    } else if (settings.lagernichtauftrag && beleg.auftrag != 0) {
        namespace A = F::auftrag;
        const QVariant lager = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_llager, A::kTable, A::auf_nid), {beleg.auftrag});
        // Without a valid value from the lookup there is no reservation, and the posting stays a
        // receipt.
        r.reservierung = lager.isValid() && !db::fromVariant(lager).toBool();
    }
    return r;
}

// The reversal has to precede the new postings: selecting by the position alone, it would take
// back the new ones as well if it came later. An empty plan leaves just the reversal.
void ersetzendBuchen(db::DataSession& session, stock::StockContext& context, qint64 bdtid, qint64 nartid, qint64 nplaid,
                     std::vector<stock::Buchung> plan, std::optional<int> gezaehlt) {
    db::Database& database = session.database();
    namespace M = F::lagerbewegungen;
    const int frueher = gezaehlt ? *gezaehlt : database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", M::kTable, M::lag_nbtdid)
                                            .arg(database.falseLiteral()),
                                        {bdtid})
                            .toInt();
    for (stock::Buchung& b : plan)
        b.lnorevert = true;
    // The first posting reverses every earlier one of the position; only a posting naming
    // neither a sales position nor a partial delivery selects them all, so otherwise the
    // reversal by the position alone goes first, posting nothing.
    if (frueher > 0) {
        if (!plan.empty() && plan.front().nadtid == 0 && plan.front().nteiid == 0) {
            // This posting reverses and books in one call; the others keep lnorevert set, or they
            // would undo it.
            plan.front().lnorevert = false;
        } else {
            // Sales position and partial delivery are left unset on purpose, as this is what makes
            // the reversal cover the whole position.
            stock::Buchung storno;
            storno.nbdtid = bdtid;
            storno.nartid = nartid;
            storno.nplaid = nplaid;
            storno.lbestandsbuchung = true;
            storno.nurStornieren = true;
            pruefen(stock::lagbuchen(context, session, storno));
        }
    }
    for (const stock::Buchung& b : plan)
        pruefen(stock::lagbuchen(context, session, b));
}

namespace {

// What one key of the position's postings holds: each posting's quantity (a reservation's
// reserved quantity) and charge, in order.
using Schluessel = std::pair<qint64, qint64>;  // partial delivery, sales position
using Inhalt = std::vector<std::pair<db::Decimal, QString>>;

}  // namespace

// Booked rows and planned postings are gathered in maps under the same key and then compared key
// by key. Entries whose partial delivery is not in teile are dropped on both sides, so the
// postings of other deliveries are neither compared nor reversed.
void abgleichendBuchen(db::DataSession& session, stock::StockContext& context, qint64 bdtid, qint64 nartid,
                       const std::vector<stock::Buchung>& plan, const std::set<qint64>& teile) {
    db::Database& database = session.database();
    namespace M = F::lagerbewegungen;
    std::map<Schluessel, Inhalt> gebucht, geplant;
    std::map<Schluessel, std::vector<stock::Buchung>> buchungen;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", M::lag_nteiid,
                                            M::lag_nadtid, M::lag_nmenge, M::lag_lres, M::lag_nresmenge, M::lag_cser, M::kTable, M::lag_nbtdid)
                                    .arg(database.falseLiteral()),
                                {bdtid});
    const db::Row row(q);
    while (q.next()) {
        const Schluessel k{row.id(M::lag_nteiid), row.id(M::lag_nadtid)};
        if (!teile.count(k.first))
            continue;
        // A reservation keeps its quantity in another column, so the column is chosen per row
        // before it is held against the planned nmenge.
        const db::Decimal menge = stock::toDecimal(row.value(db::fromVariant(row.value(M::lag_lres)).toBool() ? M::lag_nresmenge : M::lag_nmenge));
        Inhalt& i = gebucht[k];  // a key of error rows only is there, empty
        if (!menge.isZero())
            i.emplace_back(menge, row.text(M::lag_cser).trimmed());
    }
    // The read is finished before the postings below write to the same table.
    q.finish();
    for (const stock::Buchung& b : plan) {
        const Schluessel k{b.nteiid, b.nadtid};
        if (!teile.count(k.first))
            continue;
        geplant[k].emplace_back(b.nmenge, b.cser.trimmed());
        buchungen[k].push_back(b);
    }
    // Sorts a copy by quantity and then charge, since the order of rows says nothing: 3 and 5
    // booked equals 5 and 3 planned.
    const auto sortiert = [](Inhalt i) {
        std::sort(i.begin(), i.end(), [](const auto& a, const auto& b) {
            const int c = db::Decimal::compare(a.first, b.first);
            return c != 0 ? c < 0 : a.second < b.second;
        });
        return i;
    };
    // In the plan's order, then the keys the plan no longer has.
    std::vector<Schluessel> alle;
    for (const stock::Buchung& b : plan)
        if (const Schluessel k{b.nteiid, b.nadtid}; teile.count(k.first) && std::find(alle.begin(), alle.end(), k) == alle.end())
            alle.push_back(k);
    for (const auto& [k, i] : gebucht)
        if (!geplant.count(k))
            alle.push_back(k);
    for (const Schluessel& k : alle) {
        const auto g = gebucht.find(k);
        const bool frueher = g != gebucht.end();
        // Empty content must not pass as equal. A key with zero rows only that the plan has
        // dropped would otherwise match its empty plan and never be reversed.
        if (frueher && !g->second.empty() && sortiert(g->second) == sortiert(geplant[k]))
            continue;
        if (!frueher && geplant[k].empty())
            continue;
        // For a key the plan no longer has, this yields an empty list, which leads to the pure
        // reversal below.
        std::vector<stock::Buchung>& neu = buchungen[k];
        for (stock::Buchung& b : neu) {
            b.lnorevert = true;
            // Ties the reversal to exactly this key; without it, a key of 0 and 0 would select the
            // postings of the whole position.
            b.genauerSchluessel = true;
        }
        if (frueher) {
            if (!neu.empty()) {
                // One posting reverses the key and the rest must not. If 3 and 5 replace an old 8,
                // the 3 takes back the 8 and the 5 is simply added.
                neu.front().lnorevert = false;
            } else {
                stock::Buchung storno;
                storno.nbdtid = bdtid;
                storno.nartid = nartid;
                storno.nteiid = k.first;
                storno.nadtid = k.second;
                storno.genauerSchluessel = true;
                storno.nurStornieren = true;
                pruefen(stock::lagbuchen(context, session, storno));
            }
        }
        for (const stock::Buchung& b : neu)
            pruefen(stock::lagbuchen(context, session, b));
    }
}

}  // namespace mivo::purchase
