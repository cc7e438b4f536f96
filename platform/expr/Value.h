#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace mivo::expr {

enum class Kind : std::uint8_t { Null, Logical, Number, Text, Date, DateTime };

// A value of the expression language. Numbers are exact decimals (db::Decimal): literals
// as written, field values as stored, a double as it reads with 15 significant digits.
// Dates are kept as day numbers (the empty date is 0001-01-01, as in storage), date-times
// as seconds from day 0, so date arithmetic stays integer and the empty values compare
// before every real one.
class Value {
public:
    Value() = default;  // .NULL.
    Value(bool b) : kind_(Kind::Logical), b_(b) {}
    Value(double n);  // throws ExprError for infinities, NaN and 10^38 and more
    Value(int n) : kind_(Kind::Number), n_(n) {}
    Value(qint64 n) : kind_(Kind::Number), n_(n) {}
    Value(const db::Decimal& n) : kind_(Kind::Number), n_(n) {}
    Value(const QString& s) : kind_(Kind::Text), s_(s) {}
    Value(QString&& s) : kind_(Kind::Text), s_(std::move(s)) {}
    Value(const char* s) : kind_(Kind::Text), s_(QString::fromUtf8(s)) {}
    Value(const QDate& d);          // invalid = empty date
    Value(const QDateTime& dt);     // invalid = empty date-time

    static Value fromDayNumber(qint64 day);
    static Value fromSeconds(qint64 seconds);
    static Value emptyDate() { return fromDayNumber(emptyDay()); }
    static Value emptyDateTime() { return fromSeconds(emptyDay() * 86400); }
    static qint64 emptyDay();  // day number of 0001-01-01

    static Value fromDb(const db::Value& v);
    db::Value toDb() const;

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isLogical() const { return kind_ == Kind::Logical; }
    bool isDate() const { return kind_ == Kind::Date; }
    bool isDateTime() const { return kind_ == Kind::DateTime; }
    // xBase EMPTY(): blank text, 0, .F., the empty date; .NULL. is not empty.
    bool isEmpty() const;

    bool asBool() const { return b_; }
    const db::Decimal& asDecimal() const { return n_; }
    double asNumber() const { return n_.toDouble(); }
    const QString& asText() const { return s_; }
    qint64 dayNumber() const { return d_; }  // dates
    qint64 seconds() const { return d_; }    // date-times
    QDate asDate() const;          // invalid for the empty date
    QDateTime asDateTime() const;  // invalid for the empty date-time

    // The value as xBase shows it: numbers in their shortest exact form without needless
    // decimals ("0.3", "3.345"), dates dd.mm.yyyy, .T./.F., .NULL.
    QString toDisplay() const;
    static QString kindName(Kind k);  // German name for messages

    // Same kind and same value (texts exactly); for tests and caches.
    friend bool operator==(const Value& a, const Value& b);

private:
    Kind kind_ = Kind::Null;
    bool b_ = false;
    db::Decimal n_;
    qint64 d_ = 0;
    QString s_;
};

// Shortest exact text of a number with '.' as decimal point ("2.5", "-3", "0.1").
QString numberText(const db::Decimal& n);

}  // namespace mivo::expr
