#pragma once

#include <QString>
#include <stdexcept>

namespace mivo::db {

// What went wrong, in the classes the error handler and the user's message tell apart.
enum class DbErrorKind {
    Lock,          // busy, lock timeout, deadlock, serialisation failure: retry makes sense
    Connection,    // server or file not reachable
    Constraint,    // unique or check violation
    Conflict,      // a row changed by someone else since it was read
    ReadOnly,      // the file, the folder or the session does not allow writing
    Corrupt,       // the file or an index is damaged
    NotADatabase,  // the file is no database at all (or an encrypted one)
    Other,
};

// The German sentence the user reads first; the engine's own text follows as the detail.
QString leadSentence(DbErrorKind kind);

class DbError : public std::runtime_error {
public:
    DbError(DbErrorKind kind, const QString& message, const QString& nativeCode = {},
            const QString& statement = {});

    DbErrorKind kind() const { return kind_; }
    const QString& message() const { return message_; }
    const QString& nativeCode() const { return nativeCode_; }
    const QString& statement() const { return statement_; }

private:
    DbErrorKind kind_;
    QString message_;
    QString nativeCode_;
    QString statement_;
};

}  // namespace mivo::db
