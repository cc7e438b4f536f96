/*
 * Gives the editor its private session and hands out that session's cursors by alias.
 */
#include "sales/positions/editor/PositionEdit.h"

#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"

namespace mivo::sales {

// The standard hooks come with every session the program makes (attachStandardHooksToEverySession).
PositionEdit::PositionEdit(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

// Defined here because deleting the session through the unique_ptr needs the complete DataSession,
// which the header only forward-declares.
PositionEdit::~PositionEdit() = default;

db::Database& PositionEdit::database() { return session_->database(); }

db::Cursor& PositionEdit::cursor(const char* alias) {
    db::Cursor* c = session_->cursor(QString::fromLatin1(alias));
    // The result is a reference, so a missing alias must throw.
    if (!c)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Positionseditor hat %1 nicht geöffnet.").arg(QString::fromLatin1(alias)));
    return *c;
}

}  // namespace mivo::sales
