#include "purchase/positions/Rechnungsbezug.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::positions {

std::optional<QString> eingangsrechnungNummer(db::Database& database, qint64 nergid) {
    namespace E = mivo::fields::eingangsrg;
    if (nergid <= 0)
        return std::nullopt;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", E::erg_crgnr, E::kTable, E::erg_nid) + db::liveRows(database), {nergid});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

}  // namespace mivo::purchase::positions
