#include "masters/exchange/Registration.h"

#include "masters/VcardUebernahme.h"
#include "masters/exchange/Vcard.h"

namespace mivo::masters::exchange {

void registerExchangeServices() { setVcardUebernahme(&AppendFromVcfFile); }

}  // namespace mivo::masters::exchange
