#pragma once

#include "navigator/lists/FolderFilter.h"
#include "navigator/lists/ListQuery.h"
#include "navigator/lists/ListRequest.h"

#include <QDate>
#include <memory>

namespace mivo::navigator::lists {

// One composed list: the query, the name of its cache and its grid key.
struct BuiltList {
    std::unique_ptr<ListQuery> query;
    QString cacheName;  // cergcursor: cacheName() and a mark of the result columns
    QString gridKey;    // cgrid
    bool cacheable = false;
    QString yearText;
    bool yearBox = false;     // the case shows the year box with the list date's year
    bool datePicker = false;  // the case shows the date picker with the list date
    // Search-first mode: a node click shows a placeholder instead of running the query.
    bool searchFirst = false;
    bool rebuild = false;
    // The query of a number search (search-first, "Nummer suchen", a typed number), run in
    // place of `query` when the list shown is the placeholder.
    std::unique_ptr<ListQuery> numberQuery;
};

// Composes the list of a node: the case of its table, the registry filter and the node's
// condition, the folder filter, the option-box conditions, the picker's filter and the recycle-bin
// view. Throws ListError (German, naming the row or folder) instead of building a list whose
// conditions cannot be honoured.
BuiltList buildList(const ListRequest& request, const FolderSet& folders);

// The cache name: "c", the absolute type code, "_", the node
// key, box 1 "T"/"F", "F" in the bin view else "T", the year and the view, with % & / § $ and
// blank as "_".
QString cacheName(int typeCode, const QString& nodeKey, bool box1, bool deletedView, const QString& yearText, int view);
QString gridKey(int typeCode, bool customFields, int view2, bool deletedView);

// The date window of the task lists: from the Sunday before the first of the month (a week
// before when the first is a Sunday) to 40 days after the first.
struct DateWindow {
    QDate from;
    QDate to;
};
DateWindow dateWindow(QDate listDate);

}  // namespace mivo::navigator::lists
