/*
 * Opens filtered cursors, draws keys for new rows and runs read-only queries whose rows land in a
 * cursor. Table opens go through openFiltered, and the key fields it puts in the OpenSpec are read
 * back by sql_requery to refill the cursor with other values. Both query functions end in
 * runQuery, which takes off an INTO CURSOR tail, checks the text and then runs it inside a
 * ReadOnlyScope; mivosqlexec first turns its named parameters into positional ones. The text check
 * gives an early refusal, while the engine's read-only mode decides about what the text does not
 * show.
 */
#include "frame/data/RecordAccess.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace mivo::frame {

using db::DbError;
using db::DbErrorKind;

qint64 neuer_datensatz(db::DataSession& session, const QString& alias, const QString& idField, bool lrecycle,
                       const QString& realTable, bool lnocheckexist, bool keyOnly) {
    // Keys come from a counter that never hands one out twice: a deleted row is not reused
    // (its key stays in the history and the deletion log), and no existence check is needed.
    (void)lrecycle;
    (void)lnocheckexist;
    db::Cursor* cursor = session.cursor(alias);
    QString table = realTable;
    // An open alias may stand for a table of another name, so the key is drawn for the cursor's
    // own table; the alias serves as table name only when the cursor is missing or has no table.
    if (table.isEmpty())
        table = cursor && cursor->table() ? cursor->table()->name : alias;
    const qint64 key = session.database().nextId(table, idField);
    if (keyOnly)
        return key;
    if (!cursor)
        cursor = &session.openTable(alias, alias, db::OpenSpec::none());
    cursor->appendWithDefaults(false);
    // Set after the append, because setValue writes to the current row, and after the defaults, so
    // that none of them can replace the key.
    cursor->setValue(idField, db::Value(key));
    return key;
}

QDateTime calculateservertime(db::Database& db) { return db.serverTime(); }

namespace {
db::Cursor& openFiltered(db::DataSession& session, const QString& table, const QString& alias,
                         const QStringList& fields, const QVariantList& values) {
    const QString a = alias.isEmpty() ? table : alias;
    // An alias already open is returned as it stands: the fields and values passed here are
    // ignored and its earlier filter stays. New values need sql_requery.
    if (db::Cursor* open = session.cursor(a))
        return *open;
    db::OpenSpec spec;
    spec.keyFields = fields;
    spec.params = values;
    // Only the first value is tested. The key fields stay in the spec beside the "1 = 0", so
    // sql_requery can later drop that condition and filter by a real value.
    if (!values.isEmpty() && db::fromVariant(values.first()).isEmpty())
        spec.where = QStringLiteral("1 = 0");  // no rows until a value is given
    return session.openTable(table, a, spec);
}
}  // namespace

db::Cursor& use_table(db::DataSession& session, const QString& table, const QString& alias,
                      const QString& keyField, const QVariant& keyValue) {
    if (keyField.isEmpty())
        return openFiltered(session, table, alias, {}, {});
    return openFiltered(session, table, alias, {keyField}, {keyValue});
}

db::Cursor& use_view(db::DataSession& session, const QString& table, const QString& alias, const QString& field1,
                     const QVariant& value1, const QString& field2, const QVariant& value2) {
    // An invalid QVariant drops the second filter for good: the spec then holds one key field, and
    // sql_requery ignores its value2. A valid but empty value still filters.
    if (field2.isEmpty() || !value2.isValid())
        return openFiltered(session, table, alias, {field1}, {value1});
    return openFiltered(session, table, alias, {field1, field2}, {value1, value2});
}

bool sql_requery(db::DataSession& session, const QString& alias, const QVariant& value, const QVariant& value2) {
    db::Cursor* c = session.cursor(alias);
    if (!c || c->kind() != db::CursorKind::Table)
        return false;
    db::OpenSpec spec = c->openSpec();
    // Opened without key fields, the cursor is fetched again unchanged and the values passed are
    // not used.
    if (spec.keyFields.isEmpty())
        return c->requery();
    // Without this the "1 = 0" of a cursor opened with an empty value would remain and no value
    // could bring rows.
    spec.where.clear();
    spec.params = {value};
    // One parameter per key field: with two fields value2 is bound even when the caller left it
    // out.
    if (spec.keyFields.size() > 1)
        spec.params << value2;
    return c->requery(spec);
}

namespace {
// Strips a trailing "INTO CURSOR <name> [READWRITE|NOFILTER]" and gives the name.
QString takeIntoCursor(QString& statement) {
    // Anchored at the end of the text, so only a closing clause counts. "SELECT a FROM t INTO
    // CURSOR tmp READWRITE;" becomes "SELECT a FROM t" and gives "tmp"; without a match the
    // statement stays untouched.
    static const QRegularExpression re(
        QStringLiteral("\\s+INTO\\s+CURSOR\\s+([A-Za-z_][A-Za-z0-9_]*)(\\s+(READWRITE|NOFILTER))*\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch())
        return {};
    statement.truncate(m.capturedStart());
    return m.captured(1);
}

// Takes off one trailing ';'. Any other ';' outside a text literal or quoted identifier means
// a second statement; the engines prepare only one, and this says so before they are asked.
bool takeSingleStatement(QString& statement) {
    // Just the last semicolon goes: "SELECT 1;;" keeps one and is refused below, while "SELECT
    // ';'" passes because its semicolon is inside a literal.
    static const QRegularExpression trailing(QStringLiteral(";\\s*$"));
    statement.remove(trailing);
    QChar quote;
    for (const QChar c : statement) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();  // a doubled quote closes and reopens: still inside
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            return false;
        }
    }
    return true;
}

bool isQuery(const QString& statement) {
    // Opening parentheses may come first, as in "(SELECT ...) UNION ...".
    static const QRegularExpression re(QStringLiteral("^\\s*\\(*\\s*(SELECT|WITH|VALUES)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    // INTO: "SELECT ... INTO <table>" creates a table ("INTO CURSOR" was taken off before).
    static const QRegularExpression writes(
        QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE|DROP|ALTER|CREATE|TRUNCATE|INTO)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!re.match(statement).hasMatch())
        return false;
    // A WITH may carry a writing statement; text literals are not looked into.
    QString plain = statement;
    // Literals and quoted identifiers are emptied so that their contents cannot match a writing
    // keyword: "WHERE a = 'DELETE'" passes. A column update_time passes too, as the underscore is
    // a word character and \b finds no boundary there; an unquoted column named delete is refused.
    plain.replace(QRegularExpression(QStringLiteral("'([^']|'')*'")), QStringLiteral("''"));
    plain.replace(QRegularExpression(QStringLiteral("\"([^\"]|\"\")*\"")), QStringLiteral("\"\""));
    return !writes.match(plain).hasMatch();
}

// Serves both the text check and the engine's refusal, so the user reads the same message either
// way. It always throws, and quotes at most 80 characters of the statement.
[[noreturn]] void refuse(const QString& statement) {
    throw DbError(DbErrorKind::Other,
                  QStringLiteral("Nur Abfragen sind hier erlaubt; Änderungen laufen über das Speichern: %1")
                      .arg(statement.left(80)));
}

bool isReadOnlyViolation(db::Engine engine, const DbError& e) {
    if (engine == db::Engine::PostgreSQL)
        return e.nativeCode() == QLatin1String("25006");  // read_only_sql_transaction
    // SQLite's extended codes keep the primary code in the low byte: 264 & 0xff = 8 counts as
    // read-only, just like a plain 8.
    return (e.nativeCode().toInt() & 0xff) == 8;          // SQLITE_READONLY (query_only)
}

int runQuery(db::DataSession& session, QString statement, const QString& cursorName, const QVariantList& params) {
    // Must come before isQuery, which would refuse the INTO of "INTO CURSOR" as a writing keyword.
    const QString into = takeIntoCursor(statement);
    if (!takeSingleStatement(statement))
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Hier ist nur eine einzelne Abfrage erlaubt: %1").arg(statement.left(80)));
    if (!isQuery(statement))
        refuse(statement);
    // An explicit cursorName wins over the name in the statement; with neither, the rows go to the
    // alias "query".
    const QString alias = !cursorName.isEmpty() ? cursorName : !into.isEmpty() ? into : QStringLiteral("query");
    db::Database& db = session.database();
    try {
        // Declared inside the try, so the connection's former state is restored before the catch
        // block runs.
        ReadOnlyScope readOnly(db);
        return session.select(alias, statement, params).rowCount();
    } catch (const DbError& e) {
        if (isReadOnlyViolation(db.engine(), e))
            refuse(statement);
        throw;
    }
}
}  // namespace

int execute(db::DataSession& session, const QString& statement, const QString& cursorName,
            const QVariantList& params) {
    return runQuery(session, statement, cursorName, params);
}

namespace {
// One name is enough for nested scopes: PostgreSQL lets a newer savepoint hide an older one of the
// same name until it is released.
const QString kReadOnlySavepoint = QStringLiteral("mivo_nur_lesen");
}  // namespace

ReadOnlyScope::ReadOnlyScope(db::Database& db) : db_(db) {
    if (db_.engine() == db::Engine::SQLite) {
        // The former setting is kept for nested scopes: the inner one finds 1 and puts back 1, so
        // the outer one stays read-only.
        queryOnlyBefore_ = db_.scalar(QStringLiteral("PRAGMA query_only"));
        db_.exec(QStringLiteral("PRAGMA query_only = 1"));
        return;
    }
    if (!db_.inTransaction()) {
        db_.exec(QStringLiteral("BEGIN READ ONLY"));
        return;
    }
    // Inside the caller's transaction: rolling back to the savepoint also ends read-only.
    db_.exec(QStringLiteral("SAVEPOINT ") + kReadOnlySavepoint);
    // Tells the destructor to go back to the savepoint; a plain ROLLBACK there would throw away
    // the caller's whole transaction.
    savepoint_ = true;
    // A destructor does not run for an object whose constructor threw, so the savepoint has to be
    // removed here.
    try {
        db_.exec(QStringLiteral("SET TRANSACTION READ ONLY"));
    } catch (...) {
        db_.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kReadOnlySavepoint);
        db_.exec(QStringLiteral("RELEASE SAVEPOINT ") + kReadOnlySavepoint);
        throw;
    }
}

ReadOnlyScope::~ReadOnlyScope() {
    // A restore that fails leaves the connection refusing writes: safe, and reported.
    try {
        if (db_.engine() == db::Engine::SQLite) {
            db_.exec(QStringLiteral("PRAGMA query_only = %1").arg(queryOnlyBefore_.toInt() != 0 ? 1 : 0));
        } else if (savepoint_) {
            // Rolling back also clears the error state a failed query leaves in a PostgreSQL
            // transaction, so the caller can go on. The savepoint survives the rollback and needs
            // the RELEASE as well.
            db_.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kReadOnlySavepoint);
            db_.exec(QStringLiteral("RELEASE SAVEPOINT ") + kReadOnlySavepoint);
        } else {
            db_.exec(QStringLiteral("ROLLBACK"));
        }
    } catch (const std::exception& e) {
        qWarning("read-only scope not restored: %s", e.what());
    }
}

// Values are appended to params, which is not cleared first. With id = 7, "a = ?Id AND b = '?x'
// AND c = ?id" becomes "a = ? AND b = '?x' AND c = ?" and adds 7 twice, one value per placeholder.
QString bindNamedParameters(const QString& statement, const QVariantMap& variables, QVariantList& params) {
    QVariantMap lower;
    for (auto it = variables.begin(); it != variables.end(); ++it)
        lower.insert(it.key().toLower(), it.value());
    QString out;
    out.reserve(statement.size());
    const int n = int(statement.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = statement.at(i);
        if (c == u'\'' || c == u'"') {
            // Copy a text literal or quoted identifier as it is ('' or "" escape the quote).
            out += c;
            for (++i; i < n; ++i) {
                out += statement.at(i);
                if (statement.at(i) == c) {
                    if (i + 1 < n && statement.at(i + 1) == c) {
                        out += statement.at(++i);
                        continue;
                    }
                    break;
                }
            }
            continue;
        }
        if (c == u'?' && i + 1 < n && (statement.at(i + 1).isLetter() || statement.at(i + 1) == u'_')) {
            int j = i + 1;
            // A dot belongs to the name: "?auf.nr" is looked up as "auf.nr".
            while (j < n && (statement.at(j).isLetterOrNumber() || statement.at(j) == u'_' || statement.at(j) == u'.'))
                ++j;
            const QString name = statement.mid(i + 1, j - i - 1);
            const auto it = lower.find(name.toLower());
            if (it == lower.end())
                throw DbError(DbErrorKind::Other,
                              QStringLiteral("Der Parameter ?%1 hat keinen Wert.").arg(name));
            params << it.value();
            out += u'?';
            // The loop's own ++i then lands on j, the first character after the name.
            i = j - 1;
            continue;
        }
        // A bare "?", or one followed by a digit, would take a place in the order with no value
        // for it and shift those that follow.
        if (c == u'?')
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Ein Parameter ohne Namen (?) kann nicht gebunden werden."));
        out += c;
    }
    return out;
}

int mivosqlexec(db::DataSession& session, const QString& statement, const QString& cursorName,
                const QVariantMap& variables) {
    QVariantList params;
    const QString sql = bindNamedParameters(statement, variables, params);
    return runQuery(session, sql, cursorName, params);
}

}  // namespace mivo::frame
