/*
 * Passes an office error text on, through the frame's missing-program helper when no office suite
 * is found.
 */
#include "office/archive/Officefehler.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/office/Konverter.h"

namespace mivo::office::archive {

QString officeFehler(const QString& fehler) {
    if (!officefile::officeProgramm().isEmpty())
        return fehler;
    return frame::nichtVerfuegbarText("libreoffice", fehler);
}

}  // namespace mivo::office::archive
