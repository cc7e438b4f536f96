/*
 * Applies the search box, the personal filter and the search dialog to a built list by handing
 * conditions to its query. narrowList() first collects the input and the searched fields, then
 * joins the positions, and only then adds the quick condition and the dialog's condition.
 */
#include "navigator/lists/QuickSearchList.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/ListError.h"
#include "navigator/lists/QuickSearch.h"
#include "navigator/lists/SearchWidening.h"
#include "navigator/lists/TypeCodes.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace F = mivo::fields;

QString personalFilter(db::Database& db, int userId) {
    if (userId == 0 || !db.tableExists(QString::fromUtf8(F::person::kTable)))
        return {};
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ?", F::person::per_cfilter,
                                      F::person::kTable, F::person::per_nid),
                          {userId, false});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

void narrowList(BuiltList& built, const ListRequest& r, const ListSearch& search) {
    ListQuery& q = *built.query;
    QuickSearchInput in;
    const QString own = personalFilter(*r.db, r.userId);
    // Filter "Müller" and text "abc" give "Müller;abc", two terms joined by AND. With an empty box
    // the filter alone still counts as a search.
    in.text = own.isEmpty() ? search.text : own + u';' + search.text;
    // In search-first mode the builder's own number query carries the number (and marks its
    // first row); narrowing it here as well would hide the placeholder it follows.
    if (r.on(QStringLiteral("Nummer suchen")) && isOneOf(r.typeCode, {2, 62, 63, 64}) && !built.numberQuery)
        in.number = r.numberText.trimmed();
    in.typeCode = r.typeCode;
    in.view2 = r.view2;
    in.box1 = r.box[1];
    QStringList names;
    for (const QueryColumn& c : q.columns())
        names << c.name;
    in.fields = SearchFields::load(r.typeCode, r.userId, names);
    bool narrowed = false;
    // The join takes the same type code, view, field choices and box as the widening in
    // quickSearchCondition(), so both must be given equal values.
    if (!searchTerms(in.text).empty())
        joinPositions(q, Widening{r.typeCode, r.view2, in.fields.positions, in.fields.bomDrawings, r.box[1]});
    if (std::optional<Sql> quick = quickSearchCondition(q, in)) {
        q.where(std::move(*quick));
        narrowed = true;
    }
    const DialogCondition dialog = dialogCondition(q, search.dialogRows);
    if (!dialog.error.isEmpty())
        throw ListError(dialog.error);
    if (dialog.condition) {
        q.where(*dialog.condition);
        narrowed = true;
    }
    // With neither condition set, the list keeps its cache name and stays as cacheable as it was
    // built.
    if (narrowed) {
        built.cacheName += QStringLiteral("\x1fsuche");
        built.cacheable = false;
    }
}

}  // namespace mivo::navigator::lists
