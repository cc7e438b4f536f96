/*
 * Turns the rows of a goods receipt list into stored deliveries and stock postings. After the
 * checks and the user's answer one transaction runs, and its steps depend on their order: the
 * position rows are held and then read into Position snapshots, partial deliveries are written
 * before the totals are summed from them, and stock is posted after both. The set of changed
 * positions, filled while rows are written, decides what is posted. The list itself is altered on
 * the way and put back on failure, while a refused posting is collected as text and does not stop
 * the save.
 */
#include "stock/receipt/EingangSpeichern.h"

#include "articles/MengeBerechnen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/Bestellmenge.h"
#include "purchase/PositionBuchungen.h"
#include "purchase/Positionspreis.h"
#include "purchase/Preiseintrag.h"
#include "purchase/Statuspruefung.h"
#include "purchase/Verknuepfungen.h"
#include "schema/Fields.h"
#include "stock/PrepaymentLock.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::stock::receipt {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
namespace S = F::bestell;
namespace L = F::auftragbestell;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
Value menge3(const Decimal& d) { return Value::numeric(d, 3); }

// What the save reads of a position before writing it.
struct Position {
    qint64 id = 0, nartid = 0, nadtid = 0;
    QString pos;
    // nmenge is the ordered quantity, nmenge2 the delivered one and nmenge3 the complained share.
    // The stored nmenge2 includes nmenge3, while the list rows carry their liefermenge without it,
    // so the share is added again on writing.
    Decimal nmenge, nmenge2, nmenge3, ngew;
    QString crgnr, clsnr, ccharge;
    QDate dldate2;
    qint64 nlplid = 0, nperid2 = 0;
    bool lgeprueft = false;
    int teile = 0;  // stored partial deliveries
};

// Reads the document's positions that are not deleted, keyed by id. A list row whose position is
// missing from this map is passed over by the later steps. The values are a snapshot: apart from
// nmenge and teile they are not updated when the save writes to the table.
std::map<qint64, Position> positionenLesen(db::Database& database, qint64 besid) {
    std::map<qint64, Position> out;
    // The order of the columns is bound to the indexes 0 to 15 read below, the count of partial
    // deliveries coming last; a new column has to be added in both places.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
                    u"(SELECT COUNT(*) FROM {} t WHERE t.{} = d.{} AND t.\"row_deleted\" = %1) FROM {} d WHERE d.{} = ? AND d.\"row_deleted\" = %1",
                    B::bdt_nid, B::bdt_nartid, B::bdt_nadtid, B::bdt_npos, B::bdt_nmenge, B::bdt_nmenge3, B::bdt_ngew, B::bdt_crgnr,
                    B::bdt_lgeprueft, B::bdt_nmenge2, B::bdt_clsnr, B::bdt_ccharge, B::bdt_dldate2, B::bdt_nlplid, B::bdt_nperid2, T::kTable,
                    T::tei_nbdtid, B::bdt_nid, B::kTable, B::bdt_nbesid)
            .arg(database.falseLiteral()),
        {besid});
    while (q.next()) {
        Position p;
        p.id = q.value(0).toLongLong();
        p.nartid = q.value(1).toLongLong();
        p.nadtid = q.value(2).toLongLong();
        p.pos = q.value(3).toString().trimmed();
        p.nmenge = toDecimal(q.value(4));
        p.nmenge3 = toDecimal(q.value(5));
        // Brought to the three decimals in which weights are written, since the save compares it
        // with the weight of the list row to detect a change. A value that cannot be rescaled
        // becomes zero.
        p.ngew = toDecimal(q.value(6)).rescaled(3).value_or(Decimal());
        p.crgnr = q.value(7).toString();
        p.lgeprueft = db::fromVariant(q.value(8)).toBool();
        p.nmenge2 = toDecimal(q.value(9));
        p.clsnr = q.value(10).toString().trimmed();
        p.ccharge = q.value(11).toString().trimmed();
        p.dldate2 = db::fromVariant(q.value(12)).toDate();
        p.nlplid = q.value(13).toLongLong();
        p.nperid2 = q.value(14).toLongLong();
        p.teile = q.value(15).toInt();
        out.emplace(p.id, p);
    }
    return out;
}

// Compares by index, so the rows must keep the order of vorher(). A row beyond its end counts as
// changed: with 4 earlier rows, index 4 is new. The save leaves liefermenge alone, so its steps
// get the same answer for a row throughout.
bool geaendert(const EingangListe& liste, std::size_t i) {
    const auto& vorher = liste.vorher();
    return i >= vorher.size() || vorher[i].liefermenge != liste.zeilen()[i].liefermenge;
}

// Weights and lengths reprice the position: the quantity calculator on the position's
// dimensions gives the price units in one quantity unit.
void neuBepreisen(db::DataSession& session, articles::Kalkulation& kalk, qint64 bdtid, const std::optional<Decimal>& gewicht) {
    db::Cursor& c = session.openTable(n(B::kTable), QStringLiteral("we_preis"), db::OpenSpec::byKey(n(B::bdt_nid), bdtid));
    if (!c.first())
        return;
    // Without a new weight, as when just a length changed, ngew and lman stay as stored. With one,
    // both are set before the calculator's input is gathered from the same cursor below.
    if (gewicht) {
        c.setValue(n(B::bdt_ngew), Value::numeric(*gewicht, 3));
        c.setValue(n(B::bdt_lman), Value(true));
    }
    const auto d = [&](const char* f) { return c.value(n(f)).toDecimal(); };
    articles::MengeEingabe e;
    e.lman = c.value(n(B::bdt_lman)).toBool();
    e.larteinheit = true;
    e.ngew = d(B::bdt_ngew);
    e.neinid = c.value(n(B::bdt_neinid)).toInt();
    e.neinid2 = c.value(n(B::bdt_neinid2)).toInt();
    e.nartid = c.value(n(B::bdt_nartid)).toInt();
    e.nbreit = d(B::bdt_nbreit);
    e.nhoch = d(B::bdt_nhoch);
    e.ntief = d(B::bdt_ntief);
    e.ndu = d(B::bdt_ndu);
    e.ndu2 = d(B::bdt_ndu2);
    e.ndick = d(B::bdt_ndick);
    e.nform = c.value(n(B::bdt_nform)).toInt();
    const articles::MengeErgebnis r = kalk.menge_berechnen(e);
    purchase::preisBerechnen(c, r.nmenge);
    // The weight and the new price are written together as one row. A failed commit is thrown, so
    // that the later steps do not run on a position with an old price; conflicts, if there are
    // any, supply the text instead of the plain error.
    const db::CommitResult cr = session.commit(c, db::CommitScope::CurrentRow);
    if (!cr)
        throw db::DbError(cr.errorKind, cr.conflicts.empty() ? cr.error : cr.conflictText());
}

// A position without a number is named by its id, so the user's list of refusals has no blank
// entry.
QString positionsName(const Position& p) { return QStringLiteral("Pos. %1").arg(p.pos.isEmpty() ? QString::number(p.id) : p.pos); }

// The sales positions the document's positions serve, directly or through a link, with the
// order holding each: read once for the prepayment check and the re-checks.
struct Bediente {
    std::map<qint64, std::set<qint64>> jePosition;  // purchase position -> sales positions
    std::map<qint64, std::pair<qint64, QString>> auftrag;  // sales position -> order id, number
    std::map<qint64, bool> gesperrt;  // order -> prepayment lock, as asked
};

Bediente bedienteLesen(db::Database& database, const std::map<qint64, Position>& positionen, qint64 besid) {
    namespace P = F::auftragdetail;
    namespace A = F::auftrag;
    // Two sources are merged: the sales position entered on the purchase position itself and those
    // from the link table. The sets drop duplicates, so a sales position named in both is checked
    // once.
    Bediente out;
    for (const auto& [id, p] : positionen)
        if (p.nadtid != 0)
            out.jePosition[id].insert(p.nadtid);
    const QString no = database.falseLiteral();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT l.{}, l.{} FROM {} l JOIN {} d ON d.{} = l.{} WHERE d.{} = ? AND l.{} <> 0 "
                                            u"AND l.\"row_deleted\" = %1 AND d.\"row_deleted\" = %1",
                                            L::aub_nbdtid, L::aub_nadtid, L::kTable, B::kTable, B::bdt_nid, L::aub_nbdtid, B::bdt_nbesid,
                                            L::aub_nadtid)
                                    .arg(no),
                                {besid});
    while (q.next())
        out.jePosition[q.value(0).toLongLong()].insert(q.value(1).toLongLong());
    std::set<qint64> alle;
    for (const auto& [id, adts] : out.jePosition)
        alle.insert(adts.begin(), adts.end());
    std::vector<qint64> ids(alle.begin(), alle.end());
    // Asks in blocks of at most 500 ids to keep the parameter list bounded: 1200 ids make three
    // queries of 500, 500 and 200. Without ids the loop does not run, so no empty IN list is sent.
    for (std::size_t i = 0; i < ids.size(); i += 500) {
        const std::size_t n = std::min<std::size_t>(500, ids.size() - i);
        QVariantList params;
        for (std::size_t k = 0; k < n; ++k)
            params << ids[i + k];
        QSqlQuery o = database.exec(db::sqlText(u"SELECT d.{}, a.{}, a.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE a.\"row_deleted\" = %1 AND d.{} IN (",
                                                P::adt_nid, A::auf_nid, A::auf_cfaufnr, P::kTable, A::kTable, A::auf_nid, P::adt_naufid, P::adt_nid)
                                            .arg(no) +
                                        db::placeholders(qsizetype(n)) + QStringLiteral(")"),
                                    params);
        // A sales position whose order is deleted gets no entry here, and vorkasseSperre then
        // skips it.
        while (o.next())
            out.auftrag[o.value(0).toLongLong()] = {o.value(1).toLongLong(), o.value(2).toString().trimmed()};
    }
    return out;
}

// The refusal of a locked order among the position's sales positions, worded as the posting
// routine words it; empty when none is locked. Each order is asked once.
QString vorkasseSperre(db::Database& database, Bediente& b, qint64 bdtid) {
    // A position that serves no sales position returns before the lock is looked at, so plain
    // stock purchases can be posted even where no prepayment check is set up. For the others the
    // text of prepaymentCheckMissing() takes the place of the answer, and the caller treats
    // non-empty text as a refusal.
    const auto it = b.jePosition.find(bdtid);
    if (it == b.jePosition.end())
        return {};
    const PrepaymentLock& lock = prepaymentLock();
    if (!lock)
        return prepaymentCheckMissing();
    for (qint64 adtid : it->second) {
        const auto o = b.auftrag.find(adtid);
        if (o == b.auftrag.end())
            continue;
        // The answers are kept in b across calls: if positions 1 and 2 both serve order 50, the
        // lock is asked for it at position 1 and the stored answer is used at position 2.
        auto g = b.gesperrt.find(o->second.first);
        if (g == b.gesperrt.end())
            g = b.gesperrt.emplace(o->second.first, lock(database, o->second.first, false)).first;
        if (g->second)
            return QStringLiteral("Der Auftrag \"%1\" muss erst bezahlt werden!").arg(o->second.second);
    }
    return {};
}

}  // namespace

QString abgelehntText(const QStringList& abgelehnt) {
    if (abgelehnt.isEmpty())
        return {};
    return QStringLiteral("Die Lieferungen sind gespeichert; folgende Lagerbuchungen wurden nicht durchgeführt:\r\r") +
           abgelehnt.join(QStringLiteral("\r"));
}

SpeicherErgebnis wareneingangSpeichern(StockContext& context, const EingangBeleg& beleg, EingangListe& liste, const SpeicherOptionen& optionen) {
    SpeicherErgebnis out;
    db::Database& database = *context.database;
    // A reference into the list, not a copy: new partial delivery ids and cleared flags written
    // below reach the caller's list.
    std::vector<EingangZeile>& zeilen = liste.zeilen();

    // Refused before anything is written: negative quantities and places that do not exist.
    for (const EingangZeile& z : zeilen) {
        if (z.liefermenge.sign() < 0) {
            out.fehler = kNegativeMenge;
            frame::basemsgbox(out.fehler, frame::IconStop);
            return out;
        }
        // Place 0 means that none was chosen and is left to the question below. A row without a
        // quantity is not checked, as it brings nothing to a place.
        if (z.lplid != 0 && z.liefermenge.sign() > 0 && !isLivePlace(database, z.lplid)) {
            out.fehler = QStringLiteral("Pos. %1: Der Lagerort ist nicht vorhanden.").arg(z.pos);
            frame::basemsgbox(out.fehler, frame::IconStop);
            return out;
        }
    }
    // The store-place question comes first, so that "Nein" leaves nothing written.
    if (frame::getglobsetting(QStringLiteral("keinlagerplatzwarnung"), QStringLiteral("0")).trimmed() != u"1") {
        int ohne = 0;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const EingangZeile& z = zeilen[i];
            if (z.lplid == 0 && z.artLager && z.liefermenge.sign() > 0 && geaendert(liste, i))
                ++ohne;
        }
        if (ohne != 0) {
            const QString text = QStringLiteral("Bei ") + (ohne == 1 ? QStringLiteral("einer Position") : QStringLiteral("%1 Positionen").arg(ohne)) +
                                 QStringLiteral(" wurde kein Lagerplatz hinterlegt!\r\rMöchten Sie trotzdem fortfahren?");
            if (frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconStop, QStringLiteral("mivo")) != frame::ResultYes) {
                out.abgebrochen = true;
                return out;
            }
        }
    }

    db::DataSession session(database);
    frame::attachStandardHooks(session, context.userId);
    const int user = context.userId;
    // Saved state of the list rows, put back when the transaction does not commit.
    const std::vector<EingangZeile> davor = zeilen;
    try {
        db::Transaction tx(database, db::Database::TxMode::Immediate);
        const db::DataSession::ServerTimeScope zeit(session);
        // Taken from the session's server time, so the fallback delivery date does not depend on
        // the clock of the workstation.
        const QDate heute = zeit.time().date();
        std::vector<qint64> ids;
        // Drops neighbouring repeats, which is enough where the rows of a position stand together:
        // 7, 7, 8 gives 7, 8.
        for (const EingangZeile& z : zeilen)
            if (ids.empty() || ids.back() != z.bdtid)
                ids.push_back(z.bdtid);
        // Two workstations receiving the same document take turns: each sums what the other stored.
        database.holdRows(n(B::kTable), n(B::bdt_nid), ids);
        // Must follow holdRows: read earlier, the snapshot could miss a delivery that another
        // workstation commits while this one waits, and the comparison with the list below would
        // not notice it.
        std::map<qint64, Position> positionen = positionenLesen(database, beleg.besid);
        std::vector<qint64> liste_ids;
        std::set<qint64> gesehen;
        // Collects each position once in list order, however many rows it has, and leaves out
        // those that positionenLesen did not find.
        for (const EingangZeile& z : zeilen)
            if (positionen.count(z.bdtid) && gesehen.insert(z.bdtid).second)
                liste_ids.push_back(z.bdtid);

        // 1. Short quantities accepted: the ordered quantity becomes what was delivered.
        for (qint64 id : liste_ids) {
            Decimal summe;
            bool markiert = false;
            for (const EingangZeile& z : zeilen)
                if (z.bdtid == id) {
                    markiert = markiert || z.untermengen;
                    summe = plus(summe, z.liefermenge);
                }
            if (!markiert)
                continue;
            updateRow(session, B::kTable, B::bdt_nid, id,
                      {{B::bdt_nurmenge, menge3(positionen[id].nmenge)}, {B::bdt_nmenge, menge3(summe)}, {B::bdt_luntermeng, Value(true)}});
            positionen[id].nmenge = summe;
        }

        // Another workstation received on a position of this list meanwhile: its delivery stays,
        // as the position's first partial delivery, and this row becomes a further one.
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            EingangZeile& z = zeilen[i];
            if (!z.positionsZeile() || !positionen.count(z.bdtid) || z.liefermenge.sign() <= 0 || !geaendert(liste, i))
                continue;
            Position& p = positionen[z.bdtid];
            // No partial deliveries and the same stored quantity as the row was loaded with:
            // nobody came in between, and the row stays a position row for step 6.
            if (p.teile == 0 && p.nmenge2 == z.liefermenge2)
                continue;
            // Example: the row was loaded with 0, meanwhile 5 were stored on the position, and the
            // user enters 3. The 5 are copied into a partial delivery with their own place, date
            // and charge, and the 3 become a second one, 8 in all. With partial deliveries already
            // present nothing is copied, since the position's quantity is their sum.
            if (p.teile == 0 && p.nmenge2.sign() > 0) {
                insertRow(session, T::kTable,
                          {{T::tei_nbdtid, Value(p.id)}, {T::tei_nmenge, menge3(p.nmenge2)}, {T::tei_nmenge3, menge3(p.nmenge3)},
                           {T::tei_clsnr, Value(p.clsnr)}, {T::tei_ddatum, Value(p.dldate2)}, {T::tei_ccharge, Value(p.ccharge)},
                           {T::tei_nlplid, Value(p.nlplid)}, {T::tei_nperid, Value(p.nperid2)}, {T::tei_crgnr, Value(p.crgnr)},
                           {T::tei_lgeprueft, Value(p.lgeprueft)}});
                ++p.teile;
            }
            // With teiid 0 the row is picked up by step 4, which inserts it and puts the new id
            // here. The complained share is cleared because it stays with the earlier delivery;
            // kept, step 4 would add it a second time.
            z.teiid = 0;
            z.zeileReklamiert = Decimal();
        }

        // 4. Partial deliveries.
        std::set<qint64> bewegt;  // positions whose delivered quantities changed
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            EingangZeile& z = zeilen[i];
            if (z.positionsZeile() || !positionen.count(z.bdtid))
                continue;
            const Position& p = positionen[z.bdtid];
            if (geaendert(liste, i))
                bewegt.insert(z.bdtid);
            if (z.liefermenge.sign() > 0) {
                FieldValues werte{{T::tei_nbdtid, Value(z.bdtid)},
                                  {T::tei_nmenge, menge3(plus(z.liefermenge, z.zeileReklamiert))},
                                  {T::tei_clsnr, Value(z.lieferschein)},
                                  {T::tei_ddatum, Value(z.lieferdatum.isValid() ? z.lieferdatum : liste.kopf.datum)},
                                  {T::tei_ccharge, Value(z.charge)},
                                  {T::tei_nlplid, Value(z.lplid)}};
                if (z.lieferZeile()) {
                    updateRow(session, T::kTable, T::tei_nid, *z.teiid, werte);
                } else {
                    werte.push_back({T::tei_nperid, Value(qint64(user))});
                    // The first partial delivery that takes over from the position also takes its
                    // complained quantity, crgnr and lgeprueft. Step 5 sums the complained
                    // quantities from the partial deliveries, so without this the share would
                    // vanish from the position. The flag is cleared after the insert so that it is
                    // not taken over twice.
                    if (z.uebernahme) {
                        werte.push_back({T::tei_nmenge3, menge3(p.nmenge3)});
                        werte.push_back({T::tei_crgnr, Value(p.crgnr)});
                        werte.push_back({T::tei_lgeprueft, Value(p.lgeprueft)});
                    }
                    z.teiid = insertRow(session, T::kTable, werte);
                    z.uebernahme = false;
                    bewegt.insert(z.bdtid);
                }
            } else if (z.lieferZeile()) {
                session.deleteWhere(n(T::kTable), db::sqlText(u"{} = ?", T::tei_nid), {*z.teiid});
                z.teiid = 0;
                bewegt.insert(z.bdtid);
            }
        }

        // 5. Positions: weights and lengths, then the totals of their partial deliveries.
        std::optional<articles::Kalkulation> kalk;
        for (qint64 id : liste_ids) {
            const Position& p = positionen[id];
            const EingangZeile* erste = nullptr;
            bool laenge = false;
            // The position has one weight, and its first row supplies it; a changed length counts
            // from any of its rows.
            for (const EingangZeile& z : zeilen)
                if (z.bdtid == id) {
                    if (!erste)
                        erste = &z;
                    laenge = laenge || z.laengeGeaendert;
                }
            const bool gewicht = erste && erste->einzelgewicht != p.ngew;
            if (gewicht || laenge) {
                if (!kalk)
                    kalk.emplace(session);
                neuBepreisen(session, *kalk, id, gewicht ? std::optional<Decimal>(erste->einzelgewicht) : std::nullopt);
            }
            // Summed from the table and not from the list, so that partial deliveries stored by
            // another workstation are included: 5 from there and 3 from here make 8. The
            // statements of step 4 must therefore have run.
            QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", T::tei_nmenge,
                                                    T::tei_nmenge3, T::tei_ddatum, T::kTable, T::tei_nbdtid)
                                            .arg(database.falseLiteral()),
                                        {id});
            int anzahl = 0;
            Decimal geliefert, reklamiert;
            QDate zuletzt;
            while (q.next()) {
                ++anzahl;
                geliefert = plus(geliefert, toDecimal(q.value(0)));
                reklamiert = plus(reklamiert, toDecimal(q.value(1)));
                const QDate d = db::fromVariant(q.value(2)).toDate();
                if (d.isValid() && (!zuletzt.isValid() || d > zuletzt))
                    zuletzt = d;
            }
            // The position shows the sum of its partial deliveries and their latest valid date.
            // Delivery note and place differ between them, so the note becomes "diverse" and the
            // place 0; step 7 may enter a place again.
            if (anzahl > 0) {
                updateRow(session, B::kTable, B::bdt_nid, id,
                          {{B::bdt_nmenge2, menge3(geliefert)},
                           {B::bdt_nmenge3, menge3(reklamiert)},
                           {B::bdt_clsnr, Value(QStringLiteral("diverse"))},
                           {B::bdt_dldate2, Value(zuletzt)},
                           {B::bdt_nlplid, Value(qint64(0))},
                           {B::bdt_nperid2, Value(qint64(user))}});
                QString cmsg;
                purchase::preisEintragen(session, id, cmsg);
            } else if (std::any_of(zeilen.begin(), zeilen.end(), [id](const EingangZeile& z) { return z.bdtid == id && !z.positionsZeile(); }) &&
                       std::none_of(zeilen.begin(), zeilen.end(), [id](const EingangZeile& z) { return z.bdtid == id && z.positionsZeile(); })) {
                // Its last partial delivery was cleared: nothing stays delivered, nor in stock.
                updateRow(session, B::kTable, B::bdt_nid, id, {{B::bdt_nmenge2, menge3(Decimal())}, {B::bdt_nmenge3, menge3(Decimal())}});
            }
        }

        // 6. Positions without partial deliveries.
        const bool alleZeilen = frame::gettestsetting(QStringLiteral("PositionenDatumWareneingang")).trimmed() == u"1";
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const EingangZeile& z = zeilen[i];
            if (!z.positionsZeile() || !positionen.count(z.bdtid))
                continue;
            // Rows without a quantity are skipped unless the setting is "1"; then they too get
            // delivery note, date and person, with the complained share as their delivered
            // quantity.
            if (!alleZeilen && z.liefermenge.sign() <= 0)
                continue;
            const Position& p = positionen[z.bdtid];
            updateRow(session, B::kTable, B::bdt_nid, z.bdtid,
                      {{B::bdt_nmenge2, menge3(plus(z.liefermenge, p.nmenge3))},
                       {B::bdt_clsnr, Value(z.lieferschein)},
                       {B::bdt_dldate2, Value(z.lieferdatum.isValid() ? z.lieferdatum : heute)},
                       {B::bdt_nperid2, Value(z.perid)},
                       {B::bdt_ccharge, Value(z.charge)}});
            QString cmsg;
            purchase::preisEintragen(session, z.bdtid, cmsg);
            if (geaendert(liste, i))
                bewegt.insert(z.bdtid);
        }

        // 7. Sales links and stock.
        Bediente bediente = bedienteLesen(database, positionen, beleg.besid);
        // The option leaves out more than the postings: the spreading over the links and the
        // update of the position's place are skipped as well.
        if (!optionen.keineLagerbuchungen) {
            const bool buchen = (beleg.status == 0 || beleg.status == 5) && !beleg.direkt;
            namespace D = F::adresse;
            const bool lagerLieferant =
                beleg.adrid != 0 &&
                db::fromVariant(database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adr_llager, D::kTable, D::adr_nid), {beleg.adrid}))
                    .toBool();
            // The place of the last changed row with one stands for the position; written only
            // where it differs from the stored one.
            std::map<qint64, qint64> ort;
            // Later rows overwrite earlier ones: changed rows with the places 3 and then 9 leave 9
            // for the position.
            for (std::size_t i = 0; i < zeilen.size(); ++i)
                if (zeilen[i].lplid != 0 && zeilen[i].liefermenge.sign() > 0 && geaendert(liste, i))
                    ort[zeilen[i].bdtid] = zeilen[i].lplid;
            // An equal place need not be written, but this holds for positions without partial
            // rows alone. For the others step 5 may have set the stored place to 0, while the
            // snapshot still shows the value from before, so their entry is kept.
            std::erase_if(ort, [&](const auto& e) {
                const auto p = positionen.find(e.first);
                return p != positionen.end() && p->second.nlplid == e.second &&
                       std::none_of(zeilen.begin(), zeilen.end(), [&](const EingangZeile& z) { return z.bdtid == e.first && !z.positionsZeile(); });
            });
            for (qint64 id : liste_ids) {
                // Runs for the positions of the list even when no stock is posted, hence before
                // the test below, and ahead of positionBuchen, which works on the same position.
                purchase::verknuepfungenVerteilen(session, id);
                if (!buchen || !bewegt.count(id))
                    continue;
                const Position& p = positionen[id];
                // Stands before the refusals, so the chosen place is stored even if the posting
                // does not go through.
                if (const auto o = ort.find(id); o != ort.end())
                    updateRow(session, B::kTable, B::bdt_nid, id, {{B::bdt_nlplid, Value(o->second)}});
                if (p.nartid == 0) {
                    out.abgelehnt << positionsName(p) + QStringLiteral(": kein Artikel eingegeben");
                    continue;
                }
                if (const QString sperre = vorkasseSperre(database, bediente, id); !sperre.isEmpty()) {
                    out.abgelehnt << positionsName(p) + QStringLiteral(": ") + sperre;
                    continue;
                }
                // A DbError is caught here so that one refused posting is listed and the remaining
                // positions go on to the commit. Other exceptions reach the outer handler and give
                // up the whole save.
                try {
                    purchase::BuchungsBeleg b{0, beleg.direkt, beleg.adrid, 0, lagerLieferant};
                    const QString hinweis = purchase::positionBuchen(session, context, id, b);
                    if (!hinweis.isEmpty())
                        out.abgelehnt << positionsName(p) + QStringLiteral(": ") + hinweis;
                } catch (const db::DbError& e) {
                    out.abgelehnt << positionsName(p) + QStringLiteral(": ") + QString::fromUtf8(e.what());
                }
            }
        }

        // 8. The purchasing re-checks.
        db::Cursor& bes = session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), beleg.besid));
        if (bes.first()) {
            purchase::rechnungstellungPruefen(bes);
            // Without a value the stored attachment list stays as it is; an empty string, by
            // contrast, is written.
            if (optionen.anhang)
                bes.setValue(n(S::bes_manhang), Value::memo(*optionen.anhang));
            const db::CommitResult rb = session.commit(bes, db::CommitScope::CurrentRow);
            if (!rb)
                throw db::DbError(rb.errorKind, rb.conflicts.empty() ? rb.error : rb.conflictText());
        }
        purchase::bestellungPruefen(session, beleg.besid);
        // Starts with 0, so the check also runs once for 0 whatever the positions hold: nadtid
        // values 0, 41 and 41 lead to calls with 0 and 41. The whole document is covered, not just
        // the positions in the list.
        std::set<qint64> bedient{0};
        for (const auto& [id, p] : positionen)
            bedient.insert(p.nadtid);
        for (qint64 adtid : bedient)
            purchase::bestellposPruefen(session, adtid);
        // The articles' open purchase quantities follow the delivered ones.
        std::set<qint64> artikel;
        // The set has an article updated once even if several positions order it; positions
        // without an article are left out.
        for (const auto& [id, p] : positionen)
            if (p.nartid > 0)
                artikel.insert(p.nartid);
        for (qint64 a : artikel)
            purchase::bestellmengeAktualisieren(session, a);
        tx.commit();
    } catch (const std::exception& e) {
        // The transaction object is gone when this handler runs, so the message box does not hold
        // it open. The rows get their former ids and flags back, since an id from an insert that
        // was not committed would send the next save to a row that does not exist. The refusals
        // are dropped because their text says that the deliveries are stored.
        zeilen = davor;
        out.abgelehnt.clear();
        out.fehler = QStringLiteral("Der Wareneingang wurde nicht gespeichert:\n%1").arg(frame::userErrorMessage(e));
        frame::basemsgbox(out.fehler, frame::IconStop, QStringLiteral("Speichern"));
        return out;
    }
    // Also true when postings were refused; the caller has to look at abgelehnt to tell the user.
    out.gespeichert = true;
    return out;
}

}  // namespace mivo::stock::receipt
