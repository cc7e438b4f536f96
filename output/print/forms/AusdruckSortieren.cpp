#include "output/print/forms/AusdruckSortieren.h"

namespace mivo::output::print {

bool ausdruckSortieren(QWidget*, db::DataSession&, qint64, const std::vector<Druckeintrag>&) { return false; }

}  // namespace mivo::output::print
