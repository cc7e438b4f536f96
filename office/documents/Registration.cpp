#include "office/documents/Registration.h"

#include "masters/AnrufEingang.h"
#include "masters/Anrufen.h"
#include "office/documents/Anrufen.h"
#include "office/documents/Telefongeraet.h"

namespace mivo::office::documents {

void registerDocumentServices() {
    masters::setTelefonie([](const QString& nummer, const QString& name) { anrufen(nummer, name); });
    masters::setAnrufQuelle([](masters::AnrufMelder melder) {
        Telefongeraet& geraet = telefongeraet();
        const QString fehler = geraet.verbinden();
        if (fehler.isEmpty())
            geraet.setOnCall(std::move(melder));
        return fehler;
    });
}

}  // namespace mivo::office::documents
