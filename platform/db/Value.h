#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/Decimal.h"
#include "platform/db/TableMeta.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <compare>
#include <variant>

namespace mivo::db {

// A typed field value. Every type has an empty value ("", 0, false, the empty date, empty
// blob); a null value exists only for outer joins and queries. Numeric (N) and currency (Y)
// values are exact decimals at their declared decimals; B (double) stays binary. The empty date is
// 0001-01-01 (and 0001-01-01 00:00:00): it compares before every real date, so that
// `d < today` holds for it, and toDate()/toDateTime() give an invalid (shown empty) value.
class Value {
public:
    Value();  // null character
    Value(const QString& text);
    Value(const char* text);
    Value(int number);
    Value(qint64 number);
    Value(long number);
    Value(double number);               // type B (binary)
    Value(const Decimal& number);       // type N with the number's decimals
    Value(bool logical);
    Value(const QDate& date);           // invalid = empty date
    Value(const QDateTime& dateTime);   // invalid = empty date-time
    Value(const QByteArray& blob);

    static Value empty(FieldType type);
    static Value null(FieldType type);
    // A numeric value of type N with the given decimals (display and rounding), rounded
    // half away from zero; a double is taken as it reads with 15 significant digits.
    // Throws DbError for a number that is not finite or does not fit 38 digits.
    static Value numeric(double number, int decimals);
    static Value numeric(const Decimal& number, int decimals);
    static Value currency(double number);
    static Value currency(const Decimal& number);
    static Value memo(const QString& text);

    FieldType type() const { return type_; }
    bool isNull() const { return null_; }
    // "", 0, false, empty date/date-time, empty blob; null counts as empty.
    bool isEmpty() const;
    int decimals() const { return decimals_; }

    QString toString() const;       // characters as stored; numbers with '.' and their decimals
    qint64 toInt() const;           // numbers rounded half away from zero
    double toDouble() const;
    // Numbers exactly (B as it reads with 15 significant digits), logicals 0/1, texts parsed
    // ('.' as decimal point); 0 for anything else.
    Decimal toDecimal() const;
    bool toBool() const;
    QDate toDate() const;           // invalid for the empty date
    QDateTime toDateTime() const;   // invalid for the empty date-time
    QByteArray toBytes() const;
    // As the user sees it: dd.MM.yyyy, dd.MM.yyyy HH:mm:ss, .T./.F., .NULL., trimmed text.
    QString displayText() const;
    QVariant toVariant() const;     // for Qt models; empty dates give an invalid QDate

    // Characters compare ignoring trailing blanks; numbers across numeric types; null
    // equals only null. Ordering: null first, then by value; the empty date first.
    friend bool operator==(const Value& a, const Value& b);
    friend std::partial_ordering operator<=>(const Value& a, const Value& b);

private:
    using Data = std::variant<QString, qint64, double, bool, QDate, QDateTime, QByteArray, Decimal>;
    Value(FieldType type, Data data, bool isNull, int decimals = 0);

    FieldType type_ = FieldType::Character;
    Data data_;
    bool null_ = false;
    int decimals_ = 0;
};

// The value as the field stores it: characters cut to the width and right-trimmed, numbers
// rounded to the decimals, types converted (a number into a character field as text, a
// date into a date-time at midnight ...). Throws DbError (Other) with a German message
// naming the field when the number does not fit the width or the value has no sensible
// conversion.
Value conformToField(const FieldMeta& field, const Value& value);

// Engine-specific binding of a conformed value, and the reverse for a value read from a
// column of the field's type (null read values become the empty value). PostgreSQL gets
// N and Y as exact text; SQLite holds them as REAL, so a value that would not read back
// as the same decimal (more than 15 significant digits) is refused with a DbError naming
// the field instead of being stored altered.
QVariant toStorage(Engine engine, const FieldMeta& field, const Value& value);
Value fromStorage(const FieldMeta& field, const QVariant& stored);
// A value read from a query column without known field: typed from the QVariant.
Value fromVariant(const QVariant& v);

// True when the number, rounded to its decimals, fits N(width, decimals) written with sign
// and decimal point.
bool fitsNumericWidth(double number, int width, int decimals);
bool fitsNumericWidth(const Decimal& number, int width, int decimals);
double roundHalfAway(double number, int decimals);

}  // namespace mivo::db
