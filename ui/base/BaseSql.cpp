#include "ui/base/BaseSql.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::ui {

namespace {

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
    default: return db::FieldType::Memo;
    }
}

db::Value valueOf(db::FieldType type, const QVariant& v) {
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
    lasterror = detail.isEmpty() ? lead : detail;
    frame::detailmsgbox(lead, detail, frame::IconStop);
    return false;
}

bool BaseSql::setCdsn(const QString& connectionString) {
    disconnect();
    lasterror.clear();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return fail(QStringLiteral("Die ODBC-Anbindung ist nicht verfügbar (der Qt-ODBC-Treiber fehlt)."), {});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection_);
        db.setDatabaseName(connectionString);
        if (db.open())
            return true;
        lasterror = db.lastError().text();
    }
    const QString detail = lasterror;
    QSqlDatabase::removeDatabase(connection_);
    return fail(QStringLiteral("Die ODBC-Verbindung konnte nicht hergestellt werden."), detail);
}

bool BaseSql::connected() const {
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
    if (connected())
        QSqlDatabase::database(connection_, false).rollback();
}

QString BaseSql::positional(const QString& statement, QStringList* names) {
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            qsizetype j = i + 1;
            while (j < statement.size() && (statement[j].isLetterOrNumber() || statement[j] == QLatin1Char('_')))
                ++j;
            names->append(statement.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

bool BaseSql::exec(const QString& statement, const QVariantHash& variables, const QString& cursor) {
    lasterror.clear();
    ncount = 0;
    if (!connected())
        return fail(QStringLiteral("Es besteht keine ODBC-Verbindung."), {});
    QStringList names;
    const QString sql = positional(statement, &names);
    QVariantList values;
    for (const QString& name : names) {
        const auto it = std::find_if(variables.constKeyValueBegin(), variables.constKeyValueEnd(),
                                     [&](const auto& kv) { return kv.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (name.isEmpty() || it == variables.constKeyValueEnd())
            return fail(QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."),
                        QStringLiteral("Der Parameter „?%1“ hat keinen Wert.\n%2").arg(name, statement));
        values.append(it->second);
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        return fail(QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."),
                    query.lastError().text() + QLatin1Char('\n') + statement);
    }
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        return fail(QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."),
                    query.lastError().text() + QLatin1Char('\n') + statement);
    if (!query.isSelect())
        return true;
    // Rows are read before the cursor is replaced, so a failing read leaves it as it was.
    const QSqlRecord record = query.record();
    std::vector<db::FieldMeta> fields;
    for (int i = 0; i < record.count(); ++i) {
        db::FieldMeta f;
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
    if (query.lastError().isValid())
        return fail(QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."),
                    query.lastError().text() + QLatin1Char('\n') + statement);
    db::Cursor& target = session_.createCursor(cursor, fields);
    for (const auto& row : rows) {
        target.append();
        for (std::size_t i = 0; i < row.size(); ++i)
            target.setValue(fields[i].name, row[i]);
    }
    target.first();
    ncount = int(rows.size());
    return true;
}

}  // namespace mivo::ui
