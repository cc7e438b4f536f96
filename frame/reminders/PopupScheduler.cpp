#include "frame/reminders/PopupScheduler.h"

#include "frame/reminders/MessagePopup.h"

namespace mivo::frame {

PopupScheduler::Round PopupScheduler::poll(db::Database& db, int user, const QDateTime& now) {
    Round round;
    for (const DueReminder& r : dueReminders(db, user, now))
        if (!openReminders_.contains(r.reminderId)) {
            openReminders_.insert(r.reminderId);
            round.reminders.push_back(r);
        }
    expandGroupMessages(db);
    if (openMessages_.isEmpty()) {  // one message window at a time
        round.message = nextMessageFor(db, user);
        if (round.message != 0)
            openMessages_.insert(round.message);
    }
    return round;
}

}  // namespace mivo::frame
