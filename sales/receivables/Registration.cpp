/*
 * Installs the archive bridge's display function as the handler that shows bank statements.
 */
#include "sales/receivables/Registration.h"

#include "masters/ArchivBruecke.h"
#include "sales/receivables/Zahlungskonten.h"

namespace mivo::sales {

void registerReceivablesServices() { setKontoauszugAnzeige(&masters::archivAnzeigen); }

}  // namespace mivo::sales
