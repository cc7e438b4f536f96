#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::frame {

// Snooze choices of "erneut erinnern", 1-based as the list shows them.
QStringList snoozeChoices();
int snoozeSeconds(int choice);  // 0 for "Keine erneute Erinnerung"

// The next appointment of a task's series from `start` on (empty start: from today); an
// invalid date when there is none. Registered by the tasks subsystem.
using NextAppointmentFn = std::function<QDate(qint64 taskId, int searchLimit, const QDate& start)>;
void setNextAppointmentProvider(NextAppointmentFn provider);
// Caption of a type code from the menu registry; empty when unknown (the button keeps its own).
using RegistryCaptionFn = std::function<QString(int typeCode)>;
void setRegistryCaptionProvider(RegistryCaptionFn provider);

// The type code of a purchase document kind, for the purchase button's caption.
int purchaseTypeCode(int besNstatus);

struct ReminderButton {
    bool enabled = false;
    QString caption;
    qint64 id = 0;
};

// What the reminder window `frmmessage` shows.
struct ReminderView {
    QString heading;
    bool missed = false;        // light red window
    QString subject;
    QString time;
    QDate date;
    bool showAddress = false;   // "mit", match code, postcode and place
    QString match, plz, ort;
    ReminderButton adresse, auftrag, bestellung, eingangsrg;
};

// The reminder of one task for one user. Nothing is written when it opens: the reminder row
// counts as shown only once the user dismissed it, so a program end before that loses nothing
// (the caller keeps its open pop-ups out of the next timer round).
class ReminderPopup {
public:
    ReminderPopup(db::Database& db, qint64 taskId, qint64 reminderId, const QDateTime& now);
    ~ReminderPopup();

    const ReminderView& view() const { return view_; }
    qint64 taskId() const { return taskId_; }
    qint64 reminderId() const { return reminderId_; }

    // "OK" (and the link buttons after opening their form) with the snooze choice (1..6).
    // Writes the task and the reminder row in one commit; false with `error` when that failed.
    bool dismiss(int snoozeChoice, const QDateTime& now, QString* error = nullptr);

private:
    std::unique_ptr<db::DataSession> session_;
    qint64 taskId_;
    qint64 reminderId_;
    ReminderView view_;
};

// The reminder rows of the user that are due and not shown (`eri_naufid`, `eri_nid`).
struct DueReminder {
    qint64 taskId = 0;
    qint64 reminderId = 0;
};
std::vector<DueReminder> dueReminders(db::Database& db, int user, const QDateTime& now);

}  // namespace mivo::frame
