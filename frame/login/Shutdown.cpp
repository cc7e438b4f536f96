#include "frame/login/Shutdown.h"

#include "frame/locks/RecordLocks.h"
#include "frame/login/BootLog.h"
#include "frame/login/OnlineUsers.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/RecordLockService.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

namespace {
using db::RecordLockService;

template <class Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // Ending must go on: whatever is left is cleaned by the next start or the last one.
    }
}
}  // namespace

ShutdownResult shutdownInstance(const ShutdownContext& c) {
    ShutdownResult result;
    const auto wait = [&](const QString& text) {
        if (c.wait)
            c.wait(text);
    };
    appendBootLog(c.bootLogFolder, bootLogEndLine(c.userId, c.userName, c.now, c.workstation));
    if (!c.db || !c.locks)
        return result;
    db::Database& db = *c.db;
    RecordLockService& locks = *c.locks;

    wait(QStringLiteral("Sperren werden aufgehoben"));
    if (c.recordLocks)
        guarded([&] { c.recordLocks->releaseAll(); });
    if (c.userId)
        guarded([&] { result.otherLocksRemoved = removeEndedLocksOfUser(db, locks, c.userId); });

    wait(QStringLiteral("User wird abgemeldet"));
    if (c.instance)
        guarded([&] { c.instance->unregister(); });
    guarded([&] { result.onlineRowsRemoved = removeEndedRows(db, locks); });

    // Every running instance holds the instance lock shared (a start that cannot have it
    // stops), so only the last can take it alone.
    guarded([&] {
        result.lastInstance = locks.tryLock(RecordLockService::Instance, 0, RecordLockService::Mode::Exclusive);
    });
    if (result.lastInstance) {
        const QString deleted = db.trueLiteral();
        wait(QStringLiteral("User-Datei wird gelöscht"));
        guarded([&] { removeEndedRows(db, locks); });
        wait(QStringLiteral("Sperrdatei wird gelöscht"));
        guarded([&] { db.exec(db::sqlText(u"DELETE FROM {}", F::sperren::kTable)); });
        wait(QStringLiteral("Nachrichtendatei wird reorganisiert"));
        guarded(
            [&] { db.exec(db::sqlText(u"DELETE FROM {} WHERE row_deleted = %1", F::messages::kTable).arg(deleted)); });
        wait(QStringLiteral("Wiedervorlagen werden reorganisiert"));
        guarded([&] {
            db.exec(db::sqlText(u"DELETE FROM {} WHERE row_deleted = %1", F::auferinner::kTable).arg(deleted));
        });
    }
    guarded([&] { locks.release(RecordLockService::Instance, 0); });
    wait(QStringLiteral("Abmeldung erfolgreich"));
    return result;
}

}  // namespace mivo::frame
