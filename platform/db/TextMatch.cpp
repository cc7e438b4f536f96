#include "platform/db/TextMatch.h"

#include "platform/db/Database.h"

namespace mivo::db {

QString rightTrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return n == text.size() ? text : text.left(n);
}

SqlCondition beginsWith(const QString& column, const QString& text) {
    const QString t = rightTrimmed(text);
    if (t.isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    // substr counts characters on both engines, unlike LIKE it knows no wildcards and
    // compares with case on both.
    return {QStringLiteral("substr(%1, 1, ?) = ?").arg(Database::quote(column)), {int(t.size()), t}};
}

QString foldCase(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
        else if (u == u'Ä')
            c = QChar(u'ä');
        else if (u == u'Ö')
            c = QChar(u'ö');
        else if (u == u'Ü')
            c = QChar(u'ü');
    }
    return out;
}

QString foldedColumn(Engine engine, const QString& column) {
    // lower() folds only A-Z on SQLite, and on PostgreSQL under the C collation (other
    // collations fold more letters than SQLite would): the umlauts are folded explicitly.
    const QString c = engine == Engine::PostgreSQL ? Database::quote(column) + QStringLiteral(" COLLATE \"C\"")
                                                   : Database::quote(column);
    return QStringLiteral("lower(replace(replace(replace(%1, 'Ä', 'ä'), 'Ö', 'ö'), 'Ü', 'ü'))").arg(c);
}

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

SqlCondition containsFolded(Engine engine, const QString& column, const QString& text) {
    const QString t = foldCase(rightTrimmed(text));
    if (t.isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    return {foldedColumn(engine, column) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
            {QStringLiteral("%") + escapeLike(t) + QStringLiteral("%")}};
}

SqlCondition beginsWithFolded(Engine engine, const QString& column, const QString& text) {
    const QString t = foldCase(rightTrimmed(text));
    if (t.isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    return {QStringLiteral("substr(%1, 1, ?) = ?").arg(foldedColumn(engine, column)), {int(t.size()), t}};
}

SqlCondition equalsFolded(Engine engine, const QString& column, const QString& text) {
    return {foldedColumn(engine, column) + QStringLiteral(" = ?"), {foldCase(rightTrimmed(text))}};
}

}  // namespace mivo::db
