/*
 * Answers from the stored table, without an opened project, which live records belong to a project
 * id. An id of 0 or less gives an empty list or false without a query.
 */
#include "office/projects/Projektkreis.h"

#include "office/projects/Projekt.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;

std::vector<qint64> projektUndUnterprojekte(db::Database& database, qint64 projekt) {
    std::vector<qint64> r;
    if (projekt <= 0)
        return r;
    r.push_back(projekt);
    // The project is already in front, so its own id is excluded in case its record names itself.
    // Project 40 with sub-projects 52 and 47 gives 40, 47, 52.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} <> ? AND ", A::auf_nid, A::kTable,
                                            A::auf_nprojekt, A::auf_nstatus, A::auf_nid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", A::auf_nid),
                                {projekt, kProjekt, projekt});
    while (q.next())
        r.push_back(q.value(0).toLongLong());
    return r;
}

// The kind is not tested here, so one live document is enough.
bool hatProjektbelege(db::Database& database, qint64 projekt) {
    if (projekt <= 0)
        return false;
    return database
               .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> ? AND ", A::kTable, A::auf_nprojekt, A::auf_nid) +
                           db::liveRows(database),
                       {projekt, projekt})
               .toInt() > 0;
}

}  // namespace mivo::office::projects
