/*
 * Shows a refusal as a stop message, using the box with a detail part only when there is detail.
 */
#include "sales/leasing/rates/Ablehnung.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::sales::leasing {

void ablehnungMelden(const Abgelehnt& a, const QString& titel) {
    if (a.detail.isEmpty())
        frame::basemsgbox(a.text, frame::IconStop, titel);
    else
        frame::detailmsgbox(a.text, a.detail, frame::IconStop, titel);
}

}  // namespace mivo::sales::leasing
