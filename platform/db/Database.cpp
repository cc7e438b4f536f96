#include "platform/db/Database.h"

#include "platform/db/EngineError.h"
#include "platform/db/SharedCreate.h"
#include "platform/db/SqliteCollation.h"
#include "platform/db/SqliteFolding.h"
#include "platform/os/FileSystemKind.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <sqlite3.h>
#include <algorithm>
#include <cmath>

namespace mivo::db {

namespace {
QAtomicInt connectionCounter;

QString nextConnectionName() {
    return QStringLiteral("mivo_db_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}
}  // namespace

QSqlDatabase Database::connect(const ConnectionInfo& info, const QString& name, bool readOnly) {
    QSqlDatabase db;
    if (info.engine == Engine::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(info.path);
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(info.host);
        db.setPort(info.port);
        db.setDatabaseName(info.database);
        db.setUserName(info.user);
        db.setPassword(info.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!db.open()) {
        const QSqlError err = db.lastError();
        const QString text = err.text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(DbErrorKind::Connection,
                      QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2")
                          .arg(info.describe(), text),
                      err.nativeErrorCode());
    }
    return db;
}

std::unique_ptr<Database> Database::open(const ConnectionInfo& info) {
    const QString name = nextConnectionName();
    std::unique_ptr<Database> result(new Database(info, connect(info, name, false), name));
    result->prepareConnection();
    return result;
}

std::unique_ptr<Database> Database::openReadOnly(const ConnectionInfo& info) {
    const QString name = nextConnectionName();
    std::unique_ptr<Database> result(new Database(info, connect(info, name, true), name));
    result->readOnly_ = true;
    result->prepareConnection();
    return result;
}

void Database::prepareConnection() {
    if (readOnly_) {
        if (info_.engine == Engine::PostgreSQL)
            exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        return;
    }
    if (info_.engine == Engine::SQLite) {
        registerSqliteCollation(*this);
        exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        applyJournalMode();
        exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        // Lists read their rows by key in the order of a sort, all over the file: with SQLite's
        // 2 MiB page cache nearly every row is a read from the system. 64 MiB hold the working
        // set of a large tenant; the pages are taken only as they are read.
        exec(QStringLiteral("PRAGMA cache_size = -65536"));
        registerSqliteFunctions(handle());
    } else {
        exec(QStringLiteral("SET client_min_messages = WARNING"));
        exec(QStringLiteral("SET lock_timeout = '10s'"));
        exec(QStringLiteral("SET DateStyle = 'ISO, YMD'"));
    }
}

bool Database::reconnect() {
    // An open transaction lives on the old connection only: carried over it would look as if
    // its writes were still there. Its owner gives it up first.
    if (txDepth_ > 0)
        return false;
    cache_.clear();
    finalizeSqliteStatements();
    // The counter connection reopens with the next draw; the blocks drawn stay this one's.
    idConnection_.reset();
    db_.close();
    if (!db_.open())
        return false;
    ++writes_;  // what was read before may have changed meanwhile
    try {
        prepareConnection();
    } catch (const DbError&) {
        db_.close();
        return false;
    }
    return true;
}

void Database::applyJournalMode() {
    // The write-ahead log needs locks and memory shared by every process using the file; a
    // network file system provides neither reliably, the rollback journal only needs locks.
    const bool network = os::fileSystemKind(info_.path) == os::FileSystemKind::Network;
    const QString wanted = network ? QStringLiteral("delete") : QStringLiteral("wal");
    QString mode;
    // Connections opening a new file at the same moment each hold a read lock while one of them
    // switches to the log; SQLite answers busy at once there (waiting could deadlock), so the
    // switch is tried again until the others are through.
    const QDeadlineTimer deadline(10000);
    for (;;) {
        try {
            mode = scalar(QStringLiteral("PRAGMA journal_mode = %1").arg(wanted)).toString().toLower();
            break;
        } catch (const DbError& e) {
            if (!network && e.kind() == DbErrorKind::Lock && !deadline.hasExpired()) {
                QThread::msleep(5);
                continue;
            }
            if (!network)
                throw;
            mode = e.message();
            break;
        }
    }
    if (network && mode != wanted)
        throw DbError(DbErrorKind::Lock,
                      QStringLiteral("Die Datenbank %1 liegt auf einem Netzlaufwerk und wird noch mit "
                                     "Write-Ahead-Log verwendet, das dort nicht sicher ist. Bitte beenden "
                                     "Sie alle Programme, die diese Datenbank verwenden, und öffnen Sie "
                                     "sie dann erneut (%2).")
                          .arg(info_.describe(), mode));
}

Database::Database(const ConnectionInfo& info, QSqlDatabase db, QString name)
    : info_(info), db_(std::move(db)), connectionName_(std::move(name)) {}

Database::~Database() {
    pending_.clear();
    cache_.clear();
    finalizeSqliteStatements();
    idConnection_.reset();
    if (txDepth_ > 0) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

bool Database::streamsResults() const {
    // The PostgreSQL driver streams a forward-only result row by row over the connection and
    // drops its unread rows as soon as another statement runs there, so a loop that writes
    // while it reads would silently stop early. There the whole result is fetched at once;
    // SQLite keeps each statement's cursor apart.
    return info_.engine == Engine::SQLite;
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params) { return run(sql, params, streamsResults()); }

void Database::noteWrite(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (!QStringView(sql).mid(i, 6).startsWith(u"SELECT", Qt::CaseInsensitive))
        ++writes_;
}

QSqlQuery Database::run(const QString& sql, const QVariantList& params, bool forwardOnly) {
    sendPendingBefore(sql);
    noteWrite(sql);
    if (!columnDefaults_.isEmpty()) {
        const QStringView head = QStringView(sql).trimmed().left(6);
        if (head.startsWith(u"CREATE", Qt::CaseInsensitive) || head.startsWith(u"ALTER", Qt::CaseInsensitive) ||
            head.startsWith(u"DROP", Qt::CaseInsensitive))
            columnDefaults_.clear();
    }
    QSqlQuery q(db_);
    q.setForwardOnly(forwardOnly);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty()) {
        if (!q.exec(sql))
            fail(q, sql);
        return q;
    }
    if (!q.prepare(sql))
        fail(q, sql);
    for (int i = 0; i < params.size(); ++i)
        q.addBindValue(bindable(params.at(i), sql, i));
    if (!q.exec())
        fail(q, sql);
    return q;
}

namespace {

// The column the index-th '?' of a statement is bound to, as its text names it: for an INSERT
// the column list (the rows after the first repeat it), else the quoted name nearest before
// the mark. Only read to name a refused value.
QString boundColumn(const QString& sql, int index) {
    QStringList names;
    QString last;
    int marks = 0;
    const bool insert = QStringView(sql).trimmed().startsWith(u"INSERT", Qt::CaseInsensitive);
    bool inList = false, listDone = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', i + 1);
            i = end < 0 ? sql.size() : end;
        } else if (c == u'"') {
            const qsizetype end = sql.indexOf(u'"', i + 1);
            last = sql.mid(i + 1, (end < 0 ? sql.size() : end) - i - 1);
            if (inList)
                names << last;
            i = end < 0 ? sql.size() : end;
        } else if (c == u'(' && insert && !listDone) {
            inList = true;
        } else if (c == u')' && inList) {
            inList = false;
            listDone = true;
        } else if (c == u'?') {
            if (marks++ == index)
                return insert && !names.isEmpty() ? names.at(index % names.size()) : last;
        }
    }
    return last;
}

[[noreturn]] void refuseBound(const QString& sql, int index, const QString& why) {
    const QString column = boundColumn(sql, index);
    throw DbError(DbErrorKind::Other, column.isEmpty() ? QStringLiteral("Ungültiger Wert: %1").arg(why)
                                                       : QStringLiteral("Ungültiger Wert für das Feld %1: %2").arg(column, why));
}

// SELECT, or WITH ... SELECT without a write after its common tables.
bool onlyReads(const QString& sql) {
    const QStringView t = QStringView(sql).trimmed();
    if (t.startsWith(u"SELECT", Qt::CaseInsensitive))
        return true;
    if (!t.startsWith(u"WITH", Qt::CaseInsensitive))
        return false;
    for (const char16_t* write : {u"INSERT", u"UPDATE", u"DELETE"})
        if (t.contains(QStringView(write), Qt::CaseInsensitive))
            return false;
    return true;
}

bool outsideYears(const QDate& d) { return d.isValid() && (d.year() < 1 || d.year() > 9999); }

}  // namespace

QVariant Database::bindable(const QVariant& v, const QString& sql, int index) {
    // Qt binds a null QString (QString(), text of an invalid date) as NULL; every column
    // is NOT NULL with '' as its empty text, so a text parameter means the text, empty or not.
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(v.constData());
        if (text.isNull())
            return QString(QLatin1String(""));
        // PostgreSQL refuses the character, SQLite would keep the text cut at it: neither, the
        // same on both engines. A statement that only reads has been given a search text: no
        // field is at fault there, the text is.
        if (text.contains(QChar(u'\0'))) {
            if (onlyReads(sql))
                throw DbError(DbErrorKind::Other,
                              QStringLiteral("Der Suchtext enthält ein Zeichen (U+0000), nach dem nicht gesucht werden kann."));
            refuseBound(sql, index, QStringLiteral("der Text enthält ein Nullzeichen (U+0000), das nicht gespeichert werden kann"));
        }
        return v;
    }
    case QMetaType::QDate:
        if (outsideYears(v.toDate()))
            refuseBound(sql, index, QStringLiteral("das Jahr %1 liegt nicht zwischen 1 und 9999").arg(v.toDate().year()));
        return v;
    case QMetaType::QDateTime:
        if (outsideYears(v.toDateTime().date()))
            refuseBound(sql, index, QStringLiteral("das Jahr %1 liegt nicht zwischen 1 und 9999").arg(v.toDateTime().date().year()));
        return v;
    case QMetaType::Double:
    case QMetaType::Float:
        // SQLite stores NaN as NULL and PostgreSQL's numeric takes it as a value greater than
        // every number: an amount that is no finite number is refused on both.
        if (!std::isfinite(v.toDouble())) {
            if (onlyReads(sql))
                throw DbError(DbErrorKind::Other,
                              QStringLiteral("Die gesuchte Zahl ist unbestimmt oder unendlich, nach ihr kann nicht gesucht werden."));
            refuseBound(sql, index, QStringLiteral("die Zahl ist unbestimmt oder unendlich"));
        }
        return v;
    default:
        return v;
    }
}

void Database::finalizeSqliteStatements() {
    for (sqlite3_stmt* st : std::as_const(sqliteStatements_))
        sqlite3_finalize(st);
    sqliteStatements_.clear();
}

sqlite3_stmt* Database::sqliteRead(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = sqliteBound(sql, params);
    if (!st)
        return nullptr;
    if (sqlite3_column_count(st) == 0) {
        sqlite3_clear_bindings(st);
        return nullptr;
    }
    sendPendingBefore(sql);
    noteWrite(sql);
    return st;
}

int Database::execWrite(const QString& sql, const QVariantList& params) {
    sendPendingBefore(sql);
    noteWrite(sql);
    return writePrepared(sql, params);
}

int Database::writePrepared(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = sqliteBound(sql, params);
    if (!st || sqlite3_column_count(st) != 0) {
        if (st)
            sqlite3_clear_bindings(st);
        return execPrepared(sql, params, Fetch::Whole).numRowsAffected();
    }
    const int res = sqlite3_step(st);
    if (res == SQLITE_DONE) {
        const int changes = sqlite3_changes(sqlite3_db_handle(st));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return changes;
    }
    // As the driver reports a failed step: a generic error is told exactly by the reset.
    const QString text = QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(st))));
    const int reset = sqlite3_reset(st);
    const int code = res == SQLITE_ERROR ? reset : res;
    const QString shown = res == SQLITE_ERROR
                              ? QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(st))))
                              : text;
    sqlite3_clear_bindings(st);
    failWith(QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"), shown,
                       QSqlError::ConnectionError, QString::number(code)),
             sql);
}

sqlite3_stmt* Database::sqliteBound(const QString& sql, const QVariantList& params) {
    if (info_.engine != Engine::SQLite)
        return nullptr;
    sqlite3_stmt* st = sqliteStatements_.value(sql);
    if (!st) {
        const QVariant handle = db_.driver() ? db_.driver()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return nullptr;
        sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
        if (sqlite3_prepare16_v2(connection, sql.utf16(), int(sql.size() * qsizetype(sizeof(QChar))), &st, nullptr) !=
                SQLITE_OK ||
            !st) {
            sqlite3_finalize(st);
            return nullptr;
        }
        if (sqliteStatements_.size() >= 256)
            finalizeSqliteStatements();  // many different texts: keep the cache small
        sqliteStatements_.insert(sql, st);
    }
    sqlite3_reset(st);
    if (sqlite3_bind_parameter_count(st) != params.size())
        return nullptr;
    // The values bound as the driver binds them.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant v = bindable(params.at(i), sql, i);
        int res = SQLITE_OK;
        const int at = i + 1;
        switch (v.isNull() ? int(QMetaType::UnknownType) : v.typeId()) {
        case QMetaType::UnknownType:
            res = sqlite3_bind_null(st, at);
            break;
        case QMetaType::QByteArray: {
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            res = b.isNull() ? sqlite3_bind_null(st, at) : sqlite3_bind_blob(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            res = sqlite3_bind_int(st, at, v.toInt());
            break;
        case QMetaType::Double:
            res = sqlite3_bind_double(st, at, v.toDouble());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            res = sqlite3_bind_int64(st, at, v.toLongLong());
            break;
        case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(v.constData());
            res = t.isNull() ? sqlite3_bind_null(st, at)
                             : sqlite3_bind_text16(st, at, t.utf16(), int(t.size() * qsizetype(sizeof(QChar))), SQLITE_TRANSIENT);
            break;
        }
        default:
            // Dates, times and the rest: the driver's own conversions apply.
            return nullptr;
        }
        if (res != SQLITE_OK)
            return nullptr;
    }
    return st;
}

QSqlQuery& Database::execCached(const QString& sql, const QVariantList& params, Fetch fetch) {
    sendPendingBefore(sql);
    noteWrite(sql);
    return execPrepared(sql, params, fetch);
}

namespace {
// Rows one multi-row INSERT carries at most; a power of two, so the remainder of a flush is
// sent in halving steps and a table's column set keeps only a few statement texts.
constexpr std::size_t kInsertRows = 64;
// Bound values one statement carries at most (below the engines' limits).
constexpr qsizetype kInsertValues = 16000;
}  // namespace

namespace {
// The table an `INSERT INTO t (...) VALUES (...)` text writes, without quotes.
QString insertTable(const QString& sql) {
    static const QLatin1String into("INSERT INTO ");
    if (!sql.startsWith(into, Qt::CaseInsensitive))
        return {};
    qsizetype end = into.size();
    while (end < sql.size() && sql[end] != u' ' && sql[end] != u'(')
        ++end;
    QString name = sql.mid(into.size(), end - into.size());
    name.remove(u'"');
    return name;
}
// An UPDATE or DELETE of one table: it reads no other table (no sub-query, no FROM or USING).
bool writesOneTable(const QString& sql) {
    const QStringView head = QStringView(sql).trimmed().left(6);
    const bool update = head.startsWith(u"UPDATE", Qt::CaseInsensitive);
    if (!update && !head.startsWith(u"DELETE", Qt::CaseInsensitive))
        return false;
    if (sql.contains(QLatin1String("SELECT"), Qt::CaseInsensitive) || sql.contains(QLatin1String(" USING "), Qt::CaseInsensitive))
        return false;
    return !(update && sql.contains(QLatin1String(" FROM "), Qt::CaseInsensitive));
}
// A statement that sees no table its text does not name: such an UPDATE or DELETE, or a
// SELECT. The change counter's table is the exception: triggers of other tables fill it.
bool seesOnlyNamedTables(const QString& sql) {
    if (writesOneTable(sql))
        return true;
    return QStringView(sql).trimmed().startsWith(u"SELECT", Qt::CaseInsensitive) &&
           !sql.contains(QLatin1String("sys_listchange"), Qt::CaseInsensitive);
}
}  // namespace

void Database::insertDeferred(const QString& sql, const QVariantList& params) {
    ++writes_;
    if (txDepth_ == 0) {
        execCached(sql, params);
        return;
    }
    // The texts mostly come from one statement cache: the same text is the same string.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const PendingInsert& p) { return p.sql.constData() == sql.constData() || p.sql == sql; });
    if (it == pending_.end()) {
        pending_.push_back({sql, insertTable(sql), {}, {}, false});
        it = pending_.end() - 1;
    } else if (it->rows.size() >= kInsertRows || qsizetype(it->rows.size() + 1) * params.size() > kInsertValues) {
        std::vector<QVariantList> rows;
        rows.swap(it->rows);
        sendInserts(sql, rows);
    }
    it->rows.push_back(params);
}

void Database::flushInserts() {
    if (insertBatches_ > 0 || pending_.empty())
        return;
    if (waitingTables_.isEmpty()) {
        sendPending();
        return;
    }
    std::vector<PendingInsert> send, keep;
    for (PendingInsert& p : pending_)
        (waitingTables_.contains(p.table, Qt::CaseInsensitive) ? keep : send).push_back(std::move(p));
    pending_.swap(keep);
    for (PendingInsert& p : send)
        sendInserts(p.sql, p.rows);
}

void Database::sendPendingBefore(const QString& sql) {
    if (pending_.empty())
        return;
    // Rows another statement of the connection could read are sent first; a read or a write
    // of other tables leaves them waiting, so that rows of a hook (history, deletion log)
    // written between row reads and updates still travel together.
    // The texts mostly come from one statement cache: the same text is the same string.
    auto same = [&](const QString& seen) { return seen.constData() == sql.constData() && seen.size() == sql.size(); };
    if (!same(classified_)) {
        classified_ = sql;
        classifiedOneTable_ = seesOnlyNamedTables(sql);
    }
    if (classifiedOneTable_ && std::none_of(pending_.begin(), pending_.end(), [&](PendingInsert& p) {
            if (p.table.isEmpty())
                return true;
            if (!same(p.checked)) {
                p.checked = sql;
                p.named = sql.contains(p.table, Qt::CaseInsensitive);
            }
            return p.named;
        }))
        return;
    sendPending();
}

void Database::sendPending() {
    if (pending_.empty())
        return;
    std::vector<PendingInsert> all;
    all.swap(pending_);
    for (PendingInsert& p : all)
        sendInserts(p.sql, p.rows);
}

void Database::sendInserts(const QString& sql, std::vector<QVariantList>& rows) {
    const qsizetype at = sql.lastIndexOf(QLatin1String(" VALUES "));
    const QStringView head = QStringView(sql).left(at + 8), tuple = QStringView(sql).mid(at + 8);
    std::size_t done = 0;
    while (done < rows.size()) {
        std::size_t chunk = kInsertRows;
        while (chunk > rows.size() - done)
            chunk /= 2;
        if (chunk == 1 || at < 0) {
            writePrepared(sql, rows[done]);
            ++done;
            continue;
        }
        QString text;
        text.reserve(head.size() + qsizetype(chunk) * (tuple.size() + 2));
        text += head;
        QVariantList params;
        params.reserve(qsizetype(chunk) * rows[done].size());
        for (std::size_t r = 0; r < chunk; ++r) {
            if (r > 0)
                text += QLatin1String(", ");
            text += tuple;
            params += rows[done + r];
        }
        writePrepared(text, params);
        done += chunk;
    }
}

QSqlQuery& Database::execPrepared(const QString& sql, const QVariantList& params, Fetch fetch) {
    const bool forwardOnly = streamsResults() || fetch == Fetch::Drained;
    // A text read both ways has two prepared statements.
    const QString key = forwardOnly == streamsResults() ? sql : QStringLiteral("\x01") + sql;
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        if (cache_.size() >= 256)
            cache_.clear();  // many different texts: keep the cache (and the server's) small
        QSqlQuery q(db_);
        q.setForwardOnly(forwardOnly);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql))
            fail(q, sql);
        it = cache_.emplace(key, std::move(q));
    }
    QSqlQuery& q = it.value();
    q.finish();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, bindable(params.at(i), sql, i));
    if (!q.exec()) {
        const QSqlError err = q.lastError();
        cache_.erase(it);
        failWith(err, sql);
    }
    return q;
}

void Database::holdRow(const QString& table, const QString& keyField, qint64 id) {
    if (engine() != Engine::PostgreSQL)
        return;
    execCached(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE").arg(quote(table), quote(keyField)), {id}).finish();
}

void Database::holdRows(const QString& table, const QString& keyField, std::vector<qint64> ids) {
    if (engine() != Engine::PostgreSQL || ids.empty())
        return;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Slices of a power of two, so that few statement texts are prepared.
    std::size_t i = 0;
    while (i < ids.size()) {
        std::size_t n = 256;
        while (n > 1 && n > ids.size() - i)
            n /= 2;
        QVariantList werte;
        for (std::size_t k = i; k < i + n; ++k)
            werte << ids[k];
        QStringList fragen;
        fragen.fill(QStringLiteral("?"), qsizetype(n));
        execCached(QStringLiteral("SELECT 1 FROM %1 WHERE %2 IN (%3) ORDER BY %2 FOR UPDATE")
                       .arg(quote(table), quote(keyField), fragen.join(QLatin1Char(','))),
                   werte)
            .finish();
        i += n;
    }
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    // Only the first row is read, and the query ends here: it may stream. A text with bound
    // values keeps its prepared statement: lookups by key run again and again.
    if (!params.isEmpty()) {
        QSqlQuery& q = execCached(sql, params, Fetch::Drained);
        QVariant value = q.next() ? q.value(0) : QVariant();
        q.finish();
        return value;
    }
    QSqlQuery q = run(sql, params, true);
    if (q.next())
        return q.value(0);
    return {};
}

void Database::begin(TxMode mode) {
    flushInserts();
    if (txDepth_ == 0) {
        rollbackOnly_ = false;
        if (info_.engine == Engine::SQLite)
            exec(mode == TxMode::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                           : QStringLiteral("BEGIN"));
        else
            exec(QStringLiteral("BEGIN"));
    }
    ++txDepth_;
}

void Database::commit() {
    if (txDepth_ == 0)
        throw DbError(DbErrorKind::Other, QStringLiteral("Keine offene Transaktion."));
    if (--txDepth_ > 0)
        return;
    if (rollbackOnly_) {
        rollbackOnly_ = false;
        pending_.clear();
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
        runRollbackActions();
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Die Transaktion wurde zurückgesetzt."));
    }
    try {
        sendPending();  // a row that fails here fails the commit
        exec(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // A failed COMMIT may leave the engine's transaction open (SQLite when busy).
        pending_.clear();
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
        runRollbackActions();
        throw;
    }
    rollbackActions_.clear();
}

void Database::onRollback(std::function<void()> action) {
    if (txDepth_ > 0)
        rollbackActions_.push_back(std::move(action));
}

void Database::runRollbackActions() {
    std::vector<std::function<void()>> actions;
    actions.swap(rollbackActions_);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)();
}

void Database::rollback() {
    if (txDepth_ == 0)
        return;
    ++writes_;  // what was read inside the transaction may be gone
    // Rows waiting to be sent belong to the transaction that is given up.
    pending_.clear();
    if (--txDepth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    rollbackOnly_ = false;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
    runRollbackActions();
}

bool Database::tableExists(const QString& table) {
    if (info_.engine == Engine::SQLite)
        return exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"),
                    {table})
            .next();
    return exec(QStringLiteral("SELECT 1 FROM information_schema.tables "
                               "WHERE table_schema = current_schema() AND table_name = ?"),
                {table})
        .next();
}

const QHash<QString, QString>& Database::columnDefaults(const QString& table) {
    auto it = columnDefaults_.find(table);
    if (it != columnDefaults_.end())
        return it.value();
    QHash<QString, QString> defaults;
    QSqlQuery q = info_.engine == Engine::SQLite
                      ? exec(QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?) WHERE dflt_value IS NOT NULL"),
                             {table})
                      : exec(QStringLiteral("SELECT a.attname, pg_get_expr(d.adbin, d.adrelid) FROM pg_attribute a "
                                            "JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                            "WHERE a.attrelid = to_regclass(quote_ident(?)) AND a.attnum > 0 "
                                            "AND NOT a.attisdropped"),
                             {table});
    while (q.next())
        defaults.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return columnDefaults_.insert(table, std::move(defaults)).value();
}

QString Database::falseLiteral() const {
    return info_.engine == Engine::SQLite ? QStringLiteral("0") : QStringLiteral("false");
}

QString Database::trueLiteral() const {
    return info_.engine == Engine::SQLite ? QStringLiteral("1") : QStringLiteral("true");
}

QDateTime Database::serverTime() {
    if (info_.engine == Engine::PostgreSQL) {
        const QString text =
            scalar(QStringLiteral("SELECT to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')")).toString();
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid())
            return dt;
    }
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

namespace {
const QString kIdTable = QStringLiteral("mivo_ids");
}

QString Database::idCounterFile(const QString& databaseFile) { return databaseFile + QStringLiteral(".ids"); }

namespace {
// One statement per block: the counter row is made by the first draw, and a block always starts
// above the floor. The stored value is the last key reserved.
QString drawStatement(Engine engine) {
    return engine == Engine::SQLite
               ? QStringLiteral("INSERT INTO %1 (\"tbl\", \"next_id\") VALUES (?, ?) ON CONFLICT (\"tbl\") "
                                "DO UPDATE SET \"next_id\" = MAX(\"next_id\" + ?, excluded.\"next_id\") "
                                "RETURNING \"next_id\"")
                     .arg(Database::quote(kIdTable))
               : QStringLiteral("INSERT INTO %1 (\"tbl\", \"next_id\") VALUES (?, ?) ON CONFLICT (\"tbl\") "
                                "DO UPDATE SET \"next_id\" = GREATEST(%1.\"next_id\" + ?, EXCLUDED.\"next_id\") "
                                "RETURNING \"next_id\"")
                     .arg(Database::quote(kIdTable));
}

QString counterTableStatement() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"tbl\" VARCHAR(128) NOT NULL PRIMARY KEY, "
                          "\"next_id\" BIGINT NOT NULL)")
        .arg(Database::quote(kIdTable));
}

// A counter file that is no database, a damaged one, or one of another layout (SQLite result
// codes NOTADB, CORRUPT and ERROR on the counter's own statements). Busy or unreachable files
// are not damaged.
bool damagedCounter(const DbError& e) {
    const int code = e.nativeCode().toInt() & 0xff;
    return code == 26 || code == 11 || code == 1;
}
}  // namespace

std::unique_ptr<Database> Database::openCounterFile(const QString& file) {
    auto counter = open(ConnectionInfo::sqlite(file));
    counter->exec(counterTableStatement());
    // A file of another layout fails here, not in the middle of a draw.
    const QString draw = drawStatement(Engine::SQLite);
    QSqlQuery probe(counter->db_);
    if (!probe.prepare(draw))
        counter->fail(probe, draw);
    return counter;
}

void Database::openIdCounter() {
    if (info_.engine != Engine::SQLite) {
        idConnection_ = open(info_);
        createShared(*idConnection_, [this] { idConnection_->exec(counterTableStatement()); });
        return;
    }
    const QString file = idCounterFile(info_.path);
    try {
        idConnection_ = openCounterFile(file);
        return;
    } catch (const DbError& e) {
        if (!damagedCounter(e))
            throw;
    }
    // The counters only ever run ahead of what the tenant holds (every block starts above the
    // table's largest key and its mark), so a damaged file is set aside and begun anew.
    const QString aside = file + QStringLiteral(".defekt");
    QFile::remove(aside);
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(file + suffix);
    if (QFileInfo::exists(file) && !QFile::rename(file, aside))
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Der Schlüsselzähler %1 ist beschädigt und kann nicht ersetzt werden. "
                                     "Bitte löschen Sie die Datei, während das Programm nicht läuft; sie "
                                     "wird aus der Datenbank neu aufgebaut.")
                          .arg(QDir::toNativeSeparators(file)));
    idConnection_ = openCounterFile(file);
}

bool Database::knowsTable(const QString& table) {
    // Tables do not vanish while the program runs; one that is missing may still be made, so
    // only a table found is remembered. PostgreSQL resolves the name as the draw's statements
    // do, without the slower information schema.
    if (knownTables_.contains(table))
        return true;
    const bool found = info_.engine == Engine::SQLite
                           ? tableExists(table)
                           : scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {quote(table)}).toBool();
    if (found)
        knownTables_.insert(table);
    return found;
}

qint64 Database::keyFloor(const QString& table, const QString& keyField) {
    if (keyField.isEmpty() || !knowsTable(table))
        return 0;
    const bool marks = knowsTable(kKeyMarkTable);
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0)").arg(quote(keyField));
    if (marks)
        sql += QStringLiteral(", COALESCE((SELECT MAX(%1) FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4), 0)")
                   .arg(quote(kKeyMarkValueField), quote(kKeyMarkTable), quote(kKeyMarkTableField), falseLiteral());
    sql += QStringLiteral(" FROM %1").arg(quote(table));
    // Kept prepared: every block drawn for the table asks it again.
    QSqlQuery& q = execCached(sql, marks ? QVariantList{table.toLower()} : QVariantList{});
    if (!q.next())
        return 0;
    const qint64 floor = std::max<qint64>({q.value(0).toLongLong(), marks ? q.value(1).toLongLong() : 0, 0});
    q.finish();
    return floor;
}

qint64 Database::drawIds(const QString& key, qint64 floor, qint64 count) {
    QSqlQuery& q = execCached(drawStatement(info_.engine), {key, floor + count, count});
    if (!q.next())
        throw DbError(DbErrorKind::Other, QStringLiteral("Der Schlüsselzähler für %1 lieferte keinen Wert.").arg(key));
    const qint64 last = q.value(0).toLongLong();
    q.finish();
    return last - count + 1;  // first id of the block
}

qint64 Database::nextId(const QString& table, const QString& keyField) {
    // The program names its tables in lower case: the block is found without a lower-case copy.
    auto found = idBlocks_.find(table);
    IdBlock& block = found != idBlocks_.end() ? found.value() : idBlocks_[table.toLower()];
    if (block.next > 0 && block.next < block.end)
        return block.next++;
    const QString key = table.toLower();
    // The counter has its own connection and its own short transactions, so a rollback here
    // never takes a drawn id back. SQLite keeps it in a companion file: a second connection
    // to the tenant file would wait for this one's write transaction.
    if (!idConnection_)
        openIdCounter();
    // The floor comes from the tenant file on SQLite (this connection sees its own rows too);
    // PostgreSQL reads it on the counter connection, never in a failed transaction of the caller.
    Database& data = info_.engine == Engine::SQLite ? *this : *idConnection_;
    // The floor's read would send the waiting rows inside the retries below, which would take a
    // refused row for a busy counter and go on without it: they are sent here, failing the caller.
    if (&data == this)
        sendPending();
    block.size = block.size == 0 ? 1 : std::min<qint64>(block.size * 2, 256);
    qint64 first = 0;
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction tx(*idConnection_, TxMode::Immediate);
            first = idConnection_->drawIds(key, data.keyFloor(table, keyField), block.size);
            tx.commit();
            break;
        } catch (const DbError& e) {
            // A counter busy past the wait (many processes drawing) is tried again.
            if (attempt >= 2 || e.kind() == DbErrorKind::Connection)
                throw;
        }
    }
    block.next = first + 1;
    block.end = first + block.size;
    return first;
}

QString Database::quote(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void Database::fail(const QSqlQuery& q, const QString& sql) { failWith(q.lastError(), sql); }

void Database::failWith(const QSqlError& err, const QString& sql) {
    const QString code = err.nativeErrorCode();
    // The driver closes a connection it found broken; what runs on it after that fails without
    // an engine's code.
    if (!db_.isOpen())
        throw DbError(DbErrorKind::Connection,
                      QStringLiteral("Die Verbindung zur Datenbank %1 ist unterbrochen.").arg(info_.describe()), code, sql);
    const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
    throw engineError(info_.engine, code, text, sql);
}

DbErrorKind classifyError(Engine engine, const QString& nativeCode, const QString& text) {
    if (engine == Engine::SQLite) {
        // Extended result codes keep the primary code in the low byte.
        const int code = nativeCode.toInt() & 0xff;
        switch (code) {
        case 5:   // SQLITE_BUSY
        case 6:   // SQLITE_LOCKED
            return DbErrorKind::Lock;
        case 19:  // SQLITE_CONSTRAINT
            return DbErrorKind::Constraint;
        case 3:   // SQLITE_PERM
        case 8:   // SQLITE_READONLY
            return DbErrorKind::ReadOnly;
        case 11:  // SQLITE_CORRUPT
            return DbErrorKind::Corrupt;
        case 26:  // SQLITE_NOTADB
            return DbErrorKind::NotADatabase;
        case 10:  // SQLITE_IOERR
        case 14:  // SQLITE_CANTOPEN
            return DbErrorKind::Connection;
        default:
            break;
        }
        // Errors raised while the driver opens a file may come without a code.
        if (text.contains(QLatin1String("database is locked")))
            return DbErrorKind::Lock;
        if (text.contains(QLatin1String("file is not a database")))
            return DbErrorKind::NotADatabase;
        if (text.contains(QLatin1String("database disk image is malformed")))
            return DbErrorKind::Corrupt;
        if (text.contains(QLatin1String("readonly database")))
            return DbErrorKind::ReadOnly;
        return DbErrorKind::Other;
    }
    if (nativeCode == QLatin1String("55P03") || nativeCode == QLatin1String("40P01") ||
        nativeCode == QLatin1String("40001"))
        return DbErrorKind::Lock;
    if (nativeCode.startsWith(QLatin1String("23")))
        return DbErrorKind::Constraint;
    if (nativeCode == QLatin1String("25006"))  // read_only_sql_transaction (also a standby)
        return DbErrorKind::ReadOnly;
    if (nativeCode == QLatin1String("XX001") || nativeCode == QLatin1String("XX002"))
        return DbErrorKind::Corrupt;
    if (nativeCode.startsWith(QLatin1String("08")) || nativeCode == QLatin1String("57P01") ||
        nativeCode == QLatin1String("57P02") || nativeCode == QLatin1String("57P03"))
        return DbErrorKind::Connection;
    return DbErrorKind::Other;
}

Transaction::Transaction(Database& db, Database::TxMode mode) : db_(db) { db_.begin(mode); }

Transaction::~Transaction() {
    if (!done_)
        db_.rollback();
}

void Transaction::commit() {
    done_ = true;
    db_.commit();
}

}  // namespace mivo::db

