#include "output/print/Nachdruckfolgen.h"

#include "output/print/Druckablage.h"
#include "output/print/Druckbestaetigung.h"
#include "output/print/Druckfolgen.h"
#include "output/print/Druckmail.h"
#include "output/print/Druckstatus.h"

namespace mivo::output::print {

void registerNachdruckfolgen() {
    using Z = Druckfolgezeitpunkt;
    registerDruckfolge(Z::NachDatensatz, QStringLiteral("pruefzeugnisse"), pruefzeugnisseNachLieferschein);
    registerDruckfolge(Z::NachDatensaetzen, QStringLiteral("mailuebergabe"), mailNachDatensaetzen);
    registerDruckfolge(Z::NachDatensaetzen, QStringLiteral("bestaetigung"), bestaetigungNachDatensaetzen);
    registerDruckfolge(Z::NachDatensaetzen, QStringLiteral("ablage"), ablageNachDatensaetzen);
    registerDruckfolge(Z::NachListe, QStringLiteral("listenmail"), mailNachListe);
    registerDruckfolge(Z::NachListe, QStringLiteral("adressbriefe"), adressbriefeNachListe);
    registerDruckfolge(Z::Ende, QStringLiteral("druckstatus"), druckstatusNachDruck);
}

}  // namespace mivo::output::print
