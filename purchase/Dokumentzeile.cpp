/*
 * Routes changes to a purchase document to the one place where they will not be lost or
 * overwritten: the session's buffered row if it has one, otherwise the stored row.
 */
#include "purchase/Dokumentzeile.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::purchase {

namespace S = mivo::fields::bestell;

void dokumentSetzen(db::DataSession& session, qint64 besid, const stock::FieldValues& values) {
    db::Cursor* c = session.cursor(QString::fromUtf8(S::kTable));
    // A successful locateById leaves the cursor on that document, and the values then stay
    // buffered until the session is saved.
    if (c && c->kind() == db::CursorKind::Table && c->locateById(besid)) {
        for (const auto& [field, value] : values)
            c->setValue(QString::fromUtf8(field), value);
        return;
    }
    stock::updateRow(session, S::kTable, S::bes_nid, besid, values);
}

}  // namespace mivo::purchase
