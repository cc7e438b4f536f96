#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}
namespace mivo::articles::costing {
class Konstruktionsprogramm;
}

namespace mivo::production::papers {

// `fertigliste_logi`: the position's construction handed to the construction program as a
// print order (order number, customer address, the position's file and number, inside view).
// Without a link "Konstruktionsprogramm nicht verfügbar" and false; false when the login fails.
bool fertiglisteLogi(db::DataSession& session, qint64 adtid, articles::costing::Konstruktionsprogramm* link, int druckart = 0);

}  // namespace mivo::production::papers
