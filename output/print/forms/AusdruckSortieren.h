#pragma once

#include "output/print/DruckKontext.h"

#include <vector>

class QWidget;

namespace mivo::db {
class DataSession;
}

namespace mivo::output::print {

// `ausdruck_sortieren`: the user puts the entries of the current list in order (modal); on OK
// the order is stored for the user. True when it was stored (the dialog then rebuilds its list).
bool ausdruckSortieren(QWidget* parent, db::DataSession& session, qint64 user, const std::vector<Druckeintrag>& eintraege);

}  // namespace mivo::output::print
