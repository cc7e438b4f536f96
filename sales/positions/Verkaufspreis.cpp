/*
 * Prices an article for a sales position: the document's price group is read first and then passed
 * with article and quantity to the shared article price rule.
 */
#include "sales/positions/Verkaufspreis.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace Au = mivo::fields::auftrag;

Decimal verkaufspreis(db::DataSession& session, qint64 artid, const Decimal& menge, qint64 aufid) {
    db::Database& database = session.database();
    // Document id 0 sends no query and prices under group 0.
    const qint64 preisgruppe =
        aufid == 0 ? 0
                   : database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Au::auf_npgpid, Au::kTable, Au::auf_nid), {aufid})
                         .toLongLong();
    return articles::vkpreis(database, artid, menge, preisgruppe);
}

}  // namespace mivo::sales
