#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::positions {

// The certificate state a "Zeugnis" text asks for: 2 ("Prüfzeugnis erforderlich") when the text
// is set and the state is 1 or not set, else the state as it is.
int zeugnisstatusNachText(const QString& mtext, int nzeugnis);

// A change of the certificate option by the user: the session's current position takes the
// state, and the journal gets the event 100 + state for the position at once.
void zeugnisstatusAendern(db::DataSession& session, int nzeugnis);

}  // namespace mivo::purchase::positions
