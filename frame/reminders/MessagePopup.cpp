#include "frame/reminders/MessagePopup.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;
namespace {

QString personName(db::Database& db, qint64 id) {
    const QVariant v = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", F::person::per_cname,
                                              F::person::kTable, F::person::per_nid)
                                     .arg(db.falseLiteral()),
                                 {id});
    return v.toString().trimmed();
}

QString recipientName(db::Database& db, qint64 an) {
    if (an >= 0)
        return personName(db, an);
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::kategorien::kat_ctext, F::kategorien::kTable,
                                 F::kategorien::kat_nid),
                     {-an}).toString().trimmed();
}

}  // namespace

QString replyHeading(int kind, int answer) {
    if (kind == MessageInformation)
        return {};
    if (kind == MessageTaskHandover)
        return answer == 2 ? QStringLiteral("Ihre Aufgabe wurde abgelehnt") : QStringLiteral("Ihre Aufgabe wurde angenommen");
    if (kind == MessageVacationRequest)
        return answer == 2 ? QStringLiteral("Ihr Urlaubsantrag wurde abgelehnt")
                           : QStringLiteral("Ihr Urlaubsantrag wurde angenommen");
    return QStringLiteral("Ihre Nachricht wurde gelesen");
}

std::unique_ptr<MessagePopup> MessagePopup::open(db::Database& db, qint64 messageId) {
    std::unique_ptr<MessagePopup> p(new MessagePopup(db, messageId));
    db::Cursor& m = *p->session_->cursor(F::messages::kTable);
    if (!m.first() || m.eof())
        return nullptr;
    return p;
}

MessagePopup::MessagePopup(db::Database& db, qint64 id) : session_(std::make_unique<db::DataSession>(db)) {
    db::Cursor& m = session_->openTable(F::messages::kTable, F::messages::kTable,
                                        db::OpenSpec::byKey(F::messages::mes_nid, id));
    if (!m.first() || m.eof())
        return;
    MessageView& v = view_;
    v.text = m.value(F::messages::mes_text).toString();
    sender_ = int(m.value(F::messages::mes_nvon).toInt());
    v.showVon = sender_ != 0;
    if (v.showVon)
        v.von = personName(db, sender_);
    v.an = recipientName(db, m.value(F::messages::mes_nan).toInt());
    v.kind = int(m.value(F::messages::mes_ntyp).toInt());
    v.taskId = m.value(F::messages::mes_naufid).toInt();
    v.addressId = m.value(F::messages::mes_nadrid).toInt();
    v.number = m.value(F::messages::mes_cnumber).toString().trimmed();
    v.showTask = v.taskId != 0;
    v.showCallBack = !v.number.isEmpty();
    if (v.kind == MessageInformation) {
        v.showSecond = true;
        v.secondCaption = QStringLiteral("Adresse");
        v.secondEnabled = v.addressId != 0;
        v.showReply = false;
    } else if (v.kind == MessageTaskHandover) {
        v.showSecond = true;
        v.secondCaption = QStringLiteral("Ablehnen");
    }
}

MessagePopup::~MessagePopup() = default;

MessagePopup::Outcome MessagePopup::answer(int answer, const QString& replyText, int nuserlogin) {
    Outcome out;
    db::Cursor& m = *session_->cursor(F::messages::kTable);
    if (!m.first() || m.eof()) {
        out.error = QStringLiteral("Die Nachricht ist nicht mehr vorhanden.");
        return out;
    }
    const MessageView& v = view_;
    if (v.kind == MessageInformation && answer == 2)
        out.openAddress = v.addressId;
    m.markDeleted();
    const QString heading = replyHeading(v.kind, answer);
    if (!heading.isEmpty()) {
        if (v.kind == MessageTaskHandover && answer == 2 && v.taskId != 0) {
            db::Cursor& task = session_->openTable(F::aufgaben::kTable, F::aufgaben::kTable,
                                                   db::OpenSpec::byKey(F::aufgaben::auf_nid, v.taskId));
            if (task.first() && !task.eof())
                task.setValue(F::aufgaben::auf_nuser, sender_);
        }
        db::Cursor& reply = session_->openTable(F::messages::kTable, QStringLiteral("reply"), db::OpenSpec::none());
        out.replyId = neuer_datensatz(*session_, QStringLiteral("reply"), F::messages::mes_nid);
        reply.setValue(F::messages::mes_text, heading + QLatin1Char('\r') + replyText);
        reply.setValue(F::messages::mes_nvon, nuserlogin);
        reply.setValue(F::messages::mes_nan, sender_);
        reply.setValue(F::messages::mes_ntyp, int(MessageInformation));
        reply.setValue(F::messages::mes_naufid, v.taskId);
    }
    const db::CommitResult r = session_->commitAll();
    out.ok = r.ok;
    if (!r.ok) {
        out.error = r.error.isEmpty() ? r.conflictText() : r.error;
        out.replyId = 0;
        out.openAddress = 0;
    }
    return out;
}

int expandGroupMessages(db::Database& db) {
    db::DataSession s(db);
    db::Cursor& groupMessages = s.openTable(F::messages::kTable, QStringLiteral("groupmessages"),
                                            {db::sqlText(u"{} < 0", F::messages::mes_nan), {}, {}, F::messages::mes_nid});
    int created = 0;
    std::vector<qint64> ids;
    for (bool ok = groupMessages.first(); ok && !groupMessages.eof(); ok = groupMessages.next())
        ids.push_back(groupMessages.id());
    for (qint64 id : ids) {
        db::DataSession one(db);
        db::Cursor& m = one.openTable(F::messages::kTable, F::messages::kTable,
                                      db::OpenSpec::byKey(F::messages::mes_nid, id));
        if (!m.first() || m.eof())
            continue;
        const std::vector<db::Value> values = m.rowAt(m.position()).values;
        const int group = int(-m.value(F::messages::mes_nan).toInt());
        QSqlQuery members = db.exec(
            db::sqlText(u"SELECT DISTINCT z.{} FROM {} z JOIN {} p ON p.{} = z.{} WHERE z.{} = 8 AND z.{} = ? "
                        "AND z.row_deleted = %1 AND p.row_deleted = %1 ORDER BY z.{}",
                        F::katzuordnung::akt_nzuord, F::katzuordnung::kTable, F::person::kTable, F::person::per_nid,
                        F::katzuordnung::akt_nzuord, F::katzuordnung::akt_nstatus, F::katzuordnung::akt_nkatid,
                        F::katzuordnung::akt_nzuord)
                .arg(db.falseLiteral()),
            {group});
        std::vector<qint64> users;
        while (members.next())
            users.push_back(members.value(0).toLongLong());
        if (users.empty())
            continue;  // nobody to hand it to yet: kept rather than lost
        m.markDeleted();
        db::Cursor& copies = one.openTable(F::messages::kTable, QStringLiteral("copies"), db::OpenSpec::none());
        const int key = copies.fieldIndex(F::messages::mes_nid);
        const int an = copies.fieldIndex(F::messages::mes_nan);
        for (qint64 user : users) {
            neuer_datensatz(one, QStringLiteral("copies"), F::messages::mes_nid);
            for (int f = 0; f < copies.fieldCount(); ++f)
                if (f != key && f != an && f < int(values.size()))
                    copies.setValue(copies.position(), f, values[std::size_t(f)]);
            copies.setValue(F::messages::mes_nan, user);
        }
        // A conflict means another workstation handed this one out first.
        if (one.commitAll().ok)
            created += int(users.size());
    }
    return created;
}

qint64 nextMessageFor(db::Database& db, int user) {
    db::DataSession s(db);
    db::Cursor& c = s.openTable(F::messages::kTable, QStringLiteral("next"),
                                {db::sqlText(u"{} = ?", F::messages::mes_nan), {user}, {}, F::messages::mes_nid, true});
    for (bool ok = c.first(); ok && !c.eof(); ok = c.next())
        if (!c.value(F::messages::mes_text).toString().trimmed().isEmpty())
            return c.id();
    return 0;
}

}  // namespace mivo::frame
