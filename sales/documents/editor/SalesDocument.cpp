/*
 * Ties a document to its own session and hands out that session's cursors by alias.
 */
#include "sales/documents/editor/SalesDocument.h"

#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"

namespace mivo::sales {

// The standard hooks come with every session the program makes (attachStandardHooksToEverySession).
SalesDocument::SalesDocument(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

// Defined here because the header only forward-declares DataSession, and the unique_ptr needs the
// complete type to delete it.
SalesDocument::~SalesDocument() = default;

db::Database& SalesDocument::database() { return session_->database(); }

db::Cursor* SalesDocument::findCursor(const char* alias) { return session_->cursor(QString::fromLatin1(alias)); }

db::Cursor& SalesDocument::cursor(const char* alias) {
    db::Cursor* c = findCursor(alias);
    // Callers that can do without a cursor use findCursor and test for null.
    if (!c)
        throw db::DbError(db::DbErrorKind::Other,
                          QStringLiteral("Das Belegformular hat %1 nicht geöffnet.").arg(QString::fromLatin1(alias)));
    return *c;
}

}  // namespace mivo::sales
