/*
 * Holds the one shared table of after-print services, declares its members to the hook catalog and
 * provides the messages for an unset one. It also supplies the default values of print settings.
 */
#include "sales/print/Nachdruckdienste.h"

#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::sales::print {

Nachdruckdienste& nachdruckdienste() {
    // Created on the first call, so the declaration below can use it during static initialisation
    // whatever the order of the source files.
    static Nachdruckdienste d;
    return d;
}

namespace {
// A service added to the struct needs its entry here too, or the catalog does not learn of it.
const hooks::Declaration kHooks(
    "sales::print::nachdruckdienste",
    {MIVO_HOOK(nachdruckdienste(), email1), MIVO_HOOK(nachdruckdienste(), wiedervorlage),
     MIVO_HOOK(nachdruckdienste(), eloablage), MIVO_HOOK(nachdruckdienste(), buchbeistell),
     MIVO_HOOK(nachdruckdienste(), addReport), MIVO_HOOK(nachdruckdienste(), abschlaege),
     MIVO_HOOK(nachdruckdienste(), fehlermeldungen), MIVO_HOOK(nachdruckdienste(), ergebnis),
     MIVO_HOOK(nachdruckdienste(), faxnummer), MIVO_HOOK(nachdruckdienste(), fax)});
}  // namespace

void dienstFehlt(const char* name) {
    frame::nichtVerfuegbar(name, QStringLiteral("%1 nicht verfügbar").arg(QString::fromUtf8(name)), frame::IconExclamation);
}

void dienstAusgelassen(const char* name) {
    frame::nichtVerfuegbarImStatus(name, QStringLiteral("Beim Drucken ausgelassen: %1 nicht verfügbar").arg(QString::fromUtf8(name)));
}

QString druckVorgabe(const QString& key) {
    static const std::pair<const char*, const char*> vorgaben[] = {{"GutschriftSperren", "1"}, {"lagerbuchenls", "1"}};
    // Names are compared without regard to case: "LAGERBUCHENLS" also gives "1".
    for (const auto& [k, v] : vorgaben)
        if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(v);
    // These settings hold text, so their default is empty; "0" would read as a value.
    if (key.compare(QLatin1String("ausdrucke"), Qt::CaseInsensitive) == 0 ||
        key.compare(QLatin1String("DocumentPath"), Qt::CaseInsensitive) == 0 ||
        key.compare(QLatin1String("faxserver"), Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("0");
}

}  // namespace mivo::sales::print
