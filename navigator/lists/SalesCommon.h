#pragma once

#include "navigator/lists/ListCases.h"

namespace mivo::navigator::lists {

// What the lists over `auftrag` share: the common joins (the address as "adresse", the users
// "curuser", "curuser2", "curuser3", "curUser5", the document kind) and the project-site column.
void salesCommonJoins(ListQuery& q);
void salesUserJoin(ListQuery& q, const QString& alias, const QString& field);
void salesSiteColumn(ListQuery& q, const ListRequest& r);

// The accounting lists over `auftrag` (open items, hand-over to accounting, commissions,
// turnover per customer, month and head office); false for every other type code.
bool accountingCase(ListQuery& q, const ListRequest& r, CaseState& state);
// The turnover lists per customer by year (-1013) and by month (-3013) and per head office (-2013).
void turnoverCase(ListQuery& q, const ListRequest& r, CaseState& state);

}  // namespace mivo::navigator::lists
