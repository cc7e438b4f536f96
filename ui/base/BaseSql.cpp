/*
 * Runs statements over an ODBC connection of Qt and puts the rows of a query into a cursor of the
 * data session. setCdsn() has to open the connection before begin(), exec() and commit(), which
 * otherwise fail with a message. The connection is not held as a member but looked up by its name,
 * connection_, in Qt's registry. Failures leave their text in lasterror.
 */
#include "ui/base/BaseSql.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/NamedParameters.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::ui {

namespace {

// Qt registers connections by name for the whole program, and adding a name twice replaces the
// earlier connection. The counter gives each object a name of its own: mivo-odbc-0, mivo-odbc-1
// and so on.
QAtomicInt connectionCounter;

db::FieldType typeOf(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return db::FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return db::FieldType::Double;
    case QMetaType::Bool: return db::FieldType::Logical;
    case QMetaType::QDate: return db::FieldType::Date;
    case QMetaType::QDateTime: return db::FieldType::DateTime;
    case QMetaType::QByteArray: return db::FieldType::General;
    // Text and types not listed above become memo, so no field width has to be known.
    default: return db::FieldType::Memo;
    }
}

db::Value valueOf(db::FieldType type, const QVariant& v) {
    // A null keeps the type of its column and does not turn into 0 or an empty text of another
    // type.
    if (v.isNull())
        return db::Value::empty(type);
    switch (type) {
    case db::FieldType::Integer: return db::Value(v.toLongLong());
    case db::FieldType::Double: return db::Value(v.toDouble());
    case db::FieldType::Logical: return db::Value(v.toBool());
    case db::FieldType::Date: return db::Value(v.toDate());
    case db::FieldType::DateTime: return db::Value(v.toDateTime());
    case db::FieldType::General: return db::Value(v.toByteArray());
    default: return db::Value::memo(v.toString());
    }
}

}  // namespace

BaseSql::BaseSql(db::DataSession& session)
    : session_(session), connection_(QStringLiteral("mivo-odbc-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

BaseSql::~BaseSql() {
    disconnect();
}

bool BaseSql::fail(const QString& lead, const QString& detail) {
    // Holds the detail where there is one, otherwise the lead. The fixed result false lets callers
    // return this call directly.
    lasterror = detail.isEmpty() ? lead : detail;
    frame::detailmsgbox(lead, detail, frame::IconStop);
    return false;
}

bool BaseSql::setCdsn(const QString& connectionString) {
    // The former connection goes first, so a failed attempt leaves the object without any
    // connection, even if the old one worked.
    disconnect();
    lasterror.clear();
    // The caller tells the user, in the words of what the connection was for, with lasterror
    // as the detail: one message, not a second one of its own here.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        lasterror = frame::nichtVerfuegbarText("QODBC", QStringLiteral("Die ODBC-Anbindung ist nicht verfügbar (der Qt-ODBC-Treiber fehlt)."));
        return false;
    }
    {
        // The block ends the life of this handle before removeDatabase() runs, since Qt wants no
        // handle in use when a connection is removed. The error text has to be read in here for
        // the same reason. disconnect() uses such a block too.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection_);
        db.setDatabaseName(connectionString);
        if (db.open())
            return true;
        lasterror = db.lastError().text();
    }
    QSqlDatabase::removeDatabase(connection_);
    if (lasterror.trimmed().isEmpty())
        lasterror = QStringLiteral("Die ODBC-Verbindung konnte nicht hergestellt werden.");
    return false;
}

bool BaseSql::connected() const {
    // The false keeps database() from opening a closed connection by itself, which would turn this
    // question into an attempt to connect.
    return QSqlDatabase::contains(connection_) && QSqlDatabase::database(connection_, false).isOpen();
}

void BaseSql::disconnect() {
    if (!QSqlDatabase::contains(connection_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool BaseSql::begin() {
    lasterror.clear();
    if (!connected())
        return fail(QStringLiteral("Keine ODBC-Verbindung."), {});
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.transaction())
        return true;
    return fail(QStringLiteral("Die Transaktion über ODBC konnte nicht begonnen werden."), db.lastError().text());
}

bool BaseSql::commit() {
    lasterror.clear();
    if (!connected())
        return fail(QStringLiteral("Keine ODBC-Verbindung."), {});
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.commit())
        return true;
    return fail(QStringLiteral("Die Transaktion über ODBC konnte nicht abgeschlossen werden."), db.lastError().text());
}

void BaseSql::rollback() {
    // Leaves lasterror alone and reports nothing, so after a failed exec() or commit() the text of
    // that failure is still there.
    if (connected())
        QSqlDatabase::database(connection_, false).rollback();
}

bool BaseSql::exec(const QString& statement, const QVariantHash& variables, const QString& cursor) {
    lasterror.clear();
    // Reset first, so the count is 0 after a failure and after a statement without a result set.
    ncount = 0;
    if (!connected())
        return fail(QStringLiteral("Es besteht keine ODBC-Verbindung."), {});
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The rows are read once from front to back, so the driver need not keep those already passed.
    // This has to be set before the query is run.
    query.setForwardOnly(true);
    // An empty text means the statement is prepared; otherwise it holds the reason.
    const QString refused = db::prepareNamed(query, statement, variables);
    if (!refused.isEmpty())
        return fail(QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."), refused + QLatin1Char('\n') + statement);
    if (!query.exec())
        return fail(QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."),
                    query.lastError().text() + QLatin1Char('\n') + statement);
    // An update or insert ends here with true, without touching any cursor.
    if (!query.isSelect())
        return true;
    // Rows are read before the cursor is replaced, so a failing read leaves it as it was.
    const QSqlRecord record = query.record();
    std::vector<db::FieldMeta> fields;
    for (int i = 0; i < record.count(); ++i) {
        db::FieldMeta f;
        // The same lower-case name is used below to fill the cursor.
        f.name = record.fieldName(i).toLower();
        f.type = typeOf(record.field(i).metaType());
        fields.push_back(f);
    }
    std::vector<std::vector<db::Value>> rows;
    while (query.next()) {
        std::vector<db::Value> row;
        for (int i = 0; i < record.count(); ++i)
            row.push_back(valueOf(fields[std::size_t(i)].type, query.value(i)));
        rows.push_back(std::move(row));
    }
    // next() returns false at the end of the rows as well as on an error. Without this check a
    // result broken off halfway would pass for a complete one.
    if (query.lastError().isValid())
        return fail(QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."),
                    query.lastError().text() + QLatin1Char('\n') + statement);
    // Reached with no rows too: the cursor is then created with its fields but empty, and the
    // result is true with ncount 0.
    db::Cursor& target = session_.createCursor(cursor, fields);
    for (const auto& row : rows) {
        // Each row is added before its values are set, because setValue() names only the field,
        // not the row.
        target.append();
        for (std::size_t i = 0; i < row.size(); ++i)
            target.setValue(fields[i].name, row[i]);
    }
    target.first();
    ncount = int(rows.size());
    return true;
}

}  // namespace mivo::ui
