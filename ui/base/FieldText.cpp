#include "ui/base/FieldText.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"

#include <QLocale>
#include <optional>
#include <QRegularExpression>

namespace mivo::ui {

namespace {

bool isNumber(db::FieldType t) {
    return t == db::FieldType::Numeric || t == db::FieldType::Integer || t == db::FieldType::Currency ||
           t == db::FieldType::Double;
}

int decimalsOf(const db::FieldMeta& f) {
    if (f.type == db::FieldType::Currency)
        return 2;
    if (f.type == db::FieldType::Integer)
        return 0;
    return f.decimals;
}

ParsedText fail(const QString& message) {
    ParsedText p;
    p.ok = false;
    p.error = message;
    return p;
}

// German number text as an exact decimal: blanks and group points removed, comma as decimal
// mark. Typed digits are never sent through a double, so every digit typed is kept.
std::optional<db::Decimal> parseGermanNumber(QString text) {
    text.remove(QLatin1Char(' '));
    if (text.contains(QLatin1Char(','))) {
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        // "1.234" and "1.234.567" are thousands; "1.5" is a decimal point typed by habit.
        static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
        if (grouped.match(text).hasMatch())
            text.remove(QLatin1Char('.'));
    }
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    else if (text.startsWith(QLatin1String("-.")))
        text.insert(1, QLatin1Char('0'));
    return db::Decimal::parse(text);
}

QDate parseGermanDate(const QString& raw) {
    const QString text = raw.trimmed();
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = dotted.match(text);
    if (!m.hasMatch())
        m = compact.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;  // two-digit years as the date setting of the program
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

}  // namespace

int acceptedLength(const db::FieldMeta& field) {
    return field.type == db::FieldType::Character ? field.width : 0;
}

ParsedText parseFieldText(const db::FieldMeta& field, const QString& text) {
    const QString t = text.trimmed();
    ParsedText p;
    if (t.isEmpty()) {
        p.value = db::Value::empty(field.type);
        if (field.type == db::FieldType::Numeric)
            p.value = db::Value::numeric(0, field.decimals);
        return p;
    }
    switch (field.type) {
    case db::FieldType::Character: {
        QString v = text;
        if (field.width > 0)
            v = v.left(field.width);
        while (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
        p.value = db::Value(v);
        return p;
    }
    case db::FieldType::Memo:
        p.value = db::Value::memo(text);
        return p;
    case db::FieldType::Numeric:
    case db::FieldType::Integer:
    case db::FieldType::Currency:
    case db::FieldType::Double: {
        const std::optional<db::Decimal> typed = parseGermanNumber(t);
        if (!typed)
            return fail(QStringLiteral("Bitte geben Sie eine gültige Zahl ein."));
        if (field.type == db::FieldType::Double) {
            p.value = db::Value(typed->toDouble());
            return p;
        }
        const int decimals = decimalsOf(field);
        const std::optional<db::Decimal> n =
            typed->rescaled(field.type == db::FieldType::Currency ? 4 : decimals);
        if (!n || (field.type == db::FieldType::Numeric && field.width > 0 &&
                   !db::fitsNumericWidth(*n, field.width, decimals)))
            return fail(QStringLiteral("Die Zahl ist zu groß für dieses Feld."));
        if (field.type == db::FieldType::Integer) {
            const std::optional<qint64> whole = n->toInt64();
            if (!whole)
                return fail(QStringLiteral("Die Zahl ist zu groß für dieses Feld."));
            p.value = db::Value(*whole);
        } else if (field.type == db::FieldType::Currency) {
            p.value = db::Value::currency(*n);
        } else {
            p.value = db::Value::numeric(*n, decimals);
        }
        return p;
    }
    case db::FieldType::Logical: {
        static const QStringList yes{QStringLiteral("J"), QStringLiteral("JA"), QStringLiteral(".T."),
                                     QStringLiteral("T"), QStringLiteral("1"), QStringLiteral("Y")};
        static const QStringList no{QStringLiteral("N"), QStringLiteral("NEIN"), QStringLiteral(".F."),
                                    QStringLiteral("F"), QStringLiteral("0")};
        const QString u = t.toUpper();
        if (yes.contains(u))
            p.value = db::Value(true);
        else if (no.contains(u))
            p.value = db::Value(false);
        else
            return fail(QStringLiteral("Bitte geben Sie J oder N ein."));
        return p;
    }
    case db::FieldType::Date: {
        const QDate d = parseGermanDate(t);
        if (!d.isValid())
            return fail(QStringLiteral("Ungültiges Datum"));
        p.value = db::Value(d);
        return p;
    }
    case db::FieldType::DateTime: {
        const int blank = int(t.indexOf(QLatin1Char(' ')));
        const QDate d = parseGermanDate(blank > 0 ? t.left(blank) : t);
        QTime time(0, 0);
        if (blank > 0) {
            const QString tt = t.mid(blank + 1).trimmed();
            time = QTime::fromString(tt, tt.count(QLatin1Char(':')) == 2 ? QStringLiteral("H:m:s") : QStringLiteral("H:m"));
        }
        if (!d.isValid() || !time.isValid())
            return fail(QStringLiteral("Ungültiges Datum"));
        p.value = db::Value(QDateTime(d, time));
        return p;
    }
    case db::FieldType::General:
        return fail(QStringLiteral("Dieses Feld kann nicht als Text bearbeitet werden."));
    }
    return p;
}

QString formatFieldValue(const db::FieldMeta& field, const db::Value& value) {
    if (value.isNull())
        return {};
    if (field.type == db::FieldType::Double) {
        QLocale german(QLocale::German, QLocale::Germany);
        german.setNumberOptions(QLocale::OmitGroupSeparator);
        return german.toString(value.toDouble(), 'f', decimalsOf(field));
    }
    if (isNumber(field.type)) {
        // Exact: the digits shown are the digits stored.
        QString shown = value.toDecimal().toString(decimalsOf(field));
        shown.replace(QLatin1Char('.'), QLatin1Char(','));
        return shown;
    }
    switch (field.type) {
    case db::FieldType::Date:
        return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case db::FieldType::DateTime:
        return value.toDateTime().isValid() ? value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                            : QString();
    case db::FieldType::Logical:
        return value.toBool() ? QStringLiteral("J") : QStringLiteral("N");
    case db::FieldType::General:
        return {};
    default: {
        QString s = value.toString();
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
    }
}

}  // namespace mivo::ui
