/*
 * Writes the semicolon-separated tags of tree nodes and reads them back. A tag comes from
 * registryNodeTag or folderNodeTag, may grow a condition in withCondition, and is taken apart by
 * parse, so the separator counts of these four must agree.
 */
#include "navigator/services/NodeTag.h"

#include <QStringList>

namespace mivo::navigator {

namespace {

QString field(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

// Index just past the n-th ";" (1-based), or -1.
qsizetype afterSeparator(const QString& tag, int n) {
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        // For "a;b;c" and n = 2 the result is 4, the index of "c"; a separator at the very end
        // gives the tag's length.
        at = tag.indexOf(QLatin1Char(';'), at + 1);
        if (at < 0)
            return -1;
    }
    return at + 1;
}

}  // namespace

NodeTag NodeTag::parse(const QString& tag) {
    NodeTag t;
    const qsizetype conditionStart = afterSeparator(tag, 5);
    // The condition is cut off before the split, so its own ";" cannot shift the fields; the -1
    // drops the fifth separator.
    const QString head = conditionStart < 0 ? tag : tag.left(conditionStart - 1);
    const QStringList parts = head.split(QLatin1Char(';'));
    if (!parts.isEmpty())
        t.table = parts.at(0).trimmed();
    if (parts.size() > 1)
        t.folderId = parts.at(1).trimmed().toLongLong();
    if (parts.size() > 2)
        t.typeCode = parts.at(2).trimmed().toInt();
    if (parts.size() > 3)
        t.idField = parts.at(3).trimmed();
    if (conditionStart >= 0)
        t.filter = tag.mid(conditionStart).trimmed();
    return t;
}

QString registryNodeTag(const QString& table, int typeCode, const QString& idField) {
    return QStringLiteral("%1;%2;%3;%4;%5").arg(field(table), field({}), QString::number(typeCode), field(idField), field({}));
}

QString folderNodeTag(const QString& table, qint64 folderId, int typeCode, const QString& idField, const QString& filter) {
    // A folder 12 of type 8 gives "t ;12;8;id", and with the filter "a=1" it becomes "t ;12;8;id;
    // ;a=1", the blank filling the reserved fifth field.
    QString tag = QStringLiteral("%1 ;%2;%3;%4").arg(table.isEmpty() ? QString() : table, QString::number(folderId), QString::number(typeCode), field(idField));
    if (!filter.isEmpty())
        tag += QStringLiteral("; ;") + filter;
    return tag;
}

QString withCondition(const QString& parentTag, const QString& condition) {
    if (afterSeparator(parentTag, 5) >= 0)
        return parentTag + QStringLiteral(" and ") + condition;
    // A registry tag has five fields, a folder tag four.
    return parentTag + (afterSeparator(parentTag, 4) >= 0 ? QStringLiteral(";") : QStringLiteral("; ;")) + condition;
}

}  // namespace mivo::navigator
