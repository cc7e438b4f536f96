/*
 * Reads the live rows of a lookup table as pairs of id and trimmed text for drop-downs, ordered by
 * the engine on the text and then on the id, so equal texts keep a fixed order.
 */
#include "articles/prices/Auswahllisten.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles::prices {

namespace F = mivo::fields;

namespace {
// The names are put into the statement as text, not bound, so they must come from the schema
// constants.
std::vector<Auswahl> einfach(db::Database& db, const char* table, const char* id, const char* text) {
    std::vector<Auswahl> liste;
    db.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}, {}", id, text, table, text, id).arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                const db::Row row(q);
                while (q.next())
                    liste.push_back({row.id(id), row.text(text).trimmed()});
                return 0;
            });
    return liste;
}
}  // namespace

std::vector<Auswahl> waehrungen(db::Database& db) {
    return einfach(db, F::waehrung::kTable, F::waehrung::wae_nid, F::waehrung::wae_ckbez);
}

}  // namespace mivo::articles::prices
