#include "platform/db/NamedParameters.h"

#include "platform/db/Database.h"

#include <QSqlError>

#include <algorithm>

namespace mivo::db {

QString positionalStatement(const QString& statement, QStringList* names) {
    QString out;
    out.reserve(statement.size());
    QChar quote;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            qsizetype j = i + 1;
            while (j < statement.size() && (statement[j].isLetterOrNumber() || statement[j] == u'_'))
                ++j;
            names->append(statement.mid(i + 1, j - i - 1));
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

QString prepareNamed(QSqlQuery& query, const QString& statement, const QVariantHash& values) {
    QStringList names;
    const QString sql = positionalStatement(statement, &names);
    QVariantList bound;
    bound.reserve(names.size());
    try {
        for (const QString& name : names) {
            const auto it = std::find_if(values.constKeyValueBegin(), values.constKeyValueEnd(),
                                         [&](const auto& kv) { return kv.first.compare(name, Qt::CaseInsensitive) == 0; });
            if (name.isEmpty() || it == values.constKeyValueEnd())
                return QStringLiteral("Der Parameter „?%1“ hat keinen Wert.").arg(name);
            bound.append(Database::bindable(it->second, sql, int(bound.size())));
        }
    } catch (const DbError& e) {
        return e.message();
    }
    if (!query.prepare(sql))
        return query.lastError().text();
    for (const QVariant& v : std::as_const(bound))
        query.addBindValue(v);
    return {};
}

}  // namespace mivo::db
