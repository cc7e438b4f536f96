/*
 * Owns the private session of one project form and finds its cursors by alias. For an alias that
 * is not open `findCursor` returns null, while `cursor` throws.
 */
#include "office/projects/Projekt.h"

#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"

namespace mivo::office::projects {

Projekt::Projekt(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

// Defined here because unique_ptr needs the complete DataSession to delete it.
Projekt::~Projekt() = default;

db::Database& Projekt::database() { return session_->database(); }

db::Cursor* Projekt::findCursor(const char* alias) { return session_->cursor(QString::fromLatin1(alias)); }

db::Cursor& Projekt::cursor(const char* alias) {
    db::Cursor* c = findCursor(alias);
    if (!c)
        throw db::DbError(db::DbErrorKind::Other,
                          QStringLiteral("Das Projektformular hat %1 nicht geöffnet.").arg(QString::fromLatin1(alias)));
    return *c;
}

}  // namespace mivo::office::projects
