/*
 * Loads the category tree only while it has no nodes, so reactivating the page leaves a filled
 * tree untouched; standard exceptions end in a message box.
 */
#include "sales/documents/forms/BelegOrdnerSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "ui/base/KatTreeView.h"

namespace mivo::sales::forms {

void ordnerSeiteAktivieren(ui::KatTreeView& baum) {
    if (baum.nodeCount() > 0)
        return;
    try {
        baum.start(0);
        baum.katrefresh();
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Kategorien"));
    }
}

}  // namespace mivo::sales::forms
