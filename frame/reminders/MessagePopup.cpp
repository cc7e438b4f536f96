#include "frame/reminders/MessagePopup.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

namespace mivo::frame {
namespace {

QString personName(db::Database& db, qint64 id) {
    const QVariant v = db.scalar(QStringLiteral("SELECT per_cname FROM person WHERE per_nid = ? AND row_deleted = %1")
                                     .arg(db.falseLiteral()),
                                 {id});
    return v.toString().trimmed();
}

QString recipientName(db::Database& db, qint64 an) {
    if (an >= 0)
        return personName(db, an);
    return db.scalar(QStringLiteral("SELECT kat_ctext FROM kategorien WHERE kat_nid = ?"), {-an}).toString().trimmed();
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
    db::Cursor& m = *p->session_->cursor(QStringLiteral("messages"));
    if (!m.first() || m.eof())
        return nullptr;
    return p;
}

MessagePopup::MessagePopup(db::Database& db, qint64 id) : session_(std::make_unique<db::DataSession>(db)) {
    db::Cursor& m = session_->openTable(QStringLiteral("messages"), QStringLiteral("messages"),
                                        db::OpenSpec::byKey(QStringLiteral("mes_nid"), id));
    if (!m.first() || m.eof())
        return;
    MessageView& v = view_;
    v.text = m.value(QStringLiteral("mes_text")).toString();
    sender_ = int(m.value(QStringLiteral("mes_nvon")).toInt());
    v.showVon = sender_ != 0;
    if (v.showVon)
        v.von = personName(db, sender_);
    v.an = recipientName(db, m.value(QStringLiteral("mes_nan")).toInt());
    v.kind = int(m.value(QStringLiteral("mes_ntyp")).toInt());
    v.taskId = m.value(QStringLiteral("mes_naufid")).toInt();
    v.addressId = m.value(QStringLiteral("mes_nadrid")).toInt();
    v.number = m.value(QStringLiteral("mes_cnumber")).toString().trimmed();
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
    db::Cursor& m = *session_->cursor(QStringLiteral("messages"));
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
            db::Cursor& task = session_->openTable(QStringLiteral("aufgaben"), QStringLiteral("aufgaben"),
                                                   db::OpenSpec::byKey(QStringLiteral("auf_nid"), v.taskId));
            if (task.first() && !task.eof())
                task.setValue(QStringLiteral("auf_nuser"), sender_);
        }
        db::Cursor& reply = session_->openTable(QStringLiteral("messages"), QStringLiteral("reply"), db::OpenSpec::none());
        out.replyId = neuer_datensatz(*session_, QStringLiteral("reply"), QStringLiteral("mes_nid"));
        reply.setValue(QStringLiteral("mes_text"), heading + QLatin1Char('\r') + replyText);
        reply.setValue(QStringLiteral("mes_nvon"), nuserlogin);
        reply.setValue(QStringLiteral("mes_nan"), sender_);
        reply.setValue(QStringLiteral("mes_ntyp"), int(MessageInformation));
        reply.setValue(QStringLiteral("mes_naufid"), v.taskId);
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
    db::Cursor& groupMessages = s.openTable(QStringLiteral("messages"), QStringLiteral("groupmessages"),
                                            {QStringLiteral("\"mes_nan\" < 0"), {}, {}, QStringLiteral("mes_nid")});
    int created = 0;
    std::vector<qint64> ids;
    for (bool ok = groupMessages.first(); ok && !groupMessages.eof(); ok = groupMessages.next())
        ids.push_back(groupMessages.id());
    for (qint64 id : ids) {
        db::DataSession one(db);
        db::Cursor& m = one.openTable(QStringLiteral("messages"), QStringLiteral("messages"),
                                      db::OpenSpec::byKey(QStringLiteral("mes_nid"), id));
        if (!m.first() || m.eof())
            continue;
        const std::vector<db::Value> values = m.rowAt(m.position()).values;
        const int group = int(-m.value(QStringLiteral("mes_nan")).toInt());
        QSqlQuery members = db.exec(
            QStringLiteral("SELECT DISTINCT z.akt_nzuord FROM katzuordnung z JOIN person p ON p.per_nid = z.akt_nzuord "
                           "WHERE z.akt_nstatus = 8 AND z.akt_nkatid = ? AND z.row_deleted = %1 AND p.row_deleted = %1 "
                           "ORDER BY z.akt_nzuord")
                .arg(db.falseLiteral()),
            {group});
        std::vector<qint64> users;
        while (members.next())
            users.push_back(members.value(0).toLongLong());
        if (users.empty())
            continue;  // nobody to hand it to yet: kept rather than lost
        m.markDeleted();
        db::Cursor& copies = one.openTable(QStringLiteral("messages"), QStringLiteral("copies"), db::OpenSpec::none());
        const int key = copies.fieldIndex(QStringLiteral("mes_nid"));
        const int an = copies.fieldIndex(QStringLiteral("mes_nan"));
        for (qint64 user : users) {
            neuer_datensatz(one, QStringLiteral("copies"), QStringLiteral("mes_nid"));
            for (int f = 0; f < copies.fieldCount(); ++f)
                if (f != key && f != an && f < int(values.size()))
                    copies.setValue(copies.position(), f, values[std::size_t(f)]);
            copies.setValue(QStringLiteral("mes_nan"), user);
        }
        // A conflict means another workstation handed this one out first.
        if (one.commitAll().ok)
            created += int(users.size());
    }
    return created;
}

qint64 nextMessageFor(db::Database& db, int user) {
    db::DataSession s(db);
    db::Cursor& c = s.openTable(QStringLiteral("messages"), QStringLiteral("next"),
                                {QStringLiteral("\"mes_nan\" = ?"), {user}, {}, QStringLiteral("mes_nid"), true});
    for (bool ok = c.first(); ok && !c.eof(); ok = c.next())
        if (!c.value(QStringLiteral("mes_text")).toString().trimmed().isEmpty())
            return c.id();
    return 0;
}

}  // namespace mivo::frame
