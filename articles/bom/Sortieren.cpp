/*
 * Renumbers the lines of a buffer in a given key order and then saves the buffer, reporting true
 * as well when there was nothing to save.
 */
#include "articles/bom/Sortieren.h"

#include "frame/data/SaveRoutine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;

QString positionsText(int platz) { return QStringLiteral("%1").arg(platz, 3, 10, QLatin1Char('0')); }

bool sortierenUebernehmen(db::DataSession& session, const QString& alias, const std::vector<qint64>& reihenfolge) {
    db::Cursor* l = session.cursor(alias);
    if (!l)
        return false;
    const int pos = l->fieldIndex(QString::fromUtf8(stu::stu_cpos)), sort = l->fieldIndex(QString::fromUtf8(stu::stu_nsort));
    int platz = 0;
    for (qint64 id : reihenfolge) {
        // Counted before the lookup, so a missing key leaves a gap: three keys with the second one
        // absent give "001" and "003".
        ++platz;
        if (!l->locateById(id))
            continue;
        l->setValue(l->position(), pos, db::Value(positionsText(platz)));
        l->setValue(l->position(), sort, db::Value(qint64(platz)));
    }
    const bool ok = !l->hasPendingChanges() || frame::mivo_tblupdate(session, alias, true);
    l->first();
    return ok;
}

}  // namespace mivo::articles::bom
