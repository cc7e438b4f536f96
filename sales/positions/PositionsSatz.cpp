#include "sales/positions/PositionsSatz.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace mivo::sales {

namespace F = mivo::fields;

bool istUnterposition(const QString& eltern, const QString& nummer) {
    const QString prefix = eltern.trimmed() + QLatin1Char('.');
    return nummer.trimmed().startsWith(prefix, Qt::CaseSensitive);
}

std::vector<qint64> unterpositionen(db::Database& database, qint64 aufid, const QString& nummer) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND row_deleted = ",
                                            F::auftragdetail::adt_nid, F::auftragdetail::adt_npos,
                                            F::auftragdetail::kTable, F::auftragdetail::adt_naufid) +
                                    database.falseLiteral(),
                                {aufid});
    std::vector<std::pair<QString, qint64>> treffer;
    while (q.next())
        if (istUnterposition(nummer, q.value(1).toString()))
            treffer.emplace_back(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    // Sorted here: the engines' collations order texts differently.
    std::sort(treffer.begin(), treffer.end());
    std::vector<qint64> ids;
    for (const auto& t : treffer)
        ids.push_back(t.second);
    return ids;
}

db::Cursor& seitensatz(db::DataSession& session, const QString& alias, qint64 adtid) {
    db::OpenSpec spec;
    spec.keyFields = {QString::fromUtf8(F::adtzusatz::adz_nadtid)};
    spec.params = {adtid};
    db::Cursor& c = session.openTable(QString::fromUtf8(F::adtzusatz::kTable), alias, spec);
    if (c.rowCount() == 0) {
        c.appendWithDefaults();
        c.setValue(QString::fromUtf8(F::adtzusatz::adz_nadtid), db::Value(adtid));
    }
    return c;
}

}  // namespace mivo::sales
