/*
 * Creates the rework for a complaint: the parts found by partsOf each receive an answer, and only
 * then are the order and the complained sales positions copied. Answers travel inside the Part
 * records into the write loop, where a bill-of-material part also gets a header and a line below
 * its new position. The outer transaction opens before the order copy and commits last, so leaving
 * the function earlier drops the copied order as well. The new positions all go into the sales
 * document of the first part.
 */
#include "navigator/entries/Reklamation.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/entries/CopyRows.h"
#include "navigator/entries/CopyServices.h"
#include "navigator/entries/EntryCopy.h"
#include "frame/nav/Subsystems.h"

#include <QSqlQuery>

namespace mivo::navigator::entries {

namespace F = mivo::fields;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
const QString kTitle = QStringLiteral("Reklamation");

// One part of the production order that gets a rework position.
struct Part {
    qint64 position = 0;  // far_nadtid: the sales position (a line's: its header's position)
    qint64 document = 0;
    QString documentNumber;
    QString positionNumber;
    qint64 line = 0;      // stu_nid, 0 for the order's own position
    qint64 header = 0;    // st2_nid
    QString partNumber;
    // Left at quantity 1 and an empty reason by partsOf; reklamation overwrites it once the dialog
    // has answered.
    ComplaintAnswer answer;
};

// The order's own position comes first, then the bill-of-material lines by ascending key. The
// order matters: reklamation takes the target document from the first entry and numbers the new
// positions in this sequence.
std::vector<Part> partsOf(db::Database& db, qint64 order) {
    namespace R = F::fertauftrag;
    namespace D = F::auftragdetail;
    namespace A = F::auftrag;
    namespace U = F::stueckliste;
    namespace H = F::stueckliste2;
    std::vector<Part> parts;
    const QString live = db.falseLiteral();
    // sqlText fills the {} places with table and field names, then the one arg call puts the false
    // literal into both %1 places. The ? is bound to the order key.
    QSqlQuery own = db.exec(db::sqlText(u"SELECT f.{}, a.{}, a.{}, d.{}, d.{} FROM {} f JOIN {} d ON d.{} = f.{} JOIN {} a ON a.{} = d.{} "
                                        u"WHERE f.{} = ? AND f.\"row_deleted\" = %1 AND d.\"row_deleted\" = %1",
                                        R::far_nadtid, A::auf_nid, A::auf_cfaufnr, D::adt_npos, D::adt_czgnr, R::kTable, D::kTable,
                                        D::adt_nid, R::far_nadtid, A::kTable, A::auf_nid, D::adt_naufid, R::far_nid)
                                .arg(live),
                            {order});
    // The joins are inner ones, so an order without a live sales position adds nothing here and
    // may still yield parts through its lines.
    if (own.next())
        parts.push_back({own.value(0).toLongLong(), own.value(1).toLongLong(), own.value(2).toString(), own.value(3).toString(), 0, 0,
                         own.value(4).toString(), {}});
    QSqlQuery lines = db.exec(db::sqlText(u"SELECT h.{}, a.{}, a.{}, d.{}, u.{}, h.{}, u.{} FROM {} u JOIN {} h ON h.{} = u.{} "
                                          u"JOIN {} d ON d.{} = h.{} JOIN {} a ON a.{} = d.{} "
                                          u"WHERE u.{} = ? AND u.\"row_deleted\" = %1 AND h.\"row_deleted\" = %1 ORDER BY u.{}",
                                          H::st2_nadtid, A::auf_nid, A::auf_cfaufnr, D::adt_npos, U::stu_nid, H::st2_nid, U::stu_cteil,
                                          U::kTable, H::kTable, H::st2_nid, U::stu_nst2id, D::kTable, D::adt_nid, H::st2_nadtid, A::kTable,
                                          A::auf_nid, D::adt_naufid, U::stu_nfarid, U::stu_nid)
                                  .arg(live),
                              {order});
    while (lines.next()) {
        const qint64 line = lines.value(4).toLongLong();
        bool seen = false;
        for (const Part& p : parts)
            seen = seen || (p.line == line && line != 0);
        if (!seen)
            parts.push_back({lines.value(0).toLongLong(), lines.value(1).toLongLong(), lines.value(2).toString(), lines.value(3).toString(),
                             line, lines.value(5).toLongLong(), lines.value(6).toString(), {}});
    }
    return parts;
}

// Live positions only, so the number of a position marked deleted counts as free again.
QStringList numbersOf(db::Database& db, qint64 document) {
    namespace D = F::auftragdetail;
    QStringList out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adt_npos, D::kTable, D::adt_naufid)
                              .arg(db.falseLiteral()),
                          {document});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The map holds the defaults going in and the answers coming out: values the subsystem does not
// set stay at quantity 1 and an empty reason. A false result counts as a cancelled dialog.
std::optional<ComplaintAnswer> askRegistered(const QString& text) {
    QVariantMap answer{{QStringLiteral("nmenge"), 1}, {QStringLiteral("cgrund"), QString()}};
    if (!nav::runSubsystem(QStringLiteral("reklamation"), {{QStringLiteral("text"), text}}, answer))
        return std::nullopt;
    return ComplaintAnswer{answer.value(QStringLiteral("nmenge"), 1).toDouble(), answer.value(QStringLiteral("cgrund")).toString()};
}

}  // namespace

// With "10.R  " and "10.R1" taken, source "10" first tries "10.R", which matches after trimming,
// then "10.R1", and returns "10.R2". A source that is itself a rework position, "10.R", leads to
// "10.R.R". The comparison is case-sensitive.
QString reworkPositionNumber(const QStringList& taken, const QString& source) {
    const QString base = source.trimmed() + QStringLiteral(".R");
    auto isTaken = [&](const QString& candidate) {
        for (const QString& t : taken)
            if (t.trimmed() == candidate)
                return true;
        return false;
    };
    // The bare ".R" carries no counter, so the first rework of a position is never numbered "R0"
    // or "R1".
    if (!isTaken(base))
        return base;
    for (int counter = 1;; ++counter)
        if (const QString candidate = base + QString::number(counter); !isTaken(candidate))
            return candidate;
}

ReklamationOutcome reklamation(db::Database& db, const ReklamationRequest& r, int userId) {
    ReklamationOutcome out;
    // Checked before any question or write, because the service is called only deep in the write
    // loop, when the order has already been copied and the user has answered for every part.
    if (!copyServices().posKopieren) {
        frame::basemsgbox(serviceMissingText(QStringLiteral("pos_kopieren")), frame::IconStop, kTitle);
        return out;
    }
    std::vector<Part> parts = partsOf(db, r.productionOrder);
    // An order with neither a live position nor lines ends here without a message; ok stays false.
    if (parts.empty())
        return out;
    // Every answer before anything is written: a cancelled dialog leaves the data as it was.
    for (Part& p : parts) {
        // Document "A12", position "10" and part number "4711" give "A12/10 Zg-Nr.4711". The
        // fields are trimmed because they may be blank-filled.
        const QString text = p.documentNumber.trimmed() + QLatin1Char('/') + p.positionNumber.trimmed() + QStringLiteral(" Zg-Nr.") +
                             p.partNumber.trimmed();
        const std::optional<ComplaintAnswer> answer = r.dialog ? r.dialog(text) : askRegistered(text);
        if (!answer)
            return out;
        p.answer = *answer;
    }
    // The order copy and the rework positions stand or fall together: a failure in the second
    // part must not leave a copied production order without its rework.
    db::Transaction whole(db, db::Database::TxMode::Immediate);
    CopyRequest copy;
    copy.listType = r.listType;
    copy.table = s(F::fertauftrag::kTable);
    copy.idField = s(F::fertauftrag::far_nid);
    copy.ids = {r.productionOrder};
    copy.labruf = true;
    copy.lnoabfrage = true;
    copy.mainWindow = false;
    copy.currentKey = r.listKey;
    copy.currentFolder = r.listFolder;
    const CopyOutcome copied = eintragKopieren(db, copy, userId);
    // One key was requested, so any other number of copies is treated as failure. Returning here
    // leaves the outer transaction uncommitted.
    if (copied.copies.size() != 1)
        return out;
    const qint64 newOrder = copied.copies.front();

    namespace D = F::auftragdetail;
    namespace U = F::stueckliste;
    namespace H = F::stueckliste2;
    const qint64 document = parts.front().document;
    // Read once and then extended in the loop, so numbers given out in this run count as taken
    // too.
    QStringList taken = numbersOf(db, document);
    db::DataSession session(db);
    // Attached before the first write, since the copies, updates and new headers below go through
    // this session.
    frame::attachStandardHooks(session, userId);
    try {
        // Declared inside the try, so an exception ends it before the catch block shows its
        // message. The outer transaction ends only when the function returns.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        QStringList numbers;
        for (const Part& p : parts) {
            const std::vector<CopiedRow> rows =
                copyRows(session, s(D::kTable), s(D::adt_nid), p.position, stampFields(s(D::kTable)), {{s(D::adt_naufid), document}});
            // The position was found before the dialogs were shown and can have disappeared while
            // the user was answering.
            if (rows.empty())
                throw CopyRefused(QStringLiteral("Die Position %1 ist nicht mehr vorhanden.").arg(p.positionNumber.trimmed()));
            const qint64 position = rows.front().newId;
            copyServices().posKopieren(session, position, p.position, false);
            const QString number = reworkPositionNumber(taken, p.positionNumber);
            // Two lines below the same sales position each copy that position. Without this entry
            // both would become "10.R"; with it the second becomes "10.R1".
            taken << number;
            numbers << number;
            // Number, quantity and reason replace the values the row copy took over from the
            // complained position.
            updateRow(session, s(D::kTable), position,
                      {{s(D::adt_npos), number}, {s(D::adt_nmenge), p.answer.quantity}, {s(D::adt_mreklamation), p.answer.reason}});
            // The order's own position has no header and no line to copy; its rework is complete
            // with the position.
            if (p.header == 0)
                continue;
            // Name and drawing number are read from the new position, written earlier in this
            // transaction, and label its header.
            QSqlQuery names = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_cprodukt, D::adt_czgnr, D::kTable, D::adt_nid),
                                      {position});
            names.next();
            const QString alias = s(H::kTable);
            const qint64 header = frame::neuer_datensatz(session, alias, s(H::st2_nid));
            db::Cursor& head = *session.cursor(alias);
            head.setValue(s(H::st2_nadtid), db::Value(position));
            head.setValue(s(H::st2_cbez), db::Value(names.value(0).toString()));
            head.setValue(s(H::st2_czeichnung), db::Value(names.value(1).toString()));
            // The header must be stored before the line is copied, because the line carries the
            // header's key. A failed commit is thrown, so the whole run is given up.
            if (const db::CommitResult c = session.commitAll(); !c.ok)
                throw CopyRefused(c.error);
            // Each part with a header opens this alias anew, so it is closed before the next
            // round.
            session.close(alias);
            QSet<QString> skip = stampFields(s(U::kTable));
            // Left out of the copy, so the rework line does not inherit the source line's value of
            // this flag.
            skip << s(U::stu_lerledigt);
            // The two overrides detach the copy from its source: it hangs under the new header and
            // belongs to the new production order.
            copyRows(session, s(U::kTable), s(U::stu_nid), p.line, skip, {{s(U::stu_nst2id), header}, {s(U::stu_nfarid), newOrder}});
        }
        // Inner before outer. The outcome is filled only after both commits, so a caller never
        // sees ok or a new order key for data that was not kept.
        tx.commit();
        whole.commit();
        out.newOrder = newOrder;
        out.positionNumbers = numbers;
        out.ok = true;
    } catch (const CopyRefused& refused) {
        // A CopyRefused already carries a text meant for the user and is shown as it stands; other
        // exceptions are first turned into one by userErrorMessage.
        frame::detailmsgbox(QStringLiteral("Die Nacharbeitspositionen wurden nicht angelegt."), refused.reason(), frame::IconStop, kTitle);
    } catch (const std::exception& error) {
        frame::detailmsgbox(QStringLiteral("Die Nacharbeitspositionen wurden nicht angelegt."), frame::userErrorMessage(error), frame::IconStop,
                            kTitle);
    }
    // Also reached after a caught error: ok is false, newOrder is 0 and the order copy goes with
    // the uncommitted outer transaction.
    return out;
}

}  // namespace mivo::navigator::entries
