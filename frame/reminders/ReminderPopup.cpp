#include "frame/reminders/ReminderPopup.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

#include <QTime>

namespace mivo::frame {
namespace {

NextAppointmentFn& nextAppointment() {
    static NextAppointmentFn fn;
    return fn;
}
RegistryCaptionFn& registryCaption() {
    static RegistryCaptionFn fn;
    return fn;
}

QString captionOr(int typeCode, const QString& own) {
    const QString text = registryCaption() ? registryCaption()(typeCode).trimmed() : QString();
    return text.isEmpty() ? own : text;
}

// First row of a table by key, or none.
db::Cursor& openById(db::DataSession& s, const QString& table, const QString& key, qint64 id) {
    return s.openTable(table, table, db::OpenSpec::byKey(key, id));
}

}  // namespace

QStringList snoozeChoices() {
    return {QStringLiteral("Keine erneute Erinnerung"), QStringLiteral("in 5 Minuten"),
            QStringLiteral("in 15 Minuten"),           QStringLiteral("in 30 Minuten"),
            QStringLiteral("in 1 Stunde"),             QStringLiteral("in 2 Stunden")};
}

int snoozeSeconds(int choice) {
    static const int seconds[] = {0, 0, 300, 900, 1800, 3600, 7200};
    return choice >= 1 && choice <= 6 ? seconds[choice] : 0;
}

void setNextAppointmentProvider(NextAppointmentFn provider) { nextAppointment() = std::move(provider); }
void setRegistryCaptionProvider(RegistryCaptionFn provider) { registryCaption() = std::move(provider); }

int purchaseTypeCode(int besNstatus) {
    switch (besNstatus) {
    case 1: return 19;
    case 2: return 2012;
    case 4: return 4012;
    case 10: return 112;
    case 11: return 119;
    default: return 12;
    }
}

ReminderPopup::ReminderPopup(db::Database& db, qint64 taskId, qint64 reminderId, const QDateTime& now)
    : session_(std::make_unique<db::DataSession>(db)), taskId_(taskId), reminderId_(reminderId) {
    db::Cursor& task = openById(*session_, QStringLiteral("aufgaben"), QStringLiteral("auf_nid"), taskId);
    const bool found = task.first() && !task.eof();
    ReminderView& v = view_;
    v.heading = QStringLiteral("Sie wollten von mir an folgenden Termin erinnert werden");
    QDate seriesDate;
    if (reminderId > 0) {
        db::Cursor& r = openById(*session_, QStringLiteral("auferinner"), QStringLiteral("eri_nid"), reminderId);
        if (r.first() && !r.eof())
            seriesDate = r.value(QStringLiteral("eri_ddatum")).toDate();
    }
    if (!found)
        return;  // a reminder without its task still opens, with empty fields
    const QDateTime notify = task.value(QStringLiteral("auf_tnotify")).toDateTime();
    if (notify.isValid() && notify.secsTo(now) > 300) {
        v.heading = QStringLiteral("Sie haben folgenden Termin verpasst");
        v.missed = true;
    }
    v.subject = task.value(QStringLiteral("auf_cbetreff")).toString();
    v.time = task.value(QStringLiteral("auf_ctime")).toString();
    v.date = seriesDate.isValid() ? seriesDate : task.value(QStringLiteral("auf_ddate")).toDate();
    auto lookup = [&](const char* table, const char* key, qint64 id, const QStringList& fields) {
        QStringList out;
        if (id <= 0)
            return out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND row_deleted = %4")
                                  .arg(fields.join(QStringLiteral(", ")), QString::fromLatin1(table),
                                       QString::fromLatin1(key), db.falseLiteral()),
                              {id});
        if (q.next())
            for (int i = 0; i < fields.size(); ++i)
                out << q.value(i).toString().trimmed();
        return out;
    };
    const qint64 adrId = task.value(QStringLiteral("auf_nadrid")).toInt();
    if (const QStringList a = lookup("adresse", "adr_nid", adrId,
                                     {QStringLiteral("adr_cmatch"), QStringLiteral("adr_cplz"), QStringLiteral("adr_cort")});
        !a.isEmpty()) {
        v.showAddress = true;
        v.match = a[0];
        v.plz = a[1];
        v.ort = a[2];
        v.adresse = {true, QStringLiteral("Adresse"), adrId};
    } else {
        v.adresse.caption = QStringLiteral("Adresse");
    }
    v.auftrag.caption = QStringLiteral("Auftrag");
    v.bestellung.caption = QStringLiteral("Bestellung");
    v.eingangsrg.caption = QStringLiteral("Eingangsrg");
    const qint64 aufId = task.value(QStringLiteral("auf_naufid")).toInt();
    if (const QStringList a = lookup("auftrag", "auf_nid", aufId, {QStringLiteral("auf_nstatus")}); !a.isEmpty())
        v.auftrag = {true, captionOr(a[0].toInt(), v.auftrag.caption), aufId};
    const qint64 besId = task.value(QStringLiteral("auf_nbesid")).toInt();
    if (const QStringList b = lookup("bestell", "bes_nid", besId, {QStringLiteral("bes_nstatus")}); !b.isEmpty())
        v.bestellung = {true, captionOr(purchaseTypeCode(b[0].toInt()), v.bestellung.caption), besId};
    const qint64 ergId = task.value(QStringLiteral("auf_nergid")).toInt();
    if (!lookup("eingangsrg", "erg_nid", ergId, {QStringLiteral("erg_nid")}).isEmpty())
        v.eingangsrg = {true, captionOr(32, v.eingangsrg.caption), ergId};
    if (v.auftrag.enabled || v.bestellung.enabled || v.eingangsrg.enabled) {
        v.heading = QStringLiteral("Sie wollten folgenden Vorgang wiedervorgelegt haben");
        v.showAddress = false;
    }
}

ReminderPopup::~ReminderPopup() = default;

bool ReminderPopup::dismiss(int choice, const QDateTime& now, QString* error) {
    db::Cursor& task = *session_->cursor(QStringLiteral("aufgaben"));
    const bool hasTask = task.first() && !task.eof();
    bool deleteReminder = false;
    QDateTime next;
    if (choice <= 1) {
        const bool recurring =
            hasTask && session_->database().scalar(
                           QStringLiteral("SELECT COUNT(*) FROM terminserie WHERE tr_naufid = ? AND row_deleted = %1")
                               .arg(session_->database().falseLiteral()),
                           {taskId_}).toInt() > 0;
        if (recurring) {
            QDate d;
            if (nextAppointment()) {
                const QDate first = nextAppointment()(taskId_, 1000, QDate());
                if (first.isValid())
                    d = nextAppointment()(taskId_, 1000, first.addDays(1));
            }
            if (d.isValid()) {
                const QTime t = QTime::fromString(task.value(QStringLiteral("auf_ctime")).toString().left(5),
                                                  QStringLiteral("hh:mm"));
                next = QDateTime(d, t.isValid() ? t : QTime(0, 0))
                           .addSecs(-task.value(QStringLiteral("auf_nabzug")).toInt());
                task.setValue(QStringLiteral("auf_tnotify"), next);
            } else {
                const QString text =
                    QStringLiteral("Die nächste Erinnerung für den Serientermin konnte nicht erstellt werden!");
                basemsgbox(text, IconExclamation, QStringLiteral("mivo"));
                ErrorLogEntry entry;
                entry.message = QStringLiteral("nAufID: %1 - %2").arg(taskId_).arg(text);
                entry.programFile = QStringLiteral("frmmessage");
                appendErrorLog(entry);
                deleteReminder = true;
            }
        } else {
            deleteReminder = true;
        }
        if (deleteReminder && reminderId_ <= 0 && hasTask)
            task.setValue(QStringLiteral("auf_lnotify"), false);
    } else if (hasTask) {
        next = now.addSecs(snoozeSeconds(choice));
        task.setValue(QStringLiteral("auf_tnotify"), next);
    } else {
        next = now.addSecs(snoozeSeconds(choice));
    }
    if (hasTask)
        task.setValue(QStringLiteral("auf_lisnotify"), false);
    if (reminderId_ > 0) {
        db::Cursor* r = session_->cursor(QStringLiteral("auferinner"));
        if (r && r->first() && !r->eof()) {
            if (deleteReminder) {
                r->setValue(QStringLiteral("eri_lisnotify"), true);
                r->markDeleted();
            } else {
                r->setValue(QStringLiteral("eri_lisnotify"), false);
                r->setValue(QStringLiteral("eri_tnotify"), next);
            }
        }
    }
    const db::CommitResult result = session_->commitAll();
    if (!result.ok && error)
        *error = result.error.isEmpty() ? result.conflictText() : result.error;
    return result.ok;
}

std::vector<DueReminder> dueReminders(db::Database& db, int user, const QDateTime& now) {
    std::vector<DueReminder> out;
    db::DataSession s(db);
    db::Cursor& c = s.openTable(QStringLiteral("auferinner"), QStringLiteral("due"),
                                {QStringLiteral("\"eri_nperid\" = ? AND \"eri_lisnotify\" = %1 AND \"eri_tnotify\" <= ?")
                                     .arg(db.falseLiteral()),
                                 {user, db::toStorage(db.engine(), *s.tableMeta(QStringLiteral("auferinner"))
                                                                       .field(QStringLiteral("eri_tnotify")),
                                                      db::Value(now))},
                                 {},
                                 QStringLiteral("eri_tnotify"),
                                 true});
    for (bool ok = c.first(); ok && !c.eof(); ok = c.next())
        out.push_back({c.value(QStringLiteral("eri_naufid")).toInt(), c.id()});
    return out;
}

}  // namespace mivo::frame
