#include "purchase/bomoutputs/Registration.h"

#include "purchase/bomoutputs/Materialtext.h"
#include "schema/PositionMaterialFill.h"

namespace mivo::purchase::bomoutputs {

void registerBomOutputServices() { schema::setPositionMaterialFill(materialtexteFuellen); }

}  // namespace mivo::purchase::bomoutputs
