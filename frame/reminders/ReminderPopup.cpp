#include "frame/reminders/ReminderPopup.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QTime>
#include "platform/db/SqlText.h"

namespace mivo::frame {

namespace F = mivo::fields;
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

namespace {
const hooks::Declaration kHooks("frame", {{"nextAppointmentProvider", [] { return static_cast<bool>(nextAppointment()); }},
                                          {"registryCaptionProvider", [] { return static_cast<bool>(registryCaption()); }}});
}  // namespace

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
    db::Cursor& task = openById(*session_, F::aufgaben::kTable, F::aufgaben::auf_nid, taskId);
    const bool found = task.first() && !task.eof();
    ReminderView& v = view_;
    v.heading = QStringLiteral("Sie wollten von mir an folgenden Termin erinnert werden");
    QDate seriesDate;
    if (reminderId > 0) {
        db::Cursor& r = openById(*session_, F::auferinner::kTable, F::auferinner::eri_nid, reminderId);
        if (r.first() && !r.eof())
            seriesDate = r.value(F::auferinner::eri_ddatum).toDate();
    }
    if (!found)
        return;  // a reminder without its task still opens, with empty fields
    const QDateTime notify = task.value(F::aufgaben::auf_tnotify).toDateTime();
    if (notify.isValid() && notify.secsTo(now) > 300) {
        v.heading = QStringLiteral("Sie haben folgenden Termin verpasst");
        v.missed = true;
    }
    v.subject = task.value(F::aufgaben::auf_cbetreff).toString();
    v.time = task.value(F::aufgaben::auf_ctime).toString();
    v.date = seriesDate.isValid() ? seriesDate : task.value(F::aufgaben::auf_ddate).toDate();
    auto lookup = [&](const char* table, const char* key, qint64 id, std::initializer_list<const char*> fields) {
        QStringList out;
        if (id <= 0)
            return out;
        QStringList columns;
        for (const char* f : fields)
            columns << db::Database::quote(QString::fromUtf8(f));
        QSqlQuery q = db.exec(db::sqlText(u"SELECT %1 FROM {} WHERE {} = ? AND row_deleted = %2", table, key)
                                  .arg(columns.join(QStringLiteral(", ")), db.falseLiteral()),
                              {id});
        if (q.next())
            for (int i = 0; i < int(fields.size()); ++i)
                out << q.value(i).toString().trimmed();
        return out;
    };
    const qint64 adrId = task.value(F::aufgaben::auf_nadrid).toInt();
    if (const QStringList a = lookup(F::adresse::kTable, F::adresse::adr_nid, adrId,
                                     {F::adresse::adr_cmatch, F::adresse::adr_cplz, F::adresse::adr_cort});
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
    const qint64 aufId = task.value(F::aufgaben::auf_naufid).toInt();
    if (const QStringList a = lookup(F::auftrag::kTable, F::auftrag::auf_nid, aufId, {F::auftrag::auf_nstatus}); !a.isEmpty())
        v.auftrag = {true, captionOr(a[0].toInt(), v.auftrag.caption), aufId};
    const qint64 besId = task.value(F::aufgaben::auf_nbesid).toInt();
    if (const QStringList b = lookup(F::bestell::kTable, F::bestell::bes_nid, besId, {F::bestell::bes_nstatus}); !b.isEmpty())
        v.bestellung = {true, captionOr(purchaseTypeCode(b[0].toInt()), v.bestellung.caption), besId};
    const qint64 ergId = task.value(F::aufgaben::auf_nergid).toInt();
    if (!lookup(F::eingangsrg::kTable, F::eingangsrg::erg_nid, ergId, {F::eingangsrg::erg_nid}).isEmpty())
        v.eingangsrg = {true, captionOr(32, v.eingangsrg.caption), ergId};
    if (v.auftrag.enabled || v.bestellung.enabled || v.eingangsrg.enabled) {
        v.heading = QStringLiteral("Sie wollten folgenden Vorgang wiedervorgelegt haben");
        v.showAddress = false;
    }
}

ReminderPopup::~ReminderPopup() = default;

bool ReminderPopup::dismiss(int choice, const QDateTime& now, QString* error) {
    db::Cursor& task = *session_->cursor(F::aufgaben::kTable);
    const bool hasTask = task.first() && !task.eof();
    bool deleteReminder = false;
    QDateTime next;
    if (choice <= 1) {
        const bool recurring =
            hasTask && session_->database().scalar(
                           db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND row_deleted = %1", F::terminserie::kTable,
                                       F::terminserie::tr_naufid)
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
                const QTime t = QTime::fromString(task.value(F::aufgaben::auf_ctime).toString().left(5),
                                                  QStringLiteral("hh:mm"));
                next = QDateTime(d, t.isValid() ? t : QTime(0, 0))
                           .addSecs(-task.value(F::aufgaben::auf_nabzug).toInt());
                task.setValue(F::aufgaben::auf_tnotify, next);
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
            task.setValue(F::aufgaben::auf_lnotify, false);
    } else if (hasTask) {
        next = now.addSecs(snoozeSeconds(choice));
        task.setValue(F::aufgaben::auf_tnotify, next);
    } else {
        next = now.addSecs(snoozeSeconds(choice));
    }
    if (hasTask)
        task.setValue(F::aufgaben::auf_lisnotify, false);
    if (reminderId_ > 0) {
        db::Cursor* r = session_->cursor(F::auferinner::kTable);
        if (r && r->first() && !r->eof()) {
            if (deleteReminder) {
                r->setValue(F::auferinner::eri_lisnotify, true);
                r->markDeleted();
            } else {
                r->setValue(F::auferinner::eri_lisnotify, false);
                r->setValue(F::auferinner::eri_tnotify, next);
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
    db::Cursor& c = s.openTable(F::auferinner::kTable, QStringLiteral("due"),
                                {db::sqlText(u"{} = ? AND {} = %1 AND {} <= ?", F::auferinner::eri_nperid, F::auferinner::eri_lisnotify,
                                             F::auferinner::eri_tnotify)
                                     .arg(db.falseLiteral()),
                                 {user, db::toStorage(db.engine(), *s.tableMeta(F::auferinner::kTable)
                                                                       .field(F::auferinner::eri_tnotify),
                                                      db::Value(now))},
                                 {},
                                 F::auferinner::eri_tnotify,
                                 true});
    for (bool ok = c.first(); ok && !c.eof(); ok = c.next())
        out.push_back({c.value(F::auferinner::eri_naufid).toInt(), c.id()});
    return out;
}

}  // namespace mivo::frame
