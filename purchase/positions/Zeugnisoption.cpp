/*
 * Raises a position's certificate state when a certificate text asks for one, and stores a state
 * chosen by the user together with its journal entry.
 */
#include "purchase/positions/Zeugnisoption.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/BestellJournal.h"
#include "schema/Fields.h"

namespace mivo::purchase::positions {

namespace B = mivo::fields::bestelldetails;

int zeugnisstatusNachText(const QString& mtext, int nzeugnis) {
    return !mtext.trimmed().isEmpty() && nzeugnis <= 1 ? 2 : nzeugnis;
}

void zeugnisstatusAendern(db::DataSession& session, int nzeugnis) {
    db::Cursor* c = session.cursor(QString::fromUtf8(B::kTable));
    if (!c || c->eof() || c->bof())
        return;
    c->setValue(QString::fromUtf8(B::bdt_nzeugnis), db::Value(nzeugnis));
    // The state is part of the event number, so each state has a history of its own.
    positionsJournal(session.database(), c->id(), kJournalZeugnis + nzeugnis);
}

}  // namespace mivo::purchase::positions
