// Placeholder until the save rules land: commits the buffered rows.
#include "masters/AdresseSpeichern.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"

namespace mivo::masters {

bool adresseSpeichern(db::DataSession& session, AdresseFormStand& stand) {
    const db::CommitResult r = session.commitAll();
    if (!r.ok) {
        frame::basemsgbox(r.error, frame::IconStop);
        return false;
    }
    stand.nid = stand.nadrid;
    return true;
}

}  // namespace mivo::masters
