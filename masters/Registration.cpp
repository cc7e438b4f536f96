/*
 * Hands over the archive program as a static object, so the pointer stays valid after the return.
 */
#include "masters/Registration.h"

#include "masters/ArchivBruecke.h"

namespace mivo::masters {

void registerMastersServices() {
    static ProgrammArchivBruecke programm;
    setArchivBruecke(&programm);
}

}  // namespace mivo::masters
