/*
 * Converts typed field values between program code, the two database engines and text. A Value
 * pairs a FieldType with a variant holding the matching C++ type, a null flag and a count of
 * decimals; the conversions switch on that type. On the way to a table, conformToField() fits a
 * value to its column or throws a DbError, and toStorage() turns it into what the engine binds;
 * fromStorage() reads a column back. Null and empty differ inside Value, but both storage
 * directions replace null by the type's empty value. Dates and times go through ISO text helpers
 * that keep recent results per thread, so those caches need no locking.
 */
#include "platform/db/Value.h"
#include "platform/db/StoredValues.h"

#include "platform/db/DbError.h"
#include "platform/db/TextMatch.h"

#include <algorithm>
#include <cmath>

namespace mivo::db {

namespace {

// Stands for "no date" and is itself a valid date, so it can be stored and compared like the
// others. Value holds it internally, while toDate() and toDateTime() hand it out as an invalid
// date, which the constructors turn back into this one.
const QDate kEmptyDate(1, 1, 1);
const QDateTime kEmptyDateTime(QDate(1, 1, 1), QTime(0, 0, 0));

// Logical is not among them: comparing a Logical with an Integer therefore ends as unordered, and
// conformToField() has to name Logical separately where it accepts it as a number.
bool isNumericType(FieldType t) {
    return t == FieldType::Numeric || t == FieldType::Integer || t == FieldType::Currency ||
           t == FieldType::Double;
}

bool isTextType(FieldType t) { return t == FieldType::Character || t == FieldType::Memo; }

QDate normDate(const QDate& d) { return d.isValid() ? d : kEmptyDate; }

// An invalid date-time becomes the empty one, so the held value is always valid. Fractions of a
// second are cut, not rounded: 10:15:30.750 is kept as 10:15:30.
QDateTime normDateTime(const QDateTime& dt) {
    if (!dt.isValid())
        return kEmptyDateTime;
    // Stored without zone and whole seconds: keep the wall-clock reading. The rows of one save
    // carry the same stamps, so the last reading is kept (building it asks the zone rules).
    struct Last {
        QDate date;
        QTime time;
        QDateTime normed;
    };
    static thread_local Last last;
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QTime whole(t.hour(), t.minute(), t.second());
    // The cache key is the already shortened time; two readings that differ only in milliseconds
    // share the entry. The validity test covers the first call on a thread, when nothing has been
    // built yet.
    if (!last.normed.isValid() || d != last.date || whole != last.time)
        last = {d, whole, QDateTime(d, whole)};
    return last.normed;
}

// Starts at 1, so zero or a negative count gives 1 and leaves the number unscaled. Repeated
// multiplication by ten is exact in a double up to 10^22.
double p10(int n) {
    double r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// Being noreturn matters to conformToField(): its Date and DateTime cases end with this call and
// would otherwise run on into the next case.
[[noreturn]] void refuse(const FieldMeta& f, const QString& why) {
    throw DbError(DbErrorKind::Other,
                  QStringLiteral("Ungültiger Wert für das Feld %1: %2").arg(f.name, why));
}

[[noreturn]] void notANumber() {
    throw DbError(DbErrorKind::Other, QStringLiteral("Ungültige Zahl: nicht endlich oder mehr als 38 Stellen"));
}

// A date stored as ISO text has a year of four digits; year 1 is the empty date.
void refuseOutsideYears(const FieldMeta& f, const QDate& d) {
    // An invalid date passes on purpose, since the callers go on to treat it as the empty date.
    // Years above 9999 would need a fifth digit, and isoDate() looks for the first dash at a fixed
    // position.
    if (d.isValid() && (d.year() < 1 || d.year() > 9999))
        refuse(f, QStringLiteral("das Jahr %1 liegt nicht zwischen 1 und 9999").arg(d.year()));
}

// The largest amount a numeric field holds, as the refusal names it: N(10,2) 9999999.99.
QString largestAmount(FieldType type, int width, int decimals) {
    // The width counts the decimal point as well as the decimals: for N(10,2) that leaves 10 - 3 =
    // 7 nines before the point. Currency ignores the width and has 15 digits before the point.
    const int whole = type == FieldType::Currency ? 15 : width - (decimals > 0 ? decimals + 1 : 0);
    QString text = whole > 0 ? QString(whole, u'9') : QStringLiteral("0");
    if (decimals > 0)
        text += u'.' + QString(decimals, u'9');
    return text;
}

// Turns an empty result of the rescaling into an exception. The message cannot name a field, which
// is why conformToField() does its own rescaling and refuses with the field's name.
Decimal exactAt(const Decimal& d, int decimals) {
    const auto r = d.rescaled(decimals);
    if (!r)
        notANumber();
    return *r;
}

Decimal fromBinary(double d) {
    const auto r = Decimal::fromDouble(d);
    if (!r)
        notANumber();
    return *r;
}

// Digits at [pos, pos+n) as a number, -1 when any is not a digit.
int digits(const QString& s, int pos, int n) {
    // Checked before the loop because QString::at() must not be called beyond the end.
    if (pos + n > s.size())
        return -1;
    int v = 0;
    for (int i = pos; i < pos + n; ++i) {
        const char16_t c = s.at(i).unicode();
        // Only the ASCII digits count; QChar::isDigit() would also accept digits of other scripts,
        // for which the subtraction below gives no usable number.
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "yyyy-MM-dd" at the start of s, as both engines store dates; invalid otherwise.
QDate isoDate(const QString& s) {
    // Whatever follows the tenth character is ignored, so a stored date-time such as "2024-03-05
    // 10:20:30" also yields its date.
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-')
        return {};
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    // QDate itself rejects impossible days: "2024-02-30" and year 0 come out invalid. "0001-01-01"
    // is valid and is the empty date.
    return QDate(y, m, d);
}

// Needs all 19 characters up to the seconds and accepts a blank or a T in between. Anything after
// the seconds is dropped: "2024-03-05T10:20:30.5" gives 10:20:30 as wall-clock time.
QDateTime isoDateTime(const QString& s) {
    const QDate d = isoDate(s);
    if (!d.isValid() || s.size() < 19 || (s.at(10) != u' ' && s.at(10) != u'T') || s.at(13) != u':' ||
        s.at(16) != u':')
        return {};
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2), se = digits(s, 17, 2);
    if (h < 0 || mi < 0 || se < 0)
        return {};
    const QTime t(h, mi, se);
    return t.isValid() ? QDateTime(d, t) : QDateTime();
}

// Padding to fixed widths writes the empty date as "0001-01-01". That keeps the dashes where
// isoDate() expects them and makes the order of the texts the order of the dates. It holds for
// years 1 to 9999, which toStorage() checks first.
QString isoText(const QDate& d) {
    QString s;
    s.reserve(10);
    s += QString::number(d.year()).rightJustified(4, u'0');
    s += u'-';
    s += QString::number(d.month()).rightJustified(2, u'0');
    s += u'-';
    s += QString::number(d.day()).rightJustified(2, u'0');
    return s;
}

QString isoText(const QDateTime& dt) {
    // The rows of one save carry the same stamps: the last text is kept.
    struct Last {
        QDate date;
        QTime time;
        QString text;
    };
    static thread_local Last last;
    const QDate d = dt.date();
    const QTime t = dt.time();
    // A null text means that nothing has been written on this thread yet. Without that test the
    // default-constructed date and time could match an invalid input and return a null text.
    if (!last.text.isNull() && d == last.date && t == last.time)
        return last.text;
    QString s = isoText(d);
    s += u' ';
    s += QString::number(t.hour()).rightJustified(2, u'0');
    s += u':';
    s += QString::number(t.minute()).rightJustified(2, u'0');
    s += u':';
    s += QString::number(t.second()).rightJustified(2, u'0');
    last = {d, t, s};
    return s;
}

// Text goes through Decimal, so text that is not a number reads as 0; other variants use Qt's own
// conversion.
double storedNumber(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? storedDecimal(v).toDouble() : v.toDouble();
}

// Tries the stored form first and the slower formats only when that fails. " 2024-03-05" misses
// the fast path because of the blank and is read after trimming; "05.03.2024" is read by the last
// format. Blank text returns an invalid date just as unreadable text does, so a caller that must
// tell them apart has to test the text itself.
QDate parseDate(const QString& s) {
    if (QDate fast = isoDate(s); fast.isValid())
        return fast;
    const QString t = s.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    return d;
}

// Building a local date-time costs a time-zone lookup; rows saved together share their stamps
// (a document's positions, a set-oriented update), so the last few texts are remembered.
QDateTime recentIsoDateTime(const QString& s) {
    struct Slot {
        QString text;
        QDateTime value;
    };
    constexpr unsigned kSlots = 8;
    thread_local Slot recent[kSlots];
    thread_local unsigned next = 0;
    // Unused slots hold an empty text and an invalid value, so an empty input matches one of them
    // and correctly comes back as invalid.
    for (const Slot& slot : recent)
        if (slot.text == s)
            return slot.value;
    const QDateTime value = isoDateTime(s);
    // Only valid results are remembered; unreadable texts would otherwise push useful stamps out
    // of the eight slots.
    if (value.isValid()) {
        // The slots are overwritten in turn, oldest first. The counter may wrap around without
        // harm, because its range is a multiple of eight.
        Slot& slot = recent[next++ % kSlots];
        slot.text = s;
        slot.value = value;
    }
    return value;
}

// Goes from the stored form to looser ones: trimmed ISO text with a blank, the same with a T, then
// the German form with seconds. Cutting at 19 characters removes fractions of a second, which
// those formats would not match.
QDateTime parseDateTime(const QString& s) {
    if (QDateTime fast = recentIsoDateTime(s); fast.isValid())
        return fast;
    const QString t = s.trimmed();
    if (t.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!dt.isValid()) {
        // Last resort after the formats with a time: a date alone counts as its midnight, so
        // "05.03.2024" becomes 00:00:00 of that day.
        const QDate d = parseDate(t);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

}  // namespace

// Example with 1.005 and two decimals: the product is 100.49999999999999, its fraction lies within
// 1e-6 of a half, 15 digits read it as 100.5, and rounding gives 101, hence 1.01. Plain rounding
// of the product would give 1.00.
double roundHalfAway(double number, int decimals) {
    const double scale = p10(decimals);
    double scaled = number * scale;
    const double frac = std::fabs(scaled - std::trunc(scaled));
    // Close to a half the binary value may lie just below what was written (1.005 is
    // 1.00499999...): decide there on 15 significant digits, as the number reads.
    if (std::fabs(frac - 0.5) < 1e-6)
        scaled = QString::number(scaled, 'g', 15).toDouble();
    // std::round takes halves away from zero on both sides, so 2.5 becomes 3 and -2.5 becomes -3.
    return std::round(scaled) / scale;
}

// A width of zero or less means no limit. Otherwise the digits, the decimal point and a minus sign
// must all find room in the width, so a negative amount has one digit less than a positive one. A
// number that cannot be brought to the scale does not fit.
bool fitsNumericWidth(const Decimal& number, int width, int decimals) {
    if (width <= 0)
        return true;
    const auto r = number.rescaled(decimals);
    if (!r)
        return false;
    const int needed = r->integerDigits() + (decimals > 0 ? decimals + 1 : 0) + (r->sign() < 0 ? 1 : 0);
    return needed <= width;
}

bool fitsNumericWidth(double number, int width, int decimals) {
    if (width <= 0)
        return true;
    // Rounding comes before counting because it can add a digit: 999.996 with two decimals becomes
    // 1000.00 and needs 4 + 3 = 7 places, so it does not fit a width of 6.
    const double r = roundHalfAway(number, decimals);
    const double whole = std::floor(std::fabs(r));
    int intDigits = 0;
    // Below 1 no digit is counted before the point: 0.5 with two decimals needs 0 + 3 places and
    // fits a width of 3.
    for (double w = whole; w >= 1; w = std::floor(w / 10))
        ++intDigits;
    const int needed = intDigits + (decimals > 0 ? decimals + 1 : 0) + (r < 0 ? 1 : 0);
    return needed <= width;
}

// The default value is a null of type Character, not an empty text;
// Value::empty(FieldType::Character) gives the latter.
Value::Value() : type_(FieldType::Character), data_(QString()), null_(true) {}
// The text is kept as given, trailing blanks included. They are disregarded when values are
// compared and removed when a value is fitted to a Character field.
Value::Value(const QString& text) : type_(FieldType::Character), data_(text) {}
// Without this overload a string literal would pick the bool constructor, since the built-in
// conversion from pointer to bool wins over one to QString.
Value::Value(const char* text) : type_(FieldType::Character), data_(QString::fromUtf8(text)) {}
Value::Value(int number) : type_(FieldType::Integer), data_(qint64(number)) {}
Value::Value(qint64 number) : type_(FieldType::Integer), data_(number) {}
// qint64 is long long in Qt, a type distinct from long; without its own overload a long argument
// would be ambiguous among the numeric constructors.
Value::Value(long number) : type_(FieldType::Integer), data_(qint64(number)) {}
Value::Value(double number) : type_(FieldType::Double), data_(number) {}
Value::Value(const Decimal& number) : type_(FieldType::Numeric), data_(number), decimals_(number.scale()) {}
Value::Value(bool logical) : type_(FieldType::Logical), data_(logical) {}
// An invalid date gives an empty value, not a null one. The constructor for date-times does the
// same.
Value::Value(const QDate& date) : type_(FieldType::Date), data_(normDate(date)) {}
Value::Value(const QDateTime& dateTime) : type_(FieldType::DateTime), data_(normDateTime(dateTime)) {}
Value::Value(const QByteArray& blob) : type_(FieldType::General), data_(blob) {}

// Nothing checks that the alternative in data belongs to the type. The callers must pair them
// correctly, because the accessors use std::get according to type_ and a mismatch throws
// std::bad_variant_access.
Value::Value(FieldType type, Data data, bool isNull, int decimals)
    : type_(type), data_(std::move(data)), null_(isNull), decimals_(decimals) {}

// Each literal has the exact type of its alternative, such as qint64(0), 0.0 or false, so that the
// variant holds what the accessors later ask for. Currency starts with its four decimals already
// set.
Value Value::empty(FieldType type) {
    switch (type) {
    case FieldType::Character:
    case FieldType::Memo:
        return Value(type, QString(), false);
    case FieldType::Integer:
        return Value(type, qint64(0), false);
    case FieldType::Numeric:
        return Value(type, Decimal(), false);
    case FieldType::Double:
        return Value(type, 0.0, false);
    case FieldType::Currency:
        return Value(type, Decimal::fromParts(0, 4), false, 4);
    case FieldType::Logical:
        return Value(type, false, false);
    case FieldType::Date:
        return Value(type, kEmptyDate, false);
    case FieldType::DateTime:
        return Value(type, kEmptyDateTime, false);
    case FieldType::General:
        return Value(type, QByteArray(), false);
    }
    return {};
}

// Built on the empty value, so even a null carries its type and a matching alternative in the
// variant.
Value Value::null(FieldType type) {
    Value v = empty(type);
    v.null_ = true;
    return v;
}

Value Value::numeric(double number, int decimals) { return numeric(fromBinary(number), decimals); }

// The number is brought to the clamped scale, and that scale is also remembered for toString(). A
// number that does not fit at that scale throws a DbError.
Value Value::numeric(const Decimal& number, int decimals) {
    decimals = std::clamp(decimals, 0, int(Decimal::kMaxScale));
    return Value(FieldType::Numeric, exactAt(number, decimals), false, decimals);
}

Value Value::currency(double number) { return currency(fromBinary(number)); }

Value Value::currency(const Decimal& number) { return Value(FieldType::Currency, exactAt(number, 4), false, 4); }

Value Value::memo(const QString& text) { return Value(FieldType::Memo, text, false); }

// Null, blank text, zero, false, the empty date and zero bytes all count as empty. This one rule
// also decides toBool() for the types other than Logical, and makes toDate() and toDateTime()
// return invalid results.
bool Value::isEmpty() const {
    if (null_)
        return true;
    switch (type_) {
    case FieldType::Character:
    case FieldType::Memo:
        return std::get<QString>(data_).trimmed().isEmpty();
    case FieldType::Integer:
        return std::get<qint64>(data_) == 0;
    case FieldType::Numeric:
    case FieldType::Currency:
        return std::get<Decimal>(data_).isZero();
    case FieldType::Double:
        return std::get<double>(data_) == 0;
    case FieldType::Logical:
        return !std::get<bool>(data_);
    case FieldType::Date:
        return std::get<QDate>(data_) == kEmptyDate;
    case FieldType::DateTime:
        return std::get<QDateTime>(data_) == kEmptyDateTime;
    case FieldType::General:
        return std::get<QByteArray>(data_).isEmpty();
    }
    return true;
}

// The technical form: null gives a null QString, an empty date an empty text, other dates ISO
// text, and bytes Base64. Text is returned untrimmed. displayText() is the counterpart for
// reading.
QString Value::toString() const {
    if (null_)
        return {};
    switch (type_) {
    case FieldType::Character:
    case FieldType::Memo:
        return std::get<QString>(data_);
    case FieldType::Integer:
        return QString::number(std::get<qint64>(data_));
    case FieldType::Numeric:
    case FieldType::Currency:
        return std::get<Decimal>(data_).toString(decimals_);
    case FieldType::Double:
        // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 prints as 0.3.
        return QString::number(std::get<double>(data_), 'g', 15);
    case FieldType::Logical:
        return std::get<bool>(data_) ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case FieldType::Date:
        return isEmpty() ? QString() : isoText(std::get<QDate>(data_));
    case FieldType::DateTime:
        return isEmpty() ? QString()
                         : isoText(std::get<QDateTime>(data_));
    case FieldType::General:
        return QString::fromLatin1(std::get<QByteArray>(data_).toBase64());
    }
    return {};
}

// Never throws: what has no integer value gives 0, and that includes dates, bytes and a decimal
// outside the 64-bit range. Text must be a whole number, so "12.5" gives 0 and not 12.
qint64 Value::toInt() const {
    if (null_)
        return 0;
    switch (type_) {
    case FieldType::Integer:
        return std::get<qint64>(data_);
    case FieldType::Numeric:
    case FieldType::Currency: {
        const auto r = std::get<Decimal>(data_).rescaled(0);
        return r ? r->toInt64().value_or(0) : 0;
    }
    case FieldType::Double:
        return qint64(roundHalfAway(std::get<double>(data_), 0));
    case FieldType::Logical:
        return std::get<bool>(data_) ? 1 : 0;
    case FieldType::Character:
    case FieldType::Memo:
        return std::get<QString>(data_).trimmed().toLongLong();
    default:
        return 0;
    }
}

double Value::toDouble() const {
    if (null_)
        return 0;
    switch (type_) {
    case FieldType::Integer:
        return double(std::get<qint64>(data_));
    case FieldType::Numeric:
    case FieldType::Currency:
        return std::get<Decimal>(data_).toDouble();
    case FieldType::Double:
        return std::get<double>(data_);
    case FieldType::Logical:
        return std::get<bool>(data_) ? 1 : 0;
    case FieldType::Character:
    case FieldType::Memo:
        return std::get<QString>(data_).trimmed().toDouble();
    default:
        return 0;
    }
}

// Unreadable text silently becomes zero here. conformToField() therefore parses text itself, so
// that it can refuse it instead.
Decimal Value::toDecimal() const {
    if (null_)
        return {};
    switch (type_) {
    case FieldType::Integer:
        return Decimal(std::get<qint64>(data_));
    case FieldType::Numeric:
    case FieldType::Currency:
        return std::get<Decimal>(data_);
    case FieldType::Double:
        return Decimal::fromDouble(std::get<double>(data_)).value_or(Decimal());
    case FieldType::Logical:
        return Decimal(std::get<bool>(data_) ? 1 : 0);
    case FieldType::Character:
    case FieldType::Memo:
        return Decimal::parse(std::get<QString>(data_)).value_or(Decimal());
    default:
        return {};
    }
}

// For anything but a Logical, true means not empty. The text ".F." is thus true, which is why
// conformToField() interprets text for Logical fields on its own.
bool Value::toBool() const {
    if (null_)
        return false;
    if (type_ == FieldType::Logical)
        return std::get<bool>(data_);
    if (isNumericType(type_))
        return !isEmpty();
    return !isEmpty();
}

QDate Value::toDate() const {
    if (null_ || isEmpty())
        return {};
    if (type_ == FieldType::Date)
        return std::get<QDate>(data_);
    if (type_ == FieldType::DateTime)
        return std::get<QDateTime>(data_).date();
    if (isTextType(type_))
        return parseDate(std::get<QString>(data_));
    return {};
}

QDateTime Value::toDateTime() const {
    if (null_ || isEmpty())
        return {};
    if (type_ == FieldType::DateTime)
        return std::get<QDateTime>(data_);
    if (type_ == FieldType::Date)
        return QDateTime(std::get<QDate>(data_), QTime(0, 0));
    if (isTextType(type_))
        return parseDateTime(std::get<QString>(data_));
    return {};
}

QByteArray Value::toBytes() const {
    if (null_)
        return {};
    if (type_ == FieldType::General)
        return std::get<QByteArray>(data_);
    // Other types are given as the UTF-8 bytes of toString(), so a date yields its ISO text.
    return toString().toUtf8();
}

QString Value::displayText() const {
    if (null_)
        return QStringLiteral(".NULL.");
    switch (type_) {
    case FieldType::Date:
        return isEmpty() ? QString() : std::get<QDate>(data_).toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::DateTime:
        return isEmpty() ? QString()
                         : std::get<QDateTime>(data_).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case FieldType::Character:
    case FieldType::Memo:
        return std::get<QString>(data_).trimmed();
    default:
        return toString();
    }
}

// Decimals leave as doubles here and may lose digits beyond the fifteenth; toStorage() is the path
// that keeps amounts exact or refuses them. Null becomes an invalid QVariant, and an empty date a
// variant with an invalid date.
QVariant Value::toVariant() const {
    if (null_)
        return {};
    switch (type_) {
    case FieldType::Character:
    case FieldType::Memo:
        return std::get<QString>(data_);
    case FieldType::Integer:
        return std::get<qint64>(data_);
    case FieldType::Numeric:
    case FieldType::Currency:
        return std::get<Decimal>(data_).toDouble();
    case FieldType::Double:
        return std::get<double>(data_);
    case FieldType::Logical:
        return std::get<bool>(data_);
    case FieldType::Date:
        return toDate();
    case FieldType::DateTime:
        return toDateTime();
    case FieldType::General:
        return std::get<QByteArray>(data_);
    }
    return {};
}

// Two nulls are equal whatever their types, unlike NULL in SQL. The shortcuts must give the same
// answer as the ordering below; whoever changes one has to change the other.
bool operator==(const Value& a, const Value& b) {
    if (a.null_ || b.null_)
        return a.null_ && b.null_;
    // Most comparisons are of a value with a copy of itself (a row against its reading): the
    // same text is equal without trimming, decimals compare without copies.
    if (a.type_ == b.type_ && a.data_.index() == b.data_.index()) {
        if (const QString* s = isTextType(a.type_) ? std::get_if<QString>(&a.data_) : nullptr) {
            // Only a match is final here. Different texts go on to the ordering, where "AB" and
            // "AB  " are still equal because trailing blanks do not count.
            if (*s == std::get<QString>(b.data_))
                return true;
        } else if (const Decimal* d = isNumericType(a.type_) ? std::get_if<Decimal>(&a.data_) : nullptr) {
            return *d == std::get<Decimal>(b.data_);
        } else {
            // The kinds whose ordering below is plain equality of the held values.
            if (a.type_ == FieldType::Integer && std::holds_alternative<qint64>(a.data_))
                return std::get<qint64>(a.data_) == std::get<qint64>(b.data_);
            if (a.type_ == FieldType::Double && std::holds_alternative<double>(a.data_))
                return std::get<double>(a.data_) == std::get<double>(b.data_);
            if (a.type_ == FieldType::Logical && std::holds_alternative<bool>(a.data_))
                return std::get<bool>(a.data_) == std::get<bool>(b.data_);
            if (a.type_ == FieldType::Date && std::holds_alternative<QDate>(a.data_))
                return std::get<QDate>(a.data_).toJulianDay() == std::get<QDate>(b.data_).toJulianDay();
            if (a.type_ == FieldType::General && std::holds_alternative<QByteArray>(a.data_))
                return std::get<QByteArray>(a.data_) == std::get<QByteArray>(b.data_);
        }
    }
    // Unordered is not equivalent, so values of unrelated types are unequal and nothing is
    // converted: the text "1" does not equal the Integer 1.
    return (a <=> b) == std::partial_ordering::equivalent;
}

// Null sorts below every value that is not null. Numbers compare across the numeric types,
// Character with Memo, and Date with DateTime; all other mixed pairs are unordered, so neither <,
// > nor == holds for them.
std::partial_ordering operator<=>(const Value& a, const Value& b) {
    if (a.null_ || b.null_) {
        if (a.null_ && b.null_)
            return std::partial_ordering::equivalent;
        return a.null_ ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    if (isNumericType(a.type_) && isNumericType(b.type_)) {
        if (a.type_ == FieldType::Integer && b.type_ == FieldType::Integer)
            return std::get<qint64>(a.data_) <=> std::get<qint64>(b.data_);
        if (a.type_ == FieldType::Double && b.type_ == FieldType::Double)
            return std::get<double>(a.data_) <=> std::get<double>(b.data_);
        // Exact where a decimal takes part; a binary number as it reads.
        const bool binary = (a.type_ == FieldType::Double && !std::isfinite(std::get<double>(a.data_))) ||
                            (b.type_ == FieldType::Double && !std::isfinite(std::get<double>(b.data_)));
        // Infinity and NaN have no decimal form. Comparing as doubles keeps infinity above every
        // amount and leaves NaN unordered.
        if (binary)
            return a.toDouble() <=> b.toDouble();
        return a.toDecimal() <=> b.toDecimal();
    }
    if (isTextType(a.type_) && isTextType(b.type_)) {
        // The comparison is case-sensitive and goes by UTF-16 code units, not by the rules of a
        // language.
        const int c = rightTrimmed(std::get<QString>(a.data_)).compare(rightTrimmed(std::get<QString>(b.data_)));
        return c < 0 ? std::partial_ordering::less
                     : c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent;
    }
    const bool aTime = a.type_ == FieldType::Date || a.type_ == FieldType::DateTime;
    const bool bTime = b.type_ == FieldType::Date || b.type_ == FieldType::DateTime;
    if (aTime && bTime) {
        if (a.type_ == FieldType::Date && b.type_ == FieldType::Date)
            return std::get<QDate>(a.data_).toJulianDay() <=> std::get<QDate>(b.data_).toJulianDay();
        // A date takes part as its midnight: it equals a DateTime of 00:00:00 on that day and is
        // less than any later time of it.
        const QDateTime x = a.type_ == FieldType::Date ? QDateTime(std::get<QDate>(a.data_), QTime(0, 0))
                                                       : std::get<QDateTime>(a.data_);
        const QDateTime y = b.type_ == FieldType::Date ? QDateTime(std::get<QDate>(b.data_), QTime(0, 0))
                                                       : std::get<QDateTime>(b.data_);
        return x < y ? std::partial_ordering::less
                     : y < x ? std::partial_ordering::greater : std::partial_ordering::equivalent;
    }
    if (a.type_ == FieldType::Logical && b.type_ == FieldType::Logical)
        return std::get<bool>(a.data_) <=> std::get<bool>(b.data_);
    if (a.type_ == FieldType::General && b.type_ == FieldType::General) {
        const QByteArray& x = std::get<QByteArray>(a.data_);
        const QByteArray& y = std::get<QByteArray>(b.data_);
        return x < y ? std::partial_ordering::less
                     : y < x ? std::partial_ordering::greater : std::partial_ordering::equivalent;
    }
    return std::partial_ordering::unordered;
}

// Returns a value the column can hold, or throws a DbError that names the field. Text that is too
// long is cut silently, whereas numbers that are too large and text that is not a number or date
// are refused. Null becomes the field's empty value, so the result is not null for the handled
// types.
Value conformToField(const FieldMeta& f, const Value& v) {
    const int dec = f.type == FieldType::Currency ? 4 : f.decimals;
    if (v.isNull())
        return Value::empty(f.type);
    switch (f.type) {
    case FieldType::Character: {
        // Dates enter text fields in the displayed form, 05.03.2024, and not as the ISO text
        // toString() would give.
        QString s = v.type() == FieldType::Logical || v.type() == FieldType::Date ||
                            v.type() == FieldType::DateTime
                        ? v.displayText()
                        : v.toString();
        // Cut first, then trimmed, because the cut can expose a blank: "ABCD EF" at width 5
        // becomes "ABCD " and is kept as "ABCD". The width counts UTF-16 units.
        if (f.width > 0 && s.size() > f.width)
            s.truncate(f.width);
        return Value(rightTrimmed(s));
    }
    case FieldType::Memo:
        return Value::memo(v.toString());
    case FieldType::Integer:
    case FieldType::Numeric:
    case FieldType::Currency:
    case FieldType::Double: {
        // A binary number for a binary field skips the way through Decimal and keeps all its bits;
        // only infinity and NaN are refused.
        if (f.type == FieldType::Double && v.type() == FieldType::Double) {
            if (!std::isfinite(v.toDouble()))
                refuse(f, QStringLiteral("keine gültige Zahl"));
            return v;
        }
        // Starts as zero, and blank text leaves it so: an empty input for a numeric field means 0
        // and is not an error.
        Decimal d;
        if (v.type() == FieldType::Double) {
            const auto fromBinaryValue = Decimal::fromDouble(v.toDouble());
            if (!fromBinaryValue)
                refuse(f, QStringLiteral("keine gültige Zahl"));
            d = *fromBinaryValue;
        } else if (isNumericType(v.type()) || v.type() == FieldType::Logical) {
            d = v.toDecimal();
        } else if (isTextType(v.type())) {
            const QString t = v.toString().trimmed();
            if (!t.isEmpty()) {
                const auto parsed = Decimal::parse(t);
                if (!parsed)
                    refuse(f, QStringLiteral("\"%1\" ist keine Zahl").arg(t));
                d = *parsed;
            }
        } else {
            refuse(f, QStringLiteral("eine Zahl wird erwartet"));
        }
        if (f.type == FieldType::Double)
            return Value(d.toDouble());
        if (f.type == FieldType::Integer) {
            const auto r = d.rescaled(0);
            // The limits are those of a 32-bit column, though Value holds 64 bits. They are
            // symmetric, so -2147483648 is refused as well. The test runs on the rescaled number,
            // as that is what gets stored.
            if (!r || r->integerDigits() > 10 || r->abs() > Decimal(qint64(2147483647)))
                refuse(f, QStringLiteral("%1 ist zu groß").arg(r ? r->toString() : d.truncated().toString()));
            // The range check above is what allows the optional to be dereferenced without a test.
            return Value(qint64(*r->toInt64()));
        }
        // May be empty when the number does not fit at this scale; the refusal then shows its
        // truncated form. Example for N(10,2): 12345678.90 needs 8 + 3 = 11 places and is refused,
        // with 9999999.99 named as the largest amount.
        const auto r = d.rescaled(dec);
        // Y holds 15 digits before the point, as numeric(19,4) does.
        const bool fits = r && (f.type == FieldType::Currency ? r->integerDigits() <= 15
                                                               : fitsNumericWidth(*r, f.width, dec));
        if (!fits)
            refuse(f, QStringLiteral("%1 ist zu groß, das Feld nimmt höchstens %2 auf")
                          .arg(r ? r->toString() : d.truncated().toString(), largestAmount(f.type, f.width, dec)));
        return f.type == FieldType::Currency ? Value::currency(*r) : Value::numeric(*r, dec);
    }
    case FieldType::Logical:
        if (isTextType(v.type())) {
            // Any other text, blank included, means false; a Logical field refuses nothing. Case
            // and surrounding blanks do not matter.
            const QString t = v.toString().trimmed().toUpper();
            return Value(t == QLatin1String(".T.") || t == QLatin1String("T") || t == QLatin1String("1") ||
                         t == QLatin1String("TRUE"));
        }
        return Value(v.toBool());
    case FieldType::Date: {
        if (v.type() == FieldType::Date || v.type() == FieldType::DateTime) {
            // For an empty value toDate() is invalid, which passes this check and becomes the
            // empty date again in the constructor.
            refuseOutsideYears(f, v.toDate());
            return Value(v.toDate());
        }
        if (isTextType(v.type())) {
            const QString t = v.toString().trimmed();
            const QDate d = parseDate(t);
            // parseDate() returns an invalid date for blank and for unreadable text alike; testing
            // the text separates "no date" from an input error.
            if (!t.isEmpty() && !d.isValid())
                refuse(f, QStringLiteral("\"%1\" ist kein Datum").arg(t));
            refuseOutsideYears(f, d);
            return Value(d);
        }
        refuse(f, QStringLiteral("ein Datum wird erwartet"));
    }
    case FieldType::DateTime: {
        if (v.type() == FieldType::Date || v.type() == FieldType::DateTime) {
            refuseOutsideYears(f, v.toDateTime().date());
            return Value(v.toDateTime());
        }
        if (isTextType(v.type())) {
            const QString t = v.toString().trimmed();
            const QDateTime d = parseDateTime(t);
            if (!t.isEmpty() && !d.isValid())
                refuse(f, QStringLiteral("\"%1\" ist keine Zeitangabe").arg(t));
            refuseOutsideYears(f, d.date());
            return Value(d);
        }
        refuse(f, QStringLiteral("eine Zeitangabe wird erwartet"));
    }
    case FieldType::General:
        return Value(v.toBytes());
    }
    return v;
}

namespace {

// The REAL SQLite stores for a decimal, when it reads back as the same decimal.
double sqliteReal(const FieldMeta& f, const Decimal& d, int decimals) {
    const double real = d.toDouble();
    if (d.heldDigits() <= 15)
        return real;  // 15 digits always come back
    const auto back = Decimal::fromDouble(real);
    const auto atScale = back ? back->rescaled(decimals) : std::nullopt;
    if (!atScale || *atScale != d)
        refuse(f, QStringLiteral("%1 hat mehr als 15 gültige Ziffern und kann in dieser Datenbank "
                                 "nicht genau gespeichert werden")
                      .arg(d.toString()));
    return real;
}

}  // namespace

// A null value is written as its type's empty value, so no field type binds NULL. Years outside 1
// to 9999, and amounts that cannot be held exactly, throw instead of being altered.
QVariant toStorage(Engine engine, const FieldMeta& f, const Value& v) {
    const bool pg = engine == Engine::PostgreSQL;
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo: {
        const QString s = v.toString();
        return s.isNull() ? QString(QLatin1String("")) : s;  // a null QString binds as NULL
    }
    case FieldType::Integer:
        return v.toInt();
    case FieldType::Numeric:
    case FieldType::Currency: {
        const int dec = f.type == FieldType::Currency ? 4 : f.decimals;
        const Decimal d = exactAt(v.toDecimal(), dec);
        // Sent as text, so that no digit is lost on a way through double.
        if (pg)
            return d.toString();
        // Whole numbers go to SQLite as 64-bit integers, which hold more than 15 digits exactly
        // and so do not need the check in sqliteReal().
        if (f.type == FieldType::Numeric && dec == 0)
            return v.toInt();
        return sqliteReal(f, d, dec);
    }
    case FieldType::Double:
        return v.toDouble();
    case FieldType::Logical:
        if (pg)
            return v.toBool();
        return v.toBool() ? 1 : 0;
    case FieldType::Date: {
        const QDate d = v.toDate();
        refuseOutsideYears(f, d);
        // The empty date is stored as "0001-01-01", which parseDate() reads back as the empty
        // date.
        return isoText(d.isValid() ? d : kEmptyDate);
    }
    case FieldType::DateTime: {
        const QDateTime d = v.toDateTime();
        refuseOutsideYears(f, d.date());
        return isoText(d.isValid() ? d : kEmptyDateTime);
    }
    case FieldType::General: {
        const QByteArray b = v.toBytes();
        // Same reason as for text: a null QByteArray would bind as NULL, an empty one does not.
        return b.isNull() ? QByteArray("") : b;
    }
    }
    return {};
}

// The reverse of toStorage(), but lenient: NULL and unreadable text give the empty value rather
// than an exception. A column that holds NULL can therefore not be told from one that holds the
// empty value.
Value fromStorage(const FieldMeta& f, const QVariant& s) {
    if (s.isNull() || !s.isValid())
        return Value::empty(f.type);
    switch (f.type) {
    case FieldType::Character:
        // Trailing blanks are dropped for Character only; a Memo keeps its text unchanged.
        return Value(rightTrimmed(s.toString()));
    case FieldType::Memo:
        return Value::memo(s.toString());
    case FieldType::Integer:
        return Value(s.toLongLong());
    case FieldType::Numeric:
        // The field's scale is applied on reading, so an amount that comes from a binary column
        // regains the decimals it was stored with.
        return Value::numeric(storedDecimal(s), f.decimals);
    case FieldType::Currency:
        return Value::currency(storedDecimal(s));
    case FieldType::Double:
        return Value(storedNumber(s));
    case FieldType::Logical:
        // A Logical may arrive as text. Only these lower-case spellings and 1 are true, a narrower
        // set than conformToField() accepts from input. storedBool() repeats the rule and must
        // stay in step with it.
        if (s.typeId() == QMetaType::QString) {
            const QString t = s.toString();
            return Value(t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1"));
        }
        return Value(s.toBool());
    case FieldType::Date:
        // Accepts native date types as well as the ISO text that toStorage() writes. A DateTime is
        // reduced to its day.
        if (s.typeId() == QMetaType::QDate)
            return Value(s.toDate());
        if (s.typeId() == QMetaType::QDateTime)
            return Value(s.toDateTime().date());
        return Value(parseDate(s.toString()));
    case FieldType::DateTime:
        if (s.typeId() == QMetaType::QDateTime)
            return Value(s.toDateTime());
        return Value(parseDateTime(s.toString()));
    case FieldType::General:
        return Value(s.toByteArray());
    }
    return {};
}

// For values without a known field: the variant's own type decides the FieldType. Unlike
// fromStorage() it preserves null, and keeps the type with it. Types not listed, such as strings,
// become Character text.
Value fromVariant(const QVariant& v) {
    if (!v.isValid())
        return Value();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.isNull() ? Value::null(FieldType::Logical) : Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.isNull() ? Value::null(FieldType::Integer) : Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.isNull() ? Value::null(FieldType::Double) : Value(v.toDouble());
    case QMetaType::QDate:
        return v.isNull() ? Value::null(FieldType::Date) : Value(v.toDate());
    case QMetaType::QDateTime:
        return v.isNull() ? Value::null(FieldType::DateTime) : Value(v.toDateTime());
    case QMetaType::QByteArray:
        return v.isNull() ? Value::null(FieldType::General) : Value(v.toByteArray());
    default:
        return v.isNull() ? Value() : Value(v.toString());
    }
}

// Shared by the reading of numeric columns, whichever variant type holds the number. Text that is
// not a number and doubles without a decimal form give zero.
Decimal storedDecimal(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        // Reads the string inside the variant without copying it; the cast is valid only because
        // the type was tested just above.
        return Decimal::parse(*static_cast<const QString*>(v.constData())).value_or(Decimal());
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble()).value_or(Decimal());
    case QMetaType::Bool:
        return Decimal(v.toBool() ? 1 : 0);
    default:
        return Decimal(v.toLongLong());
    }
}

bool storedBool(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        return t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1");
    }
    return v.toBool();
}

QDate storedDate(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    // Every day of year 1 counts as no date, so callers get an invalid QDate for the stored empty
    // date and for unreadable text alike.
    return d.isValid() && d.year() > 1 ? d : QDate();
}

}  // namespace mivo::db
