#pragma once

#include "navigator/lists/ListQuery.h"

namespace mivo::navigator::lists {

// A condition stored as text (a registry filter, a folder's or node's condition, a picker's
// `extfilter`) as one bound predicate over the tables of `query`. `source` names where it
// comes from for the message ("im Filter des Menüeintrags AUF"). A condition that does not
// parse or names an unknown field throws ListError with that name: never an unfiltered list.
Sql storedCondition(const ListQuery& query, const QString& text, const QString& source);

}  // namespace mivo::navigator::lists
