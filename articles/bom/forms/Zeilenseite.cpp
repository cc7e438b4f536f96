/*
 * Tells which bill line is current and puts the session's article cursor back on the owner after a
 * component lookup has moved it.
 */
#include "articles/bom/forms/Zeilenseite.h"

#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenoperationen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::articles::bom {

qint64 Zeilenseite::aktuelleZeile() const {
    const db::Cursor* c = session().cursor(kCurStueckliste);
    return c && !c->eof() && !c->bof() ? c->value(QString::fromUtf8(mivo::fields::stueckliste::stu_nid)).toInt() : 0;
}

void Zeilenseite::loeschlisteAufbauen(qint64 markiert) { bom::loeschlisteAufbauen(session(), markiert); }

// Moves nothing when no article table is open or the cursor already stands on owner.
void eignerHalten(db::DataSession& session, qint64 owner) {
    if (db::Cursor* a = session.cursor(QString::fromUtf8(mivo::fields::artikel::kTable)); a && a->table() && a->id() != owner)
        a->locateById(owner);
}

}  // namespace mivo::articles::bom
