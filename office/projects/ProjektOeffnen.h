#pragma once

#include <QString>

namespace mivo::db {
class Cursor;
}

namespace mivo::office::projects {

class Projekt;
struct ProjektAufruf;

// Opens the form's tables in the project's session and loads (nid > 0) or creates (nid 0) the
// project as the current row of `Projekt::kAuftrag`; sets the shared properties. Fails (false,
// nothing written, the user told where it is a fault) when the project does not exist, when a
// new project needs a customer and none is chosen, or when a take-over entry is refused. An
// existing project whose number no longer holds its customer number is offered a new
// provisional number; a new one gets a provisional number, its address blocks, the department
// flags of the navigator's folder key and its document folder. The record lock and the binding
// of controls are the form's.
bool projektOeffnen(Projekt& projekt, const ProjektAufruf& aufruf);

// The form's caption: the customer's short name, five blanks, the number, five blanks, the
// designation (each trimmed).
QString projektTitel(Projekt& projekt);

// The folder of the project's documents: named after its number inside the global setting
// `documentpath` (when it is not set: `vorgabe`, else the output folder). Characters a folder
// name cannot hold become "_", so a number never leads out of the base folder. Empty without
// number.
QString projektOrdner(const QString& nummer, const QString& vorgabe = {});

// The project's positions (`Projekt::kPositionen`) in the order of their numbers, opened once.
db::Cursor& positionenOeffnen(Projekt& projekt);

}  // namespace mivo::office::projects
