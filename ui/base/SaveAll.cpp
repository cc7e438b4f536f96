#include "ui/base/SaveAll.h"

#include "frame/data/NewEntryTables.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace mivo::ui {

namespace {

bool writable(const db::Cursor& c) {
    return c.kind() == db::CursorKind::Table && c.table() && !c.readOnly() && !c.table()->readOnly;
}

}  // namespace

SaveAllOutcome saveAllTables(db::DataSession& session, const frame::SaveContext& context) {
    SaveAllOutcome out;
    std::vector<db::Cursor*> work;
    for (const QString& alias : session.aliases()) {
        db::Cursor* c = session.cursor(alias);
        if (c && writable(*c) && c->hasPendingChanges())
            work.push_back(c);
    }
    if (work.empty())
        return out;
    out.anyChanges = true;

    db::Database& db = session.database();
    frame::SaveContext inner = context;
    inner.showMessages = false;  // the form reports once, for the whole save
    bool begun = false;
    try {
        db.begin(db::Database::TxMode::Immediate);
        begun = true;
        for (db::Cursor* c : work) {
            for (int row : c->modifiedRows()) {
                const db::CursorRow& r = c->rowAt(row);
                if (r.appended && !r.deleted && !out.newEntry && frame::countsAsNewEntry(c->table()->name)) {
                    out.newEntry = true;
                    const int key = c->table()->keyField.isEmpty() ? -1 : c->fieldIndex(c->table()->keyField);
                    out.newEntryId = key >= 0 ? r.values[std::size_t(key)].toInt() : 0;
                }
            }
            if (!frame::mivo_tblupdate(session, c->alias(), true, false, inner, &out.result)) {
                if (out.result.error.isEmpty())
                    out.result.error = QStringLiteral("Speichern in Tabelle '%1' ist fehlgeschlagen!").arg(c->alias());
                if (out.result.conflicts.empty())
                    out.failure = frame::errorInfoFrom(db::DbError(out.result.errorKind, out.result.error));
                out.failure.currentTable = c->alias();
                db.rollback();  // every cursor committed so far becomes pending again
                out.newEntry = false;
                return out;
            }
        }
        db.commit();
    } catch (const std::exception& e) {
        if (begun && db.inTransaction())
            db.rollback();
        out.result = db::CommitResult{};
        out.result.ok = false;
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        out.result.error = frame::userErrorMessage(e);
        out.result.errorKind = dbError ? dbError->kind() : db::DbErrorKind::Other;
        out.failure = frame::errorInfoFrom(e);
        out.newEntry = false;
    }
    return out;
}

}  // namespace mivo::ui
