#include "production/weekplan/Tagplaene.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::production::weekplan {

namespace G = mivo::fields::tagplan;

int raffungAufheben(db::DataSession& session, qint64 gruppenzeile) {
    if (gruppenzeile <= 0)
        return 0;
    const QString tabelle = QString::fromUtf8(G::kTable);
    db::Transaction tx(session.database(), db::Database::TxMode::Immediate);
    const int frei = session.updateWhere(tabelle, {{QString::fromUtf8(G::tag_nraff), 0}}, db::sqlText(u"{} = ?", G::tag_nraff), {gruppenzeile});
    // Only a row without a position stands for a group; a member is never deleted here.
    session.deleteWhere(tabelle, db::sqlText(u"{} = ? AND {} = 0", G::tag_nid, G::tag_nadtid), {gruppenzeile});
    tx.commit();
    return frei;
}

}  // namespace mivo::production::weekplan
