#include "platform/expr/Value.h"

#include "platform/expr/ExprError.h"

namespace mivo::expr {

qint64 Value::emptyDay() {
    static const qint64 day = QDate(1, 1, 1).toJulianDay();
    return day;
}

Value::Value(double n) : kind_(Kind::Number) {
    const auto d = db::Decimal::fromDouble(n);
    if (!d)
        throw ExprError(QStringLiteral("Numerischer Überlauf"));
    n_ = *d;
}

Value::Value(const QDate& d) : kind_(Kind::Date), d_(d.isValid() ? d.toJulianDay() : emptyDay()) {}

Value::Value(const QDateTime& dt) : kind_(Kind::DateTime) {
    if (!dt.isValid())
        d_ = emptyDay() * 86400;
    else
        d_ = dt.date().toJulianDay() * 86400 + dt.time().msecsSinceStartOfDay() / 1000;
}

Value Value::fromDayNumber(qint64 day) {
    Value v;
    v.kind_ = Kind::Date;
    v.d_ = day;
    return v;
}

Value Value::fromSeconds(qint64 seconds) {
    Value v;
    v.kind_ = Kind::DateTime;
    v.d_ = seconds;
    return v;
}

bool Value::isEmpty() const {
    switch (kind_) {
    case Kind::Null: return false;
    case Kind::Logical: return !b_;
    case Kind::Number: return n_.isZero();
    case Kind::Text:
        for (QChar c : s_)
            if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
                return false;
        return true;
    case Kind::Date: return d_ <= emptyDay();
    case Kind::DateTime: return d_ <= emptyDay() * 86400;
    }
    return false;
}

QDate Value::asDate() const {
    if (kind_ == Kind::Date)
        return d_ <= emptyDay() ? QDate() : QDate::fromJulianDay(d_);
    if (kind_ == Kind::DateTime)
        return d_ <= emptyDay() * 86400 ? QDate() : QDate::fromJulianDay(d_ / 86400);
    return {};
}

QDateTime Value::asDateTime() const {
    if (kind_ == Kind::Date)
        return d_ <= emptyDay() ? QDateTime() : QDateTime(QDate::fromJulianDay(d_), QTime(0, 0));
    if (kind_ == Kind::DateTime) {
        if (d_ <= emptyDay() * 86400)
            return {};
        return QDateTime(QDate::fromJulianDay(d_ / 86400), QTime(0, 0).addSecs(int(d_ % 86400)));
    }
    return {};
}

Value Value::fromDb(const db::Value& v) {
    using db::FieldType;
    if (v.isNull())
        return {};
    switch (v.type()) {
    case FieldType::Character:
    case FieldType::Memo: return Value(v.toString());
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Currency:
    case FieldType::Double: return Value(v.toDecimal());
    case FieldType::Logical: return Value(v.toBool());
    case FieldType::Date: return Value(v.toDate());
    case FieldType::DateTime: return Value(v.toDateTime());
    case FieldType::General: return Value(QString::fromLatin1(v.toBytes()));
    }
    return {};
}

db::Value Value::toDb() const {
    switch (kind_) {
    case Kind::Null: return db::Value();
    case Kind::Logical: return db::Value(b_);
    case Kind::Number: return db::Value(n_);  // N with the number's decimals
    case Kind::Text: return db::Value(s_);
    case Kind::Date: return db::Value(asDate());
    case Kind::DateTime: return db::Value(asDateTime());
    }
    return {};
}

QString numberText(const db::Decimal& n) { return n.shortest(); }

QString Value::toDisplay() const {
    switch (kind_) {
    case Kind::Null: return QStringLiteral(".NULL.");
    case Kind::Logical: return b_ ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Kind::Number: return numberText(n_);
    case Kind::Text: return s_;
    case Kind::Date: {
        const QDate d = asDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
    }
    case Kind::DateTime: {
        const QDateTime dt = asDateTime();
        return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                            : QStringLiteral("  .  .       :  :  ");
    }
    }
    return {};
}

QString Value::kindName(Kind k) {
    switch (k) {
    case Kind::Null: return QStringLiteral("NULL");
    case Kind::Logical: return QStringLiteral("logisch");
    case Kind::Number: return QStringLiteral("numerisch");
    case Kind::Text: return QStringLiteral("Zeichen");
    case Kind::Date: return QStringLiteral("Datum");
    case Kind::DateTime: return QStringLiteral("Datum/Zeit");
    }
    return {};
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case Kind::Null: return true;
    case Kind::Logical: return a.b_ == b.b_;
    case Kind::Number: return a.n_ == b.n_;
    case Kind::Text: return a.s_ == b.s_;
    case Kind::Date:
    case Kind::DateTime: return a.d_ == b.d_;
    }
    return false;
}

}  // namespace mivo::expr
