#pragma once

#include "frame/dialogs/MessageService.h"

#include <QString>
#include <functional>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::sales {

// A refusal with the system's own message: the save's transaction is rolled back, nothing of it
// stays written, and the message is shown after the rollback.
struct Speicherabbruch {
    QString text;
    int typ = frame::IconStop;
    QString titel;
    QString detail;
};

// What a save says when its commit fails or meets another workstation's change, and under which
// title and routine name its messages and unexpected errors go.
struct Speichertexte {
    QString fehler;    // the commit failed
    QString konflikt;  // another workstation changed the rows meanwhile
    QString titel;     // title of the commit's messages
    QString dienstTitel;  // title of a missing service's message (empty: none)
    QString routine;   // routine name of an unexpected error in the error log
};

// A commit of the session's buffers inside the open transaction; a conflict or failure ends the
// save with a Speicherabbruch.
void alleSchreiben(db::DataSession& session, const Speichertexte& texte);

// Runs the save's steps in one immediate transaction. The buffers stay as they are on every
// failure; a Speicherabbruch or a missing service is shown after the rollback, anything else
// goes to the error handler. True when it committed.
bool inEinerTransaktion(db::Database& database, const Speichertexte& texte, const std::function<void()>& schritte);

}  // namespace mivo::sales
