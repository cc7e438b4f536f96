/*
 * Finds or appends one language row in a session cursor and leaves it current for the caller to
 * edit.
 */
#include "sales/shipping/Lieferbedingungen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::sales::lieferbedingungen {

namespace L = mivo::fields::lieferbdglng;

bool sprachzeile(db::DataSession& session, qint64 lbdid, qint64 sprid, bool anlegen) {
    const QString alias = QString::fromUtf8(L::kTable);
    const QString begriff = QString::fromUtf8(L::lgl_nlbdid);
    const QString sprache = QString::fromUtf8(L::lgl_nsprid);
    db::Cursor* c = session.cursor(alias);
    if (!c)
        c = &session.openTable(alias, alias, db::OpenSpec::byKey(begriff, lbdid));
    // The key filter applies only when the cursor is opened here; one already open may hold rows
    // of other terms, so term and language are both compared.
    if (c->locate([&](const db::Cursor& row) { return row.value(begriff).toInt() == lbdid && row.value(sprache).toInt() == sprid; }))
        return true;
    if (!anlegen)
        return false;
    c->append();
    c->setValue(begriff, db::Value(lbdid));
    c->setValue(sprache, db::Value(sprid));
    return true;
}

}  // namespace mivo::sales::lieferbedingungen
