#pragma once

#include "frame/reminders/ReminderPopup.h"

#include <QDateTime>
#include <QSet>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// One round of the main window's 30-second timer: what to open now. Pop-ups still open are
// remembered here and not offered again, since their rows stay due until dismissed.
class PopupScheduler {
public:
    struct Round {
        std::vector<DueReminder> reminders;
        qint64 message = 0;  // 0: none
    };
    Round poll(db::Database& db, int user, const QDateTime& now);
    void reminderClosed(qint64 reminderId) { openReminders_.remove(reminderId); }
    void messageClosed(qint64 messageId) { openMessages_.remove(messageId); }

private:
    QSet<qint64> openReminders_;
    QSet<qint64> openMessages_;
};

}  // namespace mivo::frame
