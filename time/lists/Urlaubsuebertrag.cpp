/*
 * Ensures that a person has a month-12 record for the year before the given one, adding it when
 * the lookup finds none. Lookup and new record use the same person, month and year, so a repeated
 * call finds the stored record and adds nothing.
 */
#include "time/lists/Urlaubsuebertrag.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/core/AppContext.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::time::lists {

namespace ztu = fields::zeituebertrag;

QString resturlaub(db::Database& db, qint64 person, int /*monat*/, int jahr) {
    const QString alias = QStringLiteral("resturlaub");
    db::DataSession session(db);
    frame::attachStandardHooks(session, int(frame::appContext().user.nuserlogin));
    // For 2025 this looks for month 12 of 2024.
    db::Cursor& c = session.openTable(
        QString::fromUtf8(ztu::kTable), alias,
        db::OpenSpec{db::sqlText(u"{} = ? AND {} = 12 AND {} = ?", ztu::ztu_nperid, ztu::ztu_nmonat, ztu::ztu_njahr), {person, jahr - 1}});
    if (c.rowCount() > 0)
        return {};
    frame::neuer_datensatz(session, alias, QString::fromUtf8(ztu::ztu_nid), false, QString::fromUtf8(ztu::kTable));
    db::Cursor& neu = *session.cursor(alias);
    neu.setValue(QString::fromUtf8(ztu::ztu_nperid), db::Value(person));
    neu.setValue(QString::fromUtf8(ztu::ztu_nmonat), db::Value(12));
    neu.setValue(QString::fromUtf8(ztu::ztu_njahr), db::Value(jahr - 1));
    const db::CommitResult r = session.commitAll();
    if (r.ok)
        return {};
    // When the commit reports conflicts, their text takes precedence over the general error.
    return r.conflicts.empty() ? r.error : r.conflictText();
}

}  // namespace mivo::time::lists
