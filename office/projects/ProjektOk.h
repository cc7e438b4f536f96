#pragma once

#include <QtGlobal>

namespace mivo::office::projects {

class Projekt;

// OK of the project form without its widgets: the attachment list cleaned (only blanks and line
// breaks count as empty) with its flag, designation and project leader required (told, nothing
// saved), a message to a new project leader who is not the current user, the save (`speichern`),
// the navigator's current entry and, once per opening, the customer's credit-limit check. False
// keeps the form open with every edit in the buffers; the message to the leader is then taken
// back, so a repeated OK sends it once.
bool projektOk(Projekt& projekt, qint64 leiterBeimOeffnen);

// The message row to the project leader (`messages`, kind 999, no task) in the project's
// buffers; 0 when none is due (the leader unchanged, empty or the current user).
qint64 leiterMelden(Projekt& projekt, qint64 leiterBeimOeffnen);

}  // namespace mivo::office::projects
