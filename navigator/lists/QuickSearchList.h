#pragma once

#include "navigator/lists/ListBuild.h"
#include "navigator/lists/SearchDialogRules.h"

#include <vector>

namespace mivo::navigator::lists {

// What narrows a built list: the search box and the search dialog's rows.
struct ListSearch {
    QString text;
    std::vector<SearchRow> dialogRows;
};

// Narrows the list by the quick search (the user's personal filter in front, the searched
// fields, the widening, the number of the article lists with "Nummer suchen") and by the search
// dialog's rows, as bound conditions of its query. A searched list is read in full under a
// cache name of its own, so the cached unfiltered list stays as it was. Throws ListError (the
// German message naming the row) when a dialog row does not fit the list.
void narrowList(BuiltList& built, const ListRequest& request, const ListSearch& search);

// The user's personal filter (`per_cfilter`), trimmed; empty without one.
QString personalFilter(db::Database& db, int userId);

}  // namespace mivo::navigator::lists
