#include "office/documents/SeriendruckHelfer.h"

#include "office/documents/Seriendruckvorlage.h"
#include "platform/office/Paket.h"

namespace mivo::office::documents {

bool SeriendruckHelfer::feld_einfuegen(const QString& fieldName) {
    fehler_.clear();
    if (vorlage_.isEmpty()) {
        fehler_ = QStringLiteral("Es wird keine Serienbriefvorlage bearbeitet.");
        return false;
    }
    std::optional<Seriendruckvorlage> v = vorlageLesen(vorlage_, fehler_);
    return v && seriendruckfeldEinfuegen(*v, fieldName, fehler_) && officefile::paketSchreiben(v->paket, vorlage_, fehler_);
}

SeriendruckHelfer& seriendruckHelfer() {
    static SeriendruckHelfer h;
    return h;
}

void registerSeriendruckHelfer() { frame::setWordProcessorHelpers(&seriendruckHelfer()); }

}  // namespace mivo::office::documents
