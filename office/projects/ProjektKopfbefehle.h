#pragma once

#include "office/Wiedervorlage.h"

#include <QDateTime>

#include <functional>

namespace mivo::office::projects {

class Projekt;

// The follow-up dialog `wiedervorlage` as the header's "Wiedervorlage" asks it, registered
// once at start; empty: "nicht verfügbar", nothing is written.
using WiedervorlageDialog = std::function<WiedervorlageAntwort(const WiedervorlageFrage&)>;
void setProjektWiedervorlageDialog(WiedervorlageDialog dialog);

// "Drucken": the project saved (a failed save stops it), the one-row selection `curerg`, the
// navigator's type code 777 and the print dialog for the project; the project row current again.
bool projektDrucken(Projekt& projekt);
// "Bestellungen" (kind 0) and "Preisanfragen" (kind 1): saved, then purchase documents built
// from the project's positions.
bool projektEinkauf(Projekt& projekt, int art);
// "Material": saved, then the material capture of the project.
bool projektMaterial(Projekt& projekt);

// "Wiedervorlage": the current user's follow-up (a task of kind 101) of the project, edited
// through the dialog, or a new one when he has none. A cancelled dialog changes nothing.
// Confirmed, the task takes today, the time of now, the subject and the remind flag and time
// from the dialog, and its reminder rows follow the flag. Only the task and its reminders are
// written, at once. Returns the task id, 0 when nothing was written.
qint64 projektWiedervorlage(Projekt& projekt, const QDateTime& jetzt);

}  // namespace mivo::office::projects
