/*
 * Takes the mail sender's reports and turns them into flags, a message box and status line texts.
 */
#include "navigator/views/PlanungstafelMailhandler.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"

namespace mivo::navigator::views {

// Leaves lerror alone, so an earlier failure stays noted.
void Mailhandler::sendSuccesful() { lsuccess = true; }

void Mailhandler::sendFailed(const QString& cerror) {
    frame::basemsgbox(cerror, frame::IconStop, QStringLiteral("Fehler"));
    lerror = true;
    lsuccess = false;
}

// Stands until the next text replaces it.
void Mailhandler::progress(int npercent) { frame::setStatusText(QString::number(npercent) + u'%'); }

void Mailhandler::status(const QString& cstatus) { frame::setStatusText(cstatus); }

}  // namespace mivo::navigator::views
