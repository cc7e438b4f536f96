#include "frame/data/HistoryText.h"

namespace mivo::frame {

namespace {

const QChar kLineEnd = QLatin1Char('\r');
const QString kUnreadable = QStringLiteral("--");
const QString kInvalid = QStringLiteral("##ungültiger Wert##");

bool isBinary(const db::FieldMeta& field) { return field.type == db::FieldType::General; }

bool wasSet(const db::RowChange& change, std::size_t i) {
    const db::FieldMeta& field = change.table->fields[i];
    // The key is drawn when the row is appended, so it is always part of a new row.
    if (!change.table->keyField.isEmpty() &&
        field.name.compare(change.table->keyField, Qt::CaseInsensitive) == 0)
        return true;
    if (i < change.fieldStates.size()) {
        const db::FieldState s = change.fieldStates[i];
        return s == db::FieldState::Changed || s == db::FieldState::AppendedChanged;
    }
    // Rows written without a buffer carry no marks: what is not empty was set.
    return i < change.newValues.size() && !change.newValues[i].isEmpty();
}

QString newRowText(const db::RowChange& change) {
    QString text = QStringLiteral("neu/") + (change.buffered ? QLatin1Char('5') : QLatin1Char('1'));
    const auto& fields = change.table->fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!wasSet(change, i))
            continue;
        const QString value = i >= change.newValues.size() || isBinary(fields[i])
                                  ? kInvalid
                                  : historyValue(change.newValues[i]);
        text += fields[i].name.toUpper() + QStringLiteral(": ->") + value + kLineEnd;
    }
    return text;
}

QString changedRowText(const db::RowChange& change) {
    QString text;
    const auto& fields = change.table->fields;
    for (std::size_t i = 0; i < fields.size() && i < change.newValues.size(); ++i) {
        const db::FieldMeta& field = fields[i];
        if (isBinary(field) || field.name.endsWith(QStringLiteral("_dlaen"), Qt::CaseInsensitive))
            continue;
        const bool oldKnown = i < change.oldValues.size();
        if (oldKnown && change.oldValues[i] == change.newValues[i])
            continue;
        text += field.name.toUpper() + QLatin1Char(':') +
                (oldKnown ? historyValue(change.oldValues[i]) : kUnreadable) + QStringLiteral("->") +
                historyValue(change.newValues[i]) + kLineEnd;
    }
    return text;
}

}  // namespace

QString historyValue(const db::Value& value) { return value.displayText().trimmed(); }

QString historyText(const db::RowChange& change) {
    if (!change.table)
        return {};
    switch (change.kind) {
    case db::RowChangeKind::Deleted:
        return QStringLiteral("gelöscht") + kLineEnd;
    case db::RowChangeKind::Restored:
        return QStringLiteral("wiederhergestellt") + kLineEnd;
    case db::RowChangeKind::Inserted:
        return newRowText(change);
    case db::RowChangeKind::Updated:
        break;
    }
    return changedRowText(change);
}

}  // namespace mivo::frame
