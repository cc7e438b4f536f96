/*
 * Writes one set of field values to many rows chosen by key, in pages inside a single transaction.
 * An empty id list succeeds without touching the database. A DbError ends in false, and since the
 * commit is then not reached, the pages already written are undone as well.
 */
#include "exchange/accounting/Belegstempel.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"

#include <algorithm>

namespace mivo::exchange::accounting {

bool stempeln(db::DataSession& session, const char* tabelle, const char* schluessel, const std::vector<qint64>& ids,
              const QVariantMap& werte, QString* fehler) {
    if (ids.empty())
        return true;
    const QString inListe = db::sqlText(u"{} IN (", schluessel);
    try {
        db::Transaction tx(session.database());
        // Pages of ids: one read of the rows per page, not one per document.
        constexpr std::size_t kSeite = 500;
        // 1200 ids make pages of 500, 500 and 200; the placeholders are counted per page because
        // the last may be shorter.
        for (std::size_t von = 0; von < ids.size(); von += kSeite) {
            QVariantList seite;
            for (std::size_t i = von; i < std::min(ids.size(), von + kSeite); ++i)
                seite << ids[i];
            session.updateWhere(QString::fromLatin1(tabelle), werte, inListe + db::placeholders(qsizetype(seite.size())) + QLatin1Char(')'), seite);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        if (fehler)
            *fehler = e.message();
        return false;
    }
    return true;
}

}  // namespace mivo::exchange::accounting
