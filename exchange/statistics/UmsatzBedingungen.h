#pragma once

#include "platform/expr/Expression.h"
#include "sales/receivables/Umsatzabfrage.h"

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::statistics {

// The caller's conditions of the turnover query as one SQL fragment over the document (qualified
// `a.`) and its customer address (`c.`): each becomes a condition of the expression language,
// its value a bound variable, and the conjunction is rendered by `Expression::toSql`. A field
// that is neither the document's nor the address's, or an unknown comparison, is refused
// (DbError in German) before any SQL is composed. No conditions: an empty fragment.
expr::SqlCondition bedingungenSql(db::DataSession& session, const std::vector<sales::umsatz::Bedingung>& bedingungen);

}  // namespace mivo::exchange::statistics
