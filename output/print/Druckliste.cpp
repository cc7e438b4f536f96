#include "output/print/Druckliste.h"

namespace mivo::output::print {

std::vector<Druckeintrag> cursorerstellen(db::DataSession&, const ListenAnfrage&) { return {}; }

}  // namespace mivo::output::print
