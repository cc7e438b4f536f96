#include "app/CalendarExportServices.h"

#include "frame/core/AppContext.h"
#include "office/mail/kalender/Kalenderexport.h"
#include "navigator/entries/EntryDeleteHooks.h"

namespace mivo::app {

void registerCalendarExportServices() {
    // The server item is found by its own identity `auf_ntobitid`; the desktop's creation time
    // in `auf_toutlook` belongs to the desktop's item, which a delete leaves alone.
    navigator::registerTaskServerDelete([](const QDateTime&, qint64 serverId) {
        db::Database* tenant = frame::appContext().tenant.database;
        return tenant ? office::mail::kalender::serverEintragLoeschen(*tenant, serverId) : QStringLiteral("Keine Mandantendatenbank geöffnet.");
    });
}

}  // namespace mivo::app
