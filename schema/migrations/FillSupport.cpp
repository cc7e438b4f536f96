// Helpers that the data steps of every area share.
#include "schema/migrations/FillSupport.h"

#include "schema/Introspection.h"

#include <QRegularExpression>
#include <QSqlRecord>

using mivo::db::Database;

namespace mivo::schema::fills {

// SQL text with every {name} replaced by the quoted identifier.
QString sql(const char* text) {
    static const QRegularExpression name(QStringLiteral("\\{([^{}]+)\\}"));
    QString s = QString::fromUtf8(text);
    QString out;
    qsizetype last = 0;
    for (auto it = name.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        out += Database::quote(m.captured(1));
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

bool hasColumn(Database& db, const QString& table, const QString& column) {
    const auto columns = tableColumns(db, table);
    return findColumn(columns, column) != nullptr;
}

// Date-time values as both engines take them from a bound text.
QString dateTimeText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDateTime toDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The first line of a memo, cut to the field's width and right-trimmed as stored.
QString firstLine(const QString& memo, int width) {
    QString s = memo.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).left(width);
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Every row of a query, read before the caller writes to the same table.
QList<QVariantList> readRows(QSqlQuery&& query) {
    QList<QVariantList> rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows << row;
    }
    return rows;
}

// Sets <target> of every row to the first line of <memo>.
void fillFirstLine(Database& db, const QString& table, const QString& key, const QString& memo,
                   const QString& target, int width) {
    const QList<QVariantList> rows = readRows(db.exec(
        QStringLiteral("SELECT %1, %2 FROM %3").arg(Database::quote(key), Database::quote(memo), Database::quote(table))));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ?, \"row_version\" = \"row_version\" + 1 WHERE %3 = ?")
                               .arg(Database::quote(table), Database::quote(target), Database::quote(key));
    for (const QVariantList& row : rows) {
        const QString line = firstLine(row[1].toString(), width);
        if (!line.isEmpty())
            db.exec(update, {line, row[0]});
    }
}

}  // namespace mivo::schema::fills
