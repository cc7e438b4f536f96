#include "office/Registration.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppContext.h"
#include "office/Messmittel.h"
#include "platform/db/DataSession.h"

namespace mivo::office {

// The task record, the task editor's services and the save with reminders and collisions.
void registerTaskServices() {
    // The article form's page tells the tasks when it dropped a link; the task's list of
    // instruments is rewritten from what is stored.
    articles::artikelDienste().messmittel = [](qint64 aufgabe) {
        if (db::Database* db = frame::appContext().tenant.database) {
            db::DataSession s(*db);
            messmittel(s, aufgabe);
        }
    };
}

}  // namespace mivo::office
