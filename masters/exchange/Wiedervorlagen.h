#pragma once

#include "masters/AdressWiedervorlage.h"

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters::exchange {

// A follow-up task for each address with the dialog's answer: the task (kind 101), its one
// reminder and the address's follow-up date, all addresses in one transaction. Nothing when
// the answer does not remind. Returns the number of tasks made.
int wiedervorlagenAnlegen(db::DataSession& session, const std::vector<qint64>& ids, const Wiedervorlage& w);

}  // namespace mivo::masters::exchange
