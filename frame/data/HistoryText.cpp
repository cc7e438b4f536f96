#include "frame/data/HistoryText.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <vector>

namespace mivo::frame {

namespace {

const QChar kLineEnd = QLatin1Char('\r');
const QString kUnreadable = QStringLiteral("--");
const QString kInvalid = QStringLiteral("##ungültiger Wert##");

bool isBinary(const db::FieldMeta& field) { return field.type == db::FieldType::General; }

// historyValue(value) appended: a new row names every field, most of them empty, so the common
// cases are written without the intermediate texts.
void appendValue(QString& text, const db::Value& value) {
    if (!value.isNull()) {
        switch (value.type()) {
        case db::FieldType::Character:
        case db::FieldType::Memo: {
            const QString s = value.toString();
            text += QStringView(s).trimmed();
            return;
        }
        case db::FieldType::Integer:
            text += QString::number(value.toInt());
            return;
        case db::FieldType::Date:
            if (value.isEmpty())
                return;
            break;
        case db::FieldType::DateTime: {
            if (value.isEmpty())
                return;
            // The rows of one commit carry its one time stamp: its text is worked out once. The
            // text shows the date and the time of day only, so they are the key.
            struct Last {
                QDate date;
                QTime time;
                QString text;
            };
            static thread_local Last last;
            const QDateTime at = value.toDateTime();
            const QDate date = at.date();
            const QTime time = at.time();
            if (last.text.isNull() || date != last.date || time != last.time)
                last = {date, time, historyValue(value)};
            text += last.text;
            return;
        }
        case db::FieldType::Numeric:
        case db::FieldType::Currency:
            if (value.toDecimal().isZero() && value.decimals() >= 0 && value.decimals() < 64) {
                // A zero reads alike at each number of decimals: worked out once.
                static QString zeros[64];
                QString& z = zeros[value.decimals()];
                if (z.isNull())
                    z = historyValue(value);
                text += z;
                return;
            }
            break;
        default:
            break;
        }
    }
    text += historyValue(value);
}

bool wasSet(const db::RowChange& change, std::size_t i, int key) {
    // The key is drawn when the row is appended, so it is always part of a new row.
    if (int(i) == key)
        return true;
    if (i < change.fieldStates.size()) {
        const db::FieldState s = change.fieldStates[i];
        return s == db::FieldState::Changed || s == db::FieldState::AppendedChanged;
    }
    // Rows written without a buffer carry no marks: what is not empty was set.
    return i < change.newValues.size() && !change.newValues[i].isEmpty();
}

// The capitals of a layout's field names, taken from the layout once: a new row names every
// field. A name replaced or changed since (a new string) is taken again.
class UpperNames {
public:
    explicit UpperNames(const db::TableMeta& t) : t_(t), names_(cache()[&t]) {
        if (names_.name.size() != t.fields.size()) {
            names_.name.assign(t.fields.size(), QString());
            names_.upper.assign(t.fields.size(), QString());
        }
    }
    const QString& operator[](std::size_t i) {
        const QString& name = t_.fields[i].name;
        QString& kept = names_.name[i];
        if (kept.constData() != name.constData() || kept.size() != name.size() || kept.isNull()) {
            kept = name;
            names_.upper[i] = t_.upperName(i);
        }
        return names_.upper[i];
    }

private:
    struct Names {
        std::vector<QString> name, upper;
    };
    static QHash<const db::TableMeta*, Names>& cache() {
        static QHash<const db::TableMeta*, Names> names;
        return names;
    }
    const db::TableMeta& t_;
    Names& names_;
};

QString newRowText(const db::RowChange& change) {
    QString text = QStringLiteral("neu/") + (change.buffered ? QLatin1Char('5') : QLatin1Char('1'));
    const db::TableMeta& t = *change.table;
    const auto& fields = t.fields;
    const int key = t.keyField.isEmpty() ? -1 : t.fieldIndex(t.keyField);
    // Written for every new row of a copy: appended in place, the capitals kept with the table.
    text.reserve(qsizetype(fields.size()) * 24);
    UpperNames upper(t);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!wasSet(change, i, key))
            continue;
        text += upper[i];
        text += QLatin1String(": ->");
        if (i >= change.newValues.size() || isBinary(fields[i]))
            text += kInvalid;
        else
            appendValue(text, change.newValues[i]);
        text += kLineEnd;
    }
    return text;
}

// One changed field's line.
void appendChange(QString& text, const db::RowChange& change, std::size_t i) {
    const db::FieldMeta& field = change.table->fields[i];
    if (isBinary(field) || field.name.endsWith(QLatin1String("_dlaen"), Qt::CaseInsensitive))
        return;
    text += change.table->upperName(i);
    text += QLatin1Char(':');
    if (i < change.oldValues.size())
        appendValue(text, change.oldValues[i]);
    else
        text += kUnreadable;
    text += QLatin1String("->");
    appendValue(text, change.newValues[i]);
    text += kLineEnd;
}

QString changedRowText(const db::RowChange& change) {
    QString text;
    const auto& fields = change.table->fields;
    const std::size_t n = std::min(fields.size(), change.newValues.size());
    // The writer knows the fields that differ: the others are never looked at.
    if (change.differing && change.oldValues.size() >= n) {
        for (int i : *change.differing)
            if (i >= 0 && std::size_t(i) < n)
                appendChange(text, change, std::size_t(i));
        return text;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Most fields of a changed row are unchanged: compared first, the names of those are
        // never looked at.
        if (i < change.oldValues.size() && change.oldValues[i] == change.newValues[i])
            continue;
        appendChange(text, change, i);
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
