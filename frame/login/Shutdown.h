#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace mivo::db {
class Database;
class RecordLockService;
}  // namespace mivo::db

namespace mivo::frame {

class OnlineInstance;
class RecordLocks;

struct ShutdownContext {
    db::Database* db = nullptr;
    db::RecordLockService* locks = nullptr;
    RecordLocks* recordLocks = nullptr;  // this instance's logical locks (may be null)
    OnlineInstance* instance = nullptr;  // this instance's online row (may be null)
    int userId = 0;
    QString userName;
    QString workstation;
    QString bootLogFolder;
    QDateTime now;
    std::function<void(const QString&)> wait;  // wait-window texts; may be empty
};

struct ShutdownResult {
    bool lastInstance = false;
    int otherLocksRemoved = 0;   // the user's ended lock rows of other instances
    int onlineRowsRemoved = 0;   // ended rows of other instances
};

// Logs the end, gives up this instance's logical locks and online row, removes ended rows
// of others (passing over rows that live instances hold), and, when this is the last running
// instance, empties `useronline` and `sperren` and purges the deleted rows of `messages` and
// `auferinner`. Shows no message; errors of one step do not stop the others.
ShutdownResult shutdownInstance(const ShutdownContext& context);

}  // namespace mivo::frame
