#pragma once

#include "frame/locks/RecordLocks.h"

#include <QString>
#include <functional>

namespace mivo::frame {

// Answers of the lock dialog.
enum SperreResult : int {
    SperreGiveUp = 0,     // "Abbrechen"
    SperreReadOnly = 6,   // "Schreibgeschützt öffnen", or the wait was stopped
    SperreOverride = 7,   // "Sperre übergehen" with the administrator password accepted
    SperreAcquired = 8,   // the lock became free while waiting and is now held
};

// What the lock dialog works with.
struct SperreContext {
    QString text;               // who holds the record
    bool waitAllowed = true;    // not for the user's own lock in another form
    std::function<bool()> poll;           // one attempt to take the lock; true = now held
    std::function<bool()> adminPassword;  // the administrator prompt "Sperre aufheben"
    bool* stoppedWaiting = nullptr;       // set when the user stopped waiting (labort)
};

// The dialog `sperre`; the widget one in the program, a scripted one in tests.
class SperreDialogRunner {
public:
    virtual ~SperreDialogRunner() = default;
    virtual int run(const SperreContext& context) = 0;
};

struct SperrenRequest {
    QString table;
    QString keyField;       // the record's key field (its first field)
    qint64 recordId = 0;    // 0 = a new record, never locked
    bool readOnly = false;  // a read-only cursor is never locked
};

struct SperrenResult {
    bool open = true;       // false: the user gave up, the form does not open
    bool readOnly = false;  // lreadonly
    bool locked = false;    // this form holds the lock and must release it after its save
    bool overridden = false;
    bool aborted = false;   // labort: the user stopped waiting
    QString statusText;     // the record's stamps for the status bar (empty when not locked)
};

// Claims the record for editing before a form shows it. Never blocks on another holder:
// one attempt, then the dialog decides. With locking switched off (plnolocking) every record
// opens unlocked.
SperrenResult sperren(RecordLocks& locks, const SperrenRequest& request, SperreDialogRunner& dialog);

// The message of a form whose record lock was lost (the lock connection broke and the lock
// could not be taken again): nothing can be saved, the form is read-only.
QString lockLostMessage();

// The message naming the holder.
QString lockHolderMessage(db::Database& db, int holderUser, int currentUser);

// "Erstellt :<time> durch <name> - Zuletzt geändert :<time> durch <name> - #<id>/<id> <Table>"
QString lockStatusText(db::Database& db, const QString& table, const QString& keyField, qint64 recordId);

}  // namespace mivo::frame
