/*
 * Finds the kind of an article, first in the session's article cursor and otherwise in the
 * database. The cursor takes precedence because its row may hold input that has not been stored
 * yet.
 */
#include "articles/ArtikelArt.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles {

namespace art = mivo::fields::artikel;

int artikelArt(db::DataSession& session, qint64 artnid) {
    if (const db::Cursor* c = session.cursor(QString::fromUtf8(art::kTable));
        c && c->table() && !c->eof() && !c->bof() && c->id() == artnid)
        return int(c->value(QString::fromUtf8(art::art_nfert)).toInt());
    // Rows marked as deleted are skipped; a missing row or a null value becomes 0 through `toInt`.
    return session.database()
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", art::art_nfert, art::kTable,
                            art::art_nid)
                    .arg(session.database().falseLiteral()),
                {artnid})
        .toInt();
}

}  // namespace mivo::articles
