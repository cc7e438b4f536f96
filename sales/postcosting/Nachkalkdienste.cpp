/*
 * Holds the one set of service functions the post-costing page calls, and words the message for a
 * service that is not registered. Callers take the set from nachkalkDienste, test the function
 * they need and call dienstFehlt with its key when it is empty.
 */
#include "sales/postcosting/Nachkalkdienste.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

#include <QHash>

namespace mivo::sales::postcosting {

namespace {
// Built on first use, so the static kHooks below can refer to its members while the program's
// statics are still being initialised.
NachkalkDienste& dienste() {
    static NachkalkDienste d;
    return d;
}
const hooks::Declaration kHooks("sales::postcosting::nachkalkDienste",
                                {MIVO_HOOK(dienste(), nachkalk), MIVO_HOOK(dienste(), istvorgaben), MIVO_HOOK(dienste(), nachkalkdetails),
                                 MIVO_HOOK(dienste(), nachkalkueb), MIVO_HOOK(dienste(), velmorabde2), MIVO_HOOK(dienste(), azebde),
                                 MIVO_HOOK(dienste(), zeitraum), MIVO_HOOK(dienste(), excelExport)});
}  // namespace

// Replaces the whole set: a function left empty in the argument also clears the one registered
// before.
void setNachkalkDienste(NachkalkDienste d) { dienste() = std::move(d); }
const NachkalkDienste& nachkalkDienste() { return dienste(); }

QString dienstFehltText(const QString& dienst) {
    // Each sentence up to its common end, so every one is said through the routine.
    static const QHash<QString, QString> subjekte = {
        {QStringLiteral("nachkalk"), QStringLiteral("Die Nachkalkulation ist")},
        {QStringLiteral("istvorgaben"), QStringLiteral("Die Eingabe der Ist- und Sollwerte ist")},
        {QStringLiteral("nachkalkdetails"), QStringLiteral("Die Details zur Nachkalkulation sind")},
        {QStringLiteral("nachkalkueb"), QStringLiteral("Die Übersicht der Nachkalkulation ist")},
        {QStringLiteral("velmorabde2"), QStringLiteral("Der Import der Velmora-Zeiten ist")},
        {QStringLiteral("azebde"), QStringLiteral("Der Import der AZE-Zeiten ist")},
        {QStringLiteral("zeitraum"), QStringLiteral("Die Auswahl des Zeitraums ist")},
        {QStringLiteral("excelExport"), QStringLiteral("Der Excel-Export ist")},
    };
    const auto subjekt = subjekte.constFind(dienst);
    // A known key gives a full sentence, such as "zeitraum" with "Die Auswahl des Zeitraums ist
    // nicht verfügbar."; an unknown key stands in as its own subject.
    return frame::nichtVerfuegbarText(dienst, subjekt != subjekte.cend() ? *subjekt + QStringLiteral(" nicht verfügbar.")
                                                                         : dienst + QStringLiteral(" nicht verfügbar"));
}

void dienstFehlt(const QString& dienst) { frame::basemsgbox(dienstFehltText(dienst), frame::IconExclamation, QStringLiteral("Nachkalkulation")); }

}  // namespace mivo::sales::postcosting
