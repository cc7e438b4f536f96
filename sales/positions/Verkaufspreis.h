#pragma once

#include "articles/VkPreis.h"
#include "sales/positions/Stueckpreis.h"

namespace mivo::db {
class DataSession;
}  // namespace mivo::db

// An article's sales price as a sales position takes it (`vkpreis`).
namespace mivo::sales {

using articles::artikelStaffeln;
using articles::gruppenpreis;

// `vkpreis`: the sales price of the article for a position of document `aufid` with quantity
// `menge`: the article records' rule (articles::vkpreis) under the document's price group
// (auf_npgpid; none without a document).
Decimal verkaufspreis(db::DataSession& session, qint64 artid, const Decimal& menge, qint64 aufid);

}  // namespace mivo::sales
