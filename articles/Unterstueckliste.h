#pragma once

#include "platform/db/Decimal.h"

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// Expands the component `nuartid` under the bill-of-material line `nstuid` of the article
// `nartid`: each of the component's lines becomes a sub-line of that line (position
// "<parent>.<line>", `stu_nmenge2` = `nmengeOrg`), and into a calculation article (kind 4) its
// set times with a time come along, pointing at their copied lines. The new rows are written in
// one transaction of their own (part of the caller's when one is open); the caller removes the
// line's earlier sub-lines first and refreshes its views of the two tables afterwards.
// False, nothing written: the parent line does not exist, or the component contains the
// article itself (a cycle, told to the user), or the write failed (told to the user).
bool unterstckl(db::DataSession& session, qint64 nuartid, const db::Decimal& nmengeOrg, qint64 nstuid,
                qint64 nartid);

}  // namespace mivo::articles
