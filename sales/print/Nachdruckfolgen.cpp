/*
 * Connects the after-print functions to the points of a print run at which they are called.
 */
#include "sales/print/Nachdruckfolgen.h"

#include "sales/print/Druckablage.h"
#include "sales/print/Druckbestaetigung.h"
#include "sales/print/Druckfolgen.h"
#include "sales/print/Druckmail.h"
#include "sales/print/Druckstatus.h"

namespace mivo::sales::print {

void registerNachdruckfolgen() {
    using Z = Druckfolgezeitpunkt;
    // Registering runs nothing yet; each function receives the run's Druckfolge later, at its
    // point.
    registerDruckfolge(Z::NachDatensatz, QStringLiteral("pruefzeugnisse"), pruefzeugnisseNachLieferschein);
    registerDruckfolge(Z::NachDatensaetzen, QStringLiteral("mailuebergabe"), mailNachDatensaetzen);
    registerDruckfolge(Z::NachDatensaetzen, QStringLiteral("bestaetigung"), bestaetigungNachDatensaetzen);
    registerDruckfolge(Z::NachDatensaetzen, QStringLiteral("ablage"), ablageNachDatensaetzen);
    registerDruckfolge(Z::NachListe, QStringLiteral("listenmail"), mailNachListe);
    registerDruckfolge(Z::NachListe, QStringLiteral("adressbriefe"), adressbriefeNachListe);
    // The status step belongs to the end point because it relies on the collected records and the
    // state of the confirmation.
    registerDruckfolge(Z::Ende, QStringLiteral("druckstatus"), druckstatusNachDruck);
}

}  // namespace mivo::sales::print
