#pragma once

#include <QString>

namespace mivo::office::projekte {

class Projekt;

// Takes an entry of the mail and fax archive over into the opened project. False when the
// opening is to fail (the user declined or was told why); nothing is written then.
bool eintragUebernehmen(Projekt& projekt, const QString& entryId);

}  // namespace mivo::office::projekte
