#include "output/print/Abschlagsabzuege.h"

namespace mivo::output::print {

bool abschlagsabzuege(db::DataSession&, DruckKontext&, qint64) { return true; }

}  // namespace mivo::output::print
