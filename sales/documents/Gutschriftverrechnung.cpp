/*
 * Sets a credit note off against the invoice it refers to, with a booking on each document and new
 * open amounts. verrechnungMoeglich decides whether this is on offer; gutschriftVerrechnen repeats
 * that check itself, asks its two questions and then does all its writing between begin and
 * commit. The session's own pending changes are committed inside the same transaction, so a
 * conflict there undoes the bookings as well. An exception after begin leads to a rollback and is
 * passed on to the caller.
 */
#include "sales/documents/Gutschriftverrechnung.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace B = F::buchungen;

using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kInvoice = 13, kCreditNote = 51, kRightSetOff = 41;

// With gefunden false the other fields hold just their defaults, so callers test it first where
// the document may be missing.
struct Beleg {
    bool gefunden = false;
    int nstatus = 0;
    qint64 ndach = 0, nadrid = 0;
    QString cfaufnr, crnr;
    Decimal nwert;
    QDate deing;
    bool lber = false;
};

Beleg lies(db::Database& database, qint64 id) {
    static const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", A::auf_nstatus,
                                           A::auf_ndach, A::auf_nadrid, A::auf_cfaufnr, A::auf_crnr, A::auf_nwert,
                                           A::auf_deing, A::auf_lber, A::kTable, A::auf_nid);
    QSqlQuery q = database.exec(sql, {id});
    Beleg b;
    if (!q.next())
        return b;
    b.gefunden = true;
    b.nstatus = q.value(0).toInt();
    b.ndach = q.value(1).toLongLong();
    b.nadrid = q.value(2).toLongLong();
    b.cfaufnr = q.value(3).toString();
    b.crnr = q.value(4).toString();
    b.nwert = db::storedDecimal(q.value(5));
    const QVariant d = q.value(6);
    // The date may arrive as a date or as text. For text the first ten characters, yyyy-MM-dd, are
    // parsed and a time behind them is cut off; unreadable text gives an invalid date.
    b.deing = d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
    b.lber = db::storedBool(q.value(7));
    return b;
}

// Begins with AND, so it can only be appended to a statement that already has a WHERE condition.
QString live(db::Database& database) { return QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral(); }

}  // namespace

// The kind of the credit note itself is not tested here, unlike that of its predecessor;
// gutschriftVerrechnen does that before it asks the user.
bool verrechnungMoeglich(db::DataSession& session, qint64 gutschrift, const QString& ckey) {
    db::Database& database = session.database();
    const Beleg g = lies(database, gutschrift);
    if (!g.gefunden || g.ndach == 0)
        return false;
    if (frame::getglobsetting(QStringLiteral("Gutschrift nicht verrechnen"), QStringLiteral("0")).trimmed() == u"1")
        return false;
    if (!frame::berechtigung(ckey, kRightSetOff))
        return false;
    const Beleg r = lies(database, g.ndach);
    if (!r.gefunden || r.nstatus != kInvoice || r.lber)
        return false;
    const QString vr = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = 'VR' AND {} = ?", B::kTable, B::buc_cart, B::buc_naufid) +
                       live(database);
    return database.scalar(vr, {gutschrift}).toInt() == 0;
}

bool gutschriftVerrechnen(db::DataSession& session, qint64 gutschrift, const QString& ckey) {
    if (!verrechnungMoeglich(session, gutschrift, ckey))
        return false;
    db::Database& database = session.database();
    const Beleg g = lies(database, gutschrift);
    if (g.nstatus != kCreditNote)
        return false;
    // Both questions come before begin, so the transaction is not held open while the user decides
    // on them.
    if (frame::basemsgbox(QStringLiteral("Möchten Sie diese Gutschrift mit der Rechnung verrrechnen"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Verrechnen")) != frame::ResultYes)
        return false;
    // A No here does not cancel the set-off; it just leaves the credit note's auf_lber as it is.
    const bool erledigen = frame::basemsgbox(QStringLiteral("Möchten Sie die Gutschrift auf 'Erledigt' setzen?"),
                                             frame::ButtonsYesNo | frame::IconQuestion,
                                             QStringLiteral("Erledigt ?")) == frame::ResultYes;
    const qint64 rechnung = g.ndach;
    database.begin(db::Database::TxMode::Immediate);
    try {
        // Never more than the invoice still owes: a larger credit note keeps the rest open.
        const Decimal offen = restwert(session, rechnung, false).netto;
        // A credit note of 300 against 200 still owed books 200 and keeps 100 open; against 500
        // owed it books the full 300.
        Decimal betrag = g.nwert < offen ? g.nwert : offen;
        // An overpaid invoice, say -50 open, would otherwise produce a negative booking; it is
        // booked as 0 instead.
        if (betrag.sign() < 0)
            betrag = Decimal();
        // The gross amount follows from the capped net amount and the tax rate of the credit note,
        // not that of the invoice.
        const Decimal brutto = bruttoWert(betrag, ustSatz(database, gutschrift));
        // Shared by both bookings, so that address, amounts and date agree on the two documents.
        const QVariantMap gemeinsam{{n(B::buc_nadrid), g.nadrid},
                                    {n(B::buc_nbetragnetto), betrag.toString(2)},
                                    {n(B::buc_nbetragbrutto), brutto.toString(2)},
                                    {n(B::buc_ddatum), g.deing}};
        QVariantMap gu = gemeinsam;
        gu.insert(n(B::buc_cart), QStringLiteral("GU"));
        gu.insert(n(B::buc_naufid), rechnung);
        gu.insert(n(B::buc_nguid), gutschrift);
        gu.insert(n(B::buc_ctext), QStringLiteral("Gutschrift ") + g.cfaufnr);
        // buc_nguid ties the "GU" booking to its credit note. If a live one exists already, it is
        // overwritten, so the invoice does not carry the same credit note twice. No hit reads as 0
        // and leads to an insert.
        const QString vorhanden = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::buc_nid, B::kTable, B::buc_nguid) + live(database);
        const qint64 alt = database.scalar(vorhanden, {gutschrift}).toLongLong();
        if (alt != 0)
            session.updateWhere(n(B::kTable), gu, db::sqlText(u"{} = ?", B::buc_nid), {alt});
        else
            session.insertRow(n(B::kTable), gu);
        // This booking is the mark that verrechnungMoeglich counts; without it the same credit
        // note would be offered again.
        QVariantMap vr = gemeinsam;
        vr.insert(n(B::buc_cart), QStringLiteral("VR"));
        vr.insert(n(B::buc_naufid), gutschrift);
        vr.insert(n(B::buc_ctext), QStringLiteral("Verrechnet mit Rechnung ") + g.crnr);
        session.insertRow(n(B::kTable), vr);

        // What was not used stays open: 300 less 200 leaves 100 net. The gross rest is the gross
        // of the whole credit note less the gross booked, both at the same rate.
        QVariantMap gutschriftWerte{{n(A::auf_nrestwert), minus(g.nwert, betrag).toString(2)},
                                    {n(A::auf_nrestwert2), minus(bruttoWert(g.nwert, ustSatz(database, gutschrift)), brutto).toString(2)}};
        // A credit note that is already done gets no second journal entry.
        if (erledigen && !g.lber) {
            gutschriftWerte.insert(n(A::auf_lber), true);
            SaveChangeIntoJournal(session, gutschrift, QStringLiteral("Erledigt"), QStringLiteral("Haken gesetzt"));
        }
        session.updateWhere(n(A::kTable), gutschriftWerte, db::sqlText(u"{} = ?", A::auf_nid), {gutschrift});

        // Must follow the "GU" booking, since the earlier figure in offen dates from before the
        // set-off. The invoice is read afresh, so one that is already done gets neither message
        // nor update.
        const Restwerte r = restwert(session, rechnung, true);
        if (r.netto.sign() <= 0 && !lies(database, rechnung).lber) {
            frame::basemsgbox(QStringLiteral("Wird auf bezahlt gesetzt"), frame::IconInformation, {}, 2);
            session.updateWhere(n(A::kTable), {{n(A::auf_lber), true}}, db::sqlText(u"{} = ?", A::auf_nid), {rechnung});
        }
        // commitAll reports failure through its result. It is turned into an exception here so
        // that it takes the same way through the rollback; the conflict text goes before the
        // general error when there are conflicts.
        const db::CommitResult result = session.commitAll();
        if (!result)
            throw db::DbError(result.errorKind, result.conflicts.empty() ? result.error : result.conflictText());
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    return true;
}

}  // namespace mivo::sales
