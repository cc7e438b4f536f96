#include "platform/db/ResultRows.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlResult>
#include <cstring>
#include <sqlite3.h>

namespace mivo::db {

ResultRows::ResultRows(QSqlQuery& query, const std::vector<FieldMeta>& fields, bool keepNulls)
    : query_(&query), fields_(fields), keepNulls_(keepNulls), first_(fields, keepNulls) {}

ResultRows::ResultRows(sqlite3_stmt* statement, const std::vector<FieldMeta>& fields, bool keepNulls)
    : fields_(fields), keepNulls_(keepNulls), first_(fields, keepNulls), stmt_(statement), started_(true) {}

bool ResultRows::next() {
    if (!started_ || !stmt_) {
        if (!query_->next()) {
            error_ = query_->lastError();
            return false;
        }
        if (!started_) {
            started_ = true;
            // The driver has stepped its statement to this first row; the rows after it are
            // read from the statement.
            const QSqlResult* result = query_->result();
            if (result && query_->driver() && query_->driver()->dbmsType() == QSqlDriver::SQLite) {
                const QVariant handle = result->handle();
                if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
                    stmt_ = *static_cast<sqlite3_stmt* const*>(handle.constData());
            }
        }
        return true;
    }
    direct_ = true;
    const int res = sqlite3_step(stmt_);
    if (res == SQLITE_ROW)
        return true;
    direct_ = false;
    if (res == SQLITE_DONE) {
        sqlite3_reset(stmt_);
        return false;
    }
    // As the driver reports a failed step: a generic error or a constraint is told exactly by
    // the reset.
    const int reset = sqlite3_reset(stmt_);
    const int code = res == SQLITE_ERROR || res == SQLITE_CONSTRAINT ? reset : res;
    error_ = QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                       QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(stmt_)))),
                       QSqlError::ConnectionError, QString::number(code));
    return false;
}

QVariant ResultRows::stored(int column, int type) const {
    switch (type) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)), sqlite3_column_bytes(stmt_, column));
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        // A statement of our own is read in high precision, as the prepared queries are.
        switch (query_ ? query_->numericalPrecisionPolicy() : QSql::HighPrecision) {
        case QSql::LowPrecisionInt32:
            return QVariant(sqlite3_column_int(stmt_, column));
        case QSql::LowPrecisionInt64:
            return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
        default:
            return QVariant(sqlite3_column_double(stmt_, column));
        }
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(stmt_, column)),
                       sqlite3_column_bytes16(stmt_, column) / qsizetype(sizeof(QChar)));
    }
}

QVariant ResultRows::value(int column) const {
    return direct_ ? stored(column, sqlite3_column_type(stmt_, column)) : query_->value(column);
}

bool ResultRows::utf8Text(int column, const char*& text, int& bytes) const {
    if (!direct_)
        return false;
    sqlite3_value* v = sqlite3_column_value(stmt_, column);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    bytes = sqlite3_value_bytes(v);
    return text != nullptr;
}

void ResultRows::read(std::vector<Value>& out) {
    if (!direct_) {
        first_.read(*query_, out);
        return;
    }
    const int n = int(fields_.size());
    if (seen_.empty())
        seen_.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        Seen& s = seen_[std::size_t(i)];
        // One call on the statement per column, the rest on its value: each sqlite3_column_*
        // call takes the connection's lock and checks for a failed allocation, which cost more
        // than reading the value. The connection is used by this thread only, as Qt's are.
        sqlite3_value* column = sqlite3_column_value(stmt_, i);
        const int type = sqlite3_value_type(column);
        bool same = type == s.type;
        switch (type) {
        case SQLITE_INTEGER: {
            const qint64 x = sqlite3_value_int64(column);
            same = same && x == s.integer;
            s.integer = x;
            break;
        }
        case SQLITE_FLOAT: {
            // By its bits, so that -0.0 and 0.0 stay apart.
            const double x = sqlite3_value_double(column);
            same = same && std::memcmp(&x, &s.real, sizeof x) == 0;
            s.real = x;
            break;
        }
        case SQLITE_NULL:
            break;
        default: {
            const void* p = type == SQLITE_BLOB ? sqlite3_value_blob(column)
                                                : static_cast<const void*>(sqlite3_value_text(column));
            const int length = sqlite3_value_bytes(column);
            same = same && s.bytes.size() == length && (length == 0 || std::memcmp(p, s.bytes.constData(), std::size_t(length)) == 0);
            if (!same)
                s.bytes = QByteArray(static_cast<const char*>(p), length);
            break;
        }
        }
        if (!same) {
            s.type = type;
            s.value = columnValue(fields_[std::size_t(i)], stored(i, type), keepNulls_);
        }
        out.push_back(s.value);
    }
}

QSqlError ResultRows::error() const { return error_; }

void ResultRows::finish() {
    direct_ = false;
    if (query_)
        query_->finish();
    else if (stmt_)
        sqlite3_reset(stmt_);
}

}  // namespace mivo::db
