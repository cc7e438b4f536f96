/*
 * Books a purchase document as done and takes that back. Both functions work on the document under
 * the session's bestell cursor and change the stored positions in an immediate transaction, while
 * stock movements go through ersetzendBuchen. Setting fills the delivered, taken-over or requested
 * quantities with the ordered ones, plans the stock bookings per linked sales position and finally
 * enters date and user in the buffered document. Taking back clears the quantities and hands over
 * an empty booking plan for each affected position. Errors are shown to the user and reported
 * through the return value.
 */
#include "purchase/Erledigt.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "purchase/PositionBuchungen.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Pos {
    qint64 id, artikel, platz, adtid, einheit, naufid;
    db::Decimal menge, breit, hoch, dick;
    QString lsnr, charge;
};

// Reads all positions into memory, so the caller can update the same table while it goes through
// them. The order by id keeps the sequence of bookings stable.
std::vector<Pos> positionenLesen(db::Database& database, qint64 besid) {
    std::vector<Pos> out;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 "
                                            u"ORDER BY {}",
                                            B::bdt_nid, B::bdt_nartid, B::bdt_nlplid, B::bdt_nadtid, B::bdt_neinid, B::bdt_nmenge, B::bdt_nbreit,
                                            B::bdt_nhoch, B::bdt_ndick, B::bdt_clsnr, B::bdt_ccharge, B::bdt_naufid, B::kTable, B::bdt_nbesid,
                                            B::bdt_nid)
                                    .arg(database.falseLiteral()),
                                {besid});
    const db::Row row(q);
    while (q.next())
        out.push_back({row.id(B::bdt_nid), row.id(B::bdt_nartid), row.id(B::bdt_nlplid), row.id(B::bdt_nadtid), row.id(B::bdt_neinid),
                       row.id(B::bdt_naufid), stock::toDecimal(row.value(B::bdt_nmenge)), stock::toDecimal(row.value(B::bdt_nbreit)),
                       stock::toDecimal(row.value(B::bdt_nhoch)), stock::toDecimal(row.value(B::bdt_ndick)), row.text(B::bdt_clsnr),
                       row.text(B::bdt_ccharge)});
    return out;
}

// The field a tick fills with the ordered quantity, by kind.
std::vector<const char*> mengenfelder(int art) {
    switch (art) {
    case 2: return {B::bdt_nueber, B::bdt_nmenge2};
    case 10: return {B::bdt_nmenge3};
    case 11: return {B::bdt_nmenge5};
    default: return {B::bdt_nmenge2};
    }
}

// A position without a unit is never treated as sold by length.
bool laufmeter(db::Database& database, qint64 einheit) {
    namespace E = F::mengeneinheit;
    if (einheit == 0)
        return false;
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_ntyp, E::kTable, E::ein_nid), {einheit}).toInt() == 1;
}

// Whether the sales position belongs to a stock order (false without one).
bool lagerauftrag(db::Database& database, qint64 adtid) {
    if (adtid == 0)
        return false;
    namespace P = F::auftragdetail;
    namespace A = F::auftrag;
    return db::fromVariant(database.scalar(db::sqlText(u"SELECT a.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE p.{} = ?", A::auf_llager,
                                                       P::kTable, A::kTable, A::auf_nid, P::adt_naufid, P::adt_nid),
                                           {adtid}))
        .toBool();
}

// Under "lageraufeinkauf" a receipt reserves per position: not for a stock order's position,
// else when its first link (whatever its share) or the position itself names a sales document.
bool positionReserviert(db::Database& database, const Pos& p) {
    if (lagerauftrag(database, p.adtid))
        return false;
    // Takes the link with the lowest id. The link's own sales position is not tested for being a
    // stock order here; erledigtSetzen does that share by share.
    const qint64 ersterLink = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", L::aub_nadtid,
                                                          L::kTable, L::aub_nbdtid, L::aub_nid)
                                                  .arg(database.falseLiteral()),
                                              {p.id})
                                  .toLongLong();
    return ersterLink != 0 || p.naufid != 0 || p.adtid != 0;
}

}  // namespace

// Needs the cursor on a document that is already stored: id 0 is refused, because positions are
// found through the document id. Returns true only after the commit, and the two document fields
// set at the end still have to be saved by the session.
bool erledigtSetzen(db::DataSession& session, stock::StockContext& context) {
    db::Cursor* bc = session.cursor(n(S::kTable));
    if (!bc || bc->eof() || bc->bof() || bc->id() == 0)
        return false;
    db::Cursor& bes = *bc;
    db::Database& database = session.database();
    const qint64 besid = bes.id();
    const int art = int(bes.value(n(S::bes_nstatus)).toInt());
    const BuchungsBeleg beleg{art, bes.value(n(S::bes_ldirekt)).toBool(), bes.value(n(S::bes_nadrid)).toInt(), bes.value(n(S::bes_naufid)).toInt()};
    const Richtung r = richtung(database, beleg, context.settings);
    QString lieferschein;
    // Asked before the transaction begins, so none stays open while the user types. An empty
    // answer is accepted and leaves the positions without a number.
    if (art == 0 && frame::getsetting(QStringLiteral("Keine Warnung Lieferscheinnummer"), QStringLiteral("0")).toString().trimmed() == u"0")
        lieferschein = frame::input(QStringLiteral("Keine Lieferschein-Nr."), QStringLiteral("Bitte tragen Sie eine Lieferschein-Nr. ein !"),
                                    QString())
                           .toString()
                           .trimmed();
    // Stock moves only for orders and stock requests, and not for direct deliveries; the other
    // kinds only get their quantities.
    const bool buchen = (art == 0 || art == 4) && !beleg.direkt;
    const bool laengenschnitt = art == 4 && frame::gettestsetting(QStringLiteral("vomlagerlaenge")).trimmed() == u"1";
    // An issue (stock request, stock supplier) never reserves.
    const bool jePosition = r.vorzeichen > 0 && frame::gettestsetting(QStringLiteral("lageraufeinkauf")).trimmed() == u"1";
    const QDate heute = QDate::currentDate();
    database.begin(db::Database::TxMode::Immediate);
    try {
        // Copied on purpose: the delivery note number may be filled in below, and the stock
        // bookings must carry the same number as the updated row.
        for (Pos p : positionenLesen(database, besid)) {
            stock::FieldValues werte{{B::bdt_dldate2, db::Value(heute)}};
            for (const char* f : mengenfelder(art))
                werte.emplace_back(f, db::Value::numeric(p.menge, 3));
            // A number already on the position is kept; the answer fills only empty ones.
            if (art == 0 && p.lsnr.trimmed().isEmpty() && !lieferschein.isEmpty()) {
                werte.emplace_back(B::bdt_clsnr, db::Value(lieferschein));
                p.lsnr = lieferschein;
            }
            stock::updateRow(session, B::kTable, B::bdt_nid, p.id, werte);
            struct Anteil {
                qint64 link, adtid;
                db::Decimal menge;
            };
            std::vector<Anteil> anteile;
            // Links with a share of 0 or less take no part, neither in the update nor in the stock
            // plan.
            QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} > 0 AND \"row_deleted\" = %1 ORDER BY {}",
                                                    L::aub_nid, L::aub_nadtid, L::aub_nmenge, L::kTable, L::aub_nbdtid, L::aub_nmenge, L::aub_nid)
                                            .arg(database.falseLiteral()),
                                        {p.id});
            while (q.next())
                anteile.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), stock::toDecimal(q.value(2))});
            // Releases the result set before the same connection writes to the table it was
            // reading.
            q.finish();
            // The links are updated ahead of the stock test below, so they are filled for direct
            // deliveries and positions without an article too.
            for (const Anteil& a : anteile)
                stock::updateRow(session, L::kTable, L::aub_nid, a.link, {{L::aub_nmenge2, db::Value::numeric(a.menge, 3)}});
            if (!buchen || p.artikel == 0)
                continue;
            // Without links the whole position becomes a single share under its own sales
            // position. Its link 0 marks it as not coming from a link, which exempts it from the
            // stock order test in the loop.
            if (anteile.empty() && !p.menge.isZero())
                anteile.push_back({0, p.adtid, p.menge});
            const bool schnitt = laengenschnitt && laufmeter(database, p.einheit);
            // Declared outside the loop because a change lasts for the remaining shares: with
            // links to a customer order, a stock order and another customer order, only the first
            // is booked with reservation.
            bool reservierung = jePosition ? positionReserviert(database, p) : r.reservierung;
            std::vector<stock::Buchung> plan;
            for (const Anteil& a : anteile) {
                // A link of a stock order ends the reservation for itself and the links after it.
                if (jePosition && a.link != 0 && lagerauftrag(database, a.adtid))
                    reservierung = false;
                stock::Buchung b;
                b.nbdtid = p.id;
                b.nartid = p.artikel;
                b.nplaid = p.platz;
                b.ddatum = heute;
                b.clsnr = p.lsnr;
                b.nadtid = a.adtid;
                b.nb = p.breit;
                b.nh = p.hoch;
                b.ndick = p.dick;
                b.cser = p.charge;
                b.lxres = reservierung;
                b.lbestandsbuchung = r.bestandsbuchung;
                b.nek = db::Decimal();
                // The direction supplies the sign: a share of 2 becomes -2 for an issue and stays
                // 2 for a receipt.
                const db::Decimal menge = r.vorzeichen < 0 ? -a.menge : a.menge;
                if (!schnitt) {
                    b.nmenge = menge;
                    plan.push_back(b);
                    continue;
                }
                // The piece comes off the first lot long enough with stock enough; the remnant
                // goes back at the lot's place.
                namespace AL = F::artlager;
                // Length and stock must both suffice in one lot; among several, the one with the
                // lowest id is used.
                QSqlQuery lot = database.exec(
                    db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} >= ? AND \"row_deleted\" = %1 ORDER BY {}", AL::ala_nlagid,
                                AL::ala_nh, AL::kTable, AL::ala_nartid, AL::ala_nh, AL::ala_nbestand, AL::ala_nid)
                        .arg(database.falseLiteral()),
                    {p.artikel, stock::numericParam(p.hoch), stock::numericParam(a.menge)});
                if (!lot.next())
                    continue;
                const qint64 platz = lot.value(0).toLongLong();
                const db::Decimal laenge = stock::toDecimal(lot.value(1));
                // The lot's place and full length replace those of the position, as the booking
                // has to hit the lot that really exists.
                b.nplaid = platz;
                b.nh = laenge;
                b.nmenge = menge;
                plan.push_back(b);
                // For an issue of 2 pieces of 2500 from a lot of length 6000, the plan holds -2 at
                // length 6000 and then +2 at length 3500.
                b.nh = stock::minus(laenge, p.hoch);
                b.nmenge = -menge;
                plan.push_back(b);
            }
            // Called once per position with its complete plan, not once per share.
            ersetzendBuchen(session, context, p.id, p.artikel, p.platz, std::move(plan));
        }
        database.commit();
    } catch (const std::exception& e) {
        // The failure may already have ended the transaction, in which case there is nothing left
        // to roll back.
        if (database.inTransaction())
            database.rollback();
        frame::basemsgbox(QStringLiteral("Der Beleg wurde nicht als erledigt gebucht:\n%1").arg(QString::fromUtf8(e.what())), frame::IconStop,
                          QStringLiteral("Erledigt"));
        return false;
    }
    // Set only after the commit, so a failed booking leaves the buffered document unchanged.
    bes.setValue(n(S::bes_dldate2), heute);
    bes.setValue(n(S::bes_nbearb3), qint64(frame::appContext().user.nuserlogin));
    return true;
}

// Distinguishes three outcomes: Nein when there is no document or the user declines,
// Fehlgeschlagen after an error, and Zurueckgesetzt after the commit. The document row itself is
// not changed here.
Ruecknahme erledigtZuruecknehmen(db::DataSession& session, stock::StockContext& context) {
    db::Cursor* bc = session.cursor(n(S::kTable));
    if (!bc || bc->eof() || bc->bof())
        return Ruecknahme::Nein;
    const qint64 besid = bc->id();
    const int art = int(bc->value(n(S::bes_nstatus)).toInt());
    QString frage = QStringLiteral("Alle Mengen zurücksetzen?");
    if (art == 0 || art == 3)
        frage = QStringLiteral("Alle gelieferten Mengen und Lieferschein-Nrn. zurücksetzen?");
    else if (art == 2)
        frage = QStringLiteral("Alle gutgeschriebenen Mengen zurücksetzen?");
    else if (art == 10)
        frage = QStringLiteral("Alle bestellten Mengen zurücksetzen?");
    else if (art == 11)
        frage = QStringLiteral("Alle angefragten Mengen zurücksetzen?");
    if (frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Zurücksetzen")) != frame::ResultYes)
        return Ruecknahme::Nein;
    db::Database& database = session.database();
    const QVariant null3(0);
    // Shared by the queries below, each of which binds the document id once. Positions with a
    // delivered quantity of 0 or NULL do not match.
    const QString geliefert = db::sqlText(u"{} = ? AND {} <> 0", B::bdt_nbesid, B::bdt_nmenge2);
    const QString lebend = QStringLiteral(" AND \"row_deleted\" = %1").arg(database.falseLiteral());
    // The stock of orders and stock requests follows the delivered quantity (a return's follows
    // its returned quantity, which stays): the positions whose delivery is cleared.
    struct Position {
        qint64 id, artikel, platz;
    };
    std::vector<Position> ohneLieferung;
    try {
        db::Transaction tx(database, db::Database::TxMode::Immediate);
        // The affected positions must be collected before the reset, because afterwards their
        // delivered quantity is 0 and the condition would find none.
        if (art == 0 || art == 4) {
            QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", B::bdt_nid, B::bdt_nartid, B::bdt_nlplid, B::kTable) +
                                            geliefert + lebend + db::sqlText(u" ORDER BY {}", B::bdt_nid),
                                        {besid});
            while (q.next())
                if (q.value(1).toLongLong() != 0)
                    ohneLieferung.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()});
        }
        if (art == 0 || art == 3) {
            namespace T = F::teillieferungen;
            // The partial deliveries are found through the same condition and therefore also have
            // to go before the quantities are cleared.
            session.deleteWhere(n(T::kTable),
                                db::sqlText(u"{} IN (SELECT {} FROM {} WHERE ", T::tei_nbdtid, B::bdt_nid, B::kTable) + geliefert + lebend +
                                    QStringLiteral(")"),
                                {besid});
            session.updateWhere(n(B::kTable), {{n(B::bdt_nmenge2), null3}, {n(B::bdt_nmenge3), null3}, {n(B::bdt_clsnr), QString()}},
                                geliefert, {besid});
        } else {
            // The remaining kinds clear just the fields a tick fills, on every position of the
            // document. For kind 10 that is only bdt_nmenge3.
            QVariantMap werte;
            for (const char* f : mengenfelder(art))
                werte.insert(n(f), null3);
            session.updateWhere(n(B::kTable), werte, db::sqlText(u"{} = ?", B::bdt_nbesid), {besid});
        }
        // After the reset, so that the article's open purchase quantity is summed without it.
        for (const Position& p : ohneLieferung)
            ersetzendBuchen(session, context, p.id, p.artikel, p.platz, {});
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Die Mengen wurden nicht zurückgesetzt:\n%1").arg(QString::fromUtf8(e.what())), frame::IconStop,
                          QStringLiteral("Zurücksetzen"));
        return Ruecknahme::Fehlgeschlagen;
    }
    return Ruecknahme::Zurueckgesetzt;
}

}  // namespace mivo::purchase
