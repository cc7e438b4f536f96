/*
 * Implements the library of callable functions that expressions can use and the text, number and
 * date conversions behind them. Registration passes through Adder into FunctionLibrary::add(),
 * which stores entries under upper-case names that find() later looks up. Each implementation gets
 * a plain array of values and its count, reads them through small checked accessors that throw
 * ExprError on a wrong kind, and returns a new Value. The accessors hand out references into that
 * array, so the array must outlive the call. The full set is built once, on the first call of
 * builtins(), and only() copies chosen entries from it into a separate library.
 */
#include "platform/expr/Functions.h"
#include "platform/db/TextMatch.h"

#include "platform/expr/ExprError.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace mivo::expr {

namespace fn {

// Takes qint64 so that callers can pass a product or sum that would not fit an int. It must run
// before the text is allocated, because its purpose is to stop a huge request from reaching
// QString.
void checkTextLength(qint64 length) {
    if (length > kMaxText)
        throw ExprError(QStringLiteral("Zeichenkette zu lang"));
}

// The digit count is forced into the range Decimal can represent, so an extreme argument is
// rounded at the limit instead of being refused. An empty result means the value could not be
// rescaled; ROUND turns that into an overflow error through exact().
std::optional<db::Decimal> roundHalfAway(const db::Decimal& n, int decimals) {
    return n.rescaled(std::clamp(decimals, -db::Decimal::kMaxDigits, int(db::Decimal::kMaxScale)));
}

// Result is exactly len characters wide, right-aligned. Decimals are given up one at a time until
// the number fits: 123.456 with len 6 and dec 4 is too long at 4 and 3 decimals and fits as
// 123.46. When even the whole number is too wide, the field is filled with asterisks.
QString str(const db::Decimal& n, int len, int dec) {
    if (len < 1)
        len = 1;
    fn::checkTextLength(len);
    dec = std::clamp(dec, 0, 18);
    // Decimals need room for the point and at least one digit before it, hence len - 2. With len 5
    // and dec 4 the loop starts at 3 decimals.
    if (dec > 0 && dec > len - 2)
        dec = std::max(0, len - 2);
    for (int d = dec; d >= 0; --d) {
        const auto r = n.rescaled(d);
        if (!r)
            break;
        const QString s = r->toString();
        if (s.size() <= len)
            return s.rightJustified(len, u' ');
    }
    return QString(len, u'*');
}

// Reads the number at the start of the text and ignores what follows, so "12 EUR" gives 12. Text
// with no leading number gives a default Decimal, never an error.
db::Decimal val(const QString& text) {
    QString s = text.trimmed();
    // A comma decides the notation. With one, the dots are grouping and are dropped, so "1.234,50"
    // becomes 1234.50; without one, a dot is the decimal point, so "1.234" stays 1.234.
    if (s.contains(u','))  // German: 1.234,50
        s = s.remove(u'.').replace(u',', u'.');
    static const QRegularExpression lead(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = lead.match(s);
    if (!m.hasMatch())
        return {};
    return db::Decimal::parse(m.capturedView(0)).value_or(db::Decimal());
}

// Works in two passes: the first finds the run of digit places and counts them on both sides of
// the point, the second lays the rounded digits into that run. Text before and after the run is
// kept, even when the number does not fit.
QString transformNumber(const db::Decimal& n, const QString& picture) {
    // Digit places (# or 9) before and after the decimal point; ',' groups; other
    // characters are copied as they stand. German marks: ',' decimals, '.' groups.
    int intPlaces = 0, decPlaces = 0;
    bool afterPoint = false;
    int digitsStart = -1, digitsEnd = -1;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        const bool digit = c == u'#' || c == u'9';
        const bool mark = c == u',' || c == u'.';
        // A comma or dot belongs to the run only when digits have begun and another digit place
        // follows. In "##." the dot is therefore copied as ordinary text after the number.
        if (digit || (mark && digitsStart >= 0 && i + 1 < picture.size()
                      && (picture[i + 1] == u'#' || picture[i + 1] == u'9'))) {
            if (digitsStart < 0)
                digitsStart = i;
            digitsEnd = i + 1;
            if (c == u'.')
                afterPoint = true;
            else if (digit)
                (afterPoint ? decPlaces : intPlaces)++;
        } else if (digitsStart >= 0 && digitsEnd == i) {
            // Only the first run of digit places is filled; later ones are copied as they stand.
            break;
        }
    }
    if (digitsStart < 0)
        return numberText(n);
    const auto r = n.rescaled(decPlaces);
    // The overflow form covers the whole run, marks included, so the output keeps the width of the
    // picture.
    const QString stars = picture.left(digitsStart) + QString(digitsEnd - digitsStart, u'*') + picture.mid(digitsEnd);
    if (!r)
        return stars;
    const QString digits = r->abs().toString();
    const QString intPart = digits.section(u'.', 0, 0);
    const QString decPart = decPlaces > 0 ? digits.section(u'.', 1, 1) : QString();
    // The sign comes from the rounded value, so a small negative number that rounds to zero is
    // judged as zero.
    const bool negative = r->sign() < 0;
    // The sign needs an integer place of its own. Because this is checked here, the loop below
    // always has room for all digits and the minus.
    if (intPart.size() + (negative ? 1 : 0) > intPlaces)
        return stars;
    // Fill the integer places from the right, groups where the picture has ','; the sign
    // takes the place right before the first digit, a group mark's place included.
    const QString pic = picture.mid(digitsStart, digitsEnd - digitsStart);
    const int point = int(pic.indexOf(u'.'));
    const QString intPic = point >= 0 ? pic.left(point) : pic;
    QString out;
    int k = int(intPart.size()) - 1;
    bool signDone = !negative;
    // For -1234.56 in "###,###.##" the digits 4, 3, 2 go in from the right, the comma becomes a
    // dot, 1 follows, then the minus and one blank. With the decimals appended this gives "
    // -1.234,56", as wide as the picture.
    for (int i = int(intPic.size()) - 1; i >= 0; --i) {
        const bool groupMark = intPic[i] == u',';
        if (k >= 0) {
            out.prepend(groupMark ? QChar(u'.') : intPart[k--]);
        } else if (!signDone) {
            out.prepend(u'-');
            signDone = true;
        } else {
            out.prepend(u' ');
        }
    }
    if (decPlaces > 0)
        out += u',' + decPart;
    return picture.left(digitsStart) + out + picture.mid(digitsEnd);
}

// Accepts day.month.year only, with blanks around it allowed; any other shape gives the empty date
// rather than an error.
Value ctod(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return Value::emptyDate();
    int y = m.captured(3).toInt();
    // The test is on the number of characters, not on the value, so only two-digit years are
    // moved: 49 becomes 2049, 50 becomes 1950, while 0049 stays year 49.
    if (m.captured(3).size() == 2)
        y += y < 50 ? 2000 : 1900;
    return Value(QDate(y, m.captured(2).toInt(), m.captured(1).toInt()));
}

// The picture matters for numbers, and for texts only when it starts with "@!", which converts to
// upper case. Other kinds ignore it and use their display form.
QString transform(const Value& v, const QString& picture) {
    switch (v.kind()) {
    case Kind::Number:
        return picture.isEmpty() ? numberText(v.asDecimal()) : transformNumber(v.asDecimal(), picture);
    case Kind::Text:
        if (picture.startsWith(QLatin1String("@!")))
            return v.asText().toUpper();
        return v.asText();
    default:
        return v.toDisplay();
    }
}

}  // namespace fn

namespace {

// Being noreturn lets the accessors below call it and then go on as if the check had passed, with
// no dummy return value.
[[noreturn]] void argError(const char* fnName, const QString& why) {
    throw ExprError(QStringLiteral("%1(): %2").arg(QLatin1String(fnName), why));
}

// Index i counts from 0, while the message counts from 1 as the user writes the arguments. The
// reference points into the argument array.
const db::Decimal& num(const Value* a, int i, const char* f) {
    if (!a[i].isNumber())
        argError(f, QStringLiteral("Argument %1 muss numerisch sein").arg(i + 1));
    return a[i].asDecimal();
}

// The fraction is cut off, not rounded, so 2.9 gives 2 and -2.9 gives -2. The limit of 1000000000
// guarantees that the value fits an int and leaves headroom for adding or subtracting small
// amounts afterwards.
int intArg(const Value* a, int i, const char* f) {
    static const db::Decimal limit(1000000000);
    const db::Decimal d = num(a, i, f).truncated();
    if (d.abs() > limit)
        argError(f, QStringLiteral("Argument %1 ist zu groß").arg(i + 1));
    return int(*d.toInt64());
}

// A result of binary floating point (roots, logarithms) as it reads with 15 digits.
Value fromBinary(double d, const char* f) {
    const auto r = db::Decimal::fromDouble(d);
    if (!r)
        argError(f, QStringLiteral("numerischer Überlauf"));
    return Value(*r);
}

// Counterpart of fromBinary() for results computed in Decimal itself; an empty optional is
// reported as overflow under the function's name.
Value exact(const std::optional<db::Decimal>& d, const char* f) {
    if (!d)
        argError(f, QStringLiteral("numerischer Überlauf"));
    return Value(*d);
}

const QString& text(const Value* a, int i, const char* f) {
    if (!a[i].isText())
        argError(f, QStringLiteral("Argument %1 muss eine Zeichenkette sein").arg(i + 1));
    return a[i].asText();
}

// May return an invalid QDate when the argument is an empty date, so callers test isValid() before
// they use its parts.
QDate date(const Value* a, int i, const char* f) {
    if (!a[i].isDate() && !a[i].isDateTime())
        argError(f, QStringLiteral("Argument %1 muss ein Datum sein").arg(i + 1));
    return a[i].asDate();
}

bool anyNull(const Value* a, int n) {
    for (int i = 0; i < n; ++i)
        if (a[i].isNull())
            return true;
    return false;
}

// Removes blanks only; tabs and line breaks at the start stay.
QString ltrim(const QString& s) {
    int b = 0;
    while (b < s.size() && s[b] == u' ')
        ++b;
    return s.mid(b);
}

// Ordering used by MAX/MIN/BETWEEN: same kinds only.
int order(const Value& a, const Value& b, const char* f) {
    // Date and DateTime are the one mixture of kinds that is allowed, since both can be expressed
    // in seconds.
    const bool dates = (a.isDate() || a.isDateTime()) && (b.isDate() || b.isDateTime());
    if (a.kind() != b.kind() && !dates)
        argError(f, QStringLiteral("Argumente verschiedenen Typs"));
    switch (a.kind()) {
    case Kind::Number: return db::Decimal::compare(a.asDecimal(), b.asDecimal());
    // Trailing blanks do not count, so "ab" and "ab  " are equal here, but upper and lower case
    // differ.
    case Kind::Text: return db::rightTrimmed(a.asText()).compare(db::rightTrimmed(b.asText()));
    case Kind::Logical: return int(a.asBool()) - int(b.asBool());
    case Kind::Date: case Kind::DateTime: {
        // A plain date counts as midnight of its day, so it sorts before a DateTime later on that
        // same day.
        const qint64 x = a.isDate() ? a.dayNumber() * 86400 : a.seconds();
        const qint64 y = b.isDate() ? b.dayNumber() * 86400 : b.seconds();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default: return 0;
    }
}

QString padText(const Value& v) {
    return v.isText() ? v.asText() : fn::transform(v, QString());
}

// The side argument says where the fill goes: negative for left, positive for right, zero for
// both. A non-text value is first turned into text by padText(), and a negative length counts as
// 0.
Value pad(const Value* a, int n, const char* f, int side) {
    const QString s = padText(a[0]);
    const int len = std::max(0, intArg(a, 1, f));
    fn::checkTextLength(len);
    // Only the first character of the fill text is used; a missing or empty one means a blank.
    const QChar c = n > 2 && !text(a, 2, f).isEmpty() ? a[2].asText()[0] : QChar(u' ');
    // Text that is too long is cut on the side that would have been filled: PADL of "12345" to 3
    // keeps "345", while PADR and PADC keep "123".
    if (s.size() >= len)
        return Value(side < 0 ? s.right(len) : s.left(len));
    const int fill = len - int(s.size());
    if (side < 0)
        return Value(QString(fill, c) + s);
    if (side > 0)
        return Value(s + QString(fill, c));
    // An odd fill puts the extra character on the right: "abc" centred in 8 gets 2 before and 3
    // after.
    return Value(QString(fill / 2, c) + s + QString(fill - fill / 2, c));
}

// WEEK(d, nMinDaysOfFirstWeek, nFirstDayOfWeek): 1 = the week holding 1 January,
// 2 = the larger half of the week, 3 = the first full week; first day 1 = Sunday,
// 2 = Monday ... 7 = Saturday (0 = Sunday). WEEK(d, 2, 2) is the ISO week.
int week(const QDate& d, int minDays, int firstDay) {
    if (!d.isValid())
        return 0;
    if (firstDay == 0)
        firstDay = 1;
    // The number of days the first week must have inside the new year.
    const int need = minDays == 2 ? 4 : minDays == 3 ? 7 : 1;
    // Qt: Monday = 1 ... Sunday = 7; xBase first day: Sunday = 1 ... Saturday = 7.
    const int firstQt = firstDay == 1 ? 7 : firstDay - 1;
    // Steps back to the first day of the week that holds x. Adding 7 keeps the remainder from
    // going negative: a Monday (1) in weeks starting on Sunday (7) gives 1 day back.
    auto weekStart = [&](const QDate& x) { return x.addDays(-((x.dayOfWeek() - firstQt + 7) % 7)); };
    auto firstWeekStart = [&](int year) {
        const QDate jan1(year, 1, 1);
        QDate s = weekStart(jan1);
        // The days from s to 1 January belong to the old year, so 7 minus them are in the new one.
        // For 2021 with Monday weeks, s is 28 December, leaving 3 days; with 4 needed, week 1
        // starts on 4 January.
        if (7 - s.daysTo(jan1) < need)
            s = s.addDays(7);
        return s;
    };
    QDate start = firstWeekStart(d.year());
    // Days near New Year can belong to the neighbouring year's count. With WEEK(d, 2, 2), 1
    // January 2021 lies before 4 January, so it is counted from 30 December 2019 and gives week
    // 53; 31 December 2024 is on or after the 2025 start and gives week 1.
    if (d < start)
        start = firstWeekStart(d.year() - 1);
    else if (const QDate next = firstWeekStart(d.year() + 1); d >= next)
        start = next;
    return int(start.daysTo(d) / 7) + 1;
}

// Adds one function of the library by name, argument counts and result kind.
struct Adder {
    FunctionLibrary& lib;
    void operator()(const char* name, int minA, int maxA, Kind kind, Function::Impl impl) const {
        lib.add(Function{QString::fromLatin1(name), minA, maxA, kind, std::move(impl)});
    }
};

// IIF, numbers, comparisons and empty values.
void addNumberFunctions(FunctionLibrary& lib) {
    using A = const Value*;
    const Adder add{lib};
    // X is given to functions such as IIF, MAX and NVL that return one of their arguments, so the
    // result kind is not fixed in advance.
    const Kind N = Kind::Number, L = Kind::Logical, X = Kind::Null;
    // IIF is evaluated lazily by the evaluator; this entry gives its signature.
    add("IIF", 3, 3, X, [](A a, int) { return a[0].isLogical() && a[0].asBool() ? a[1] : a[2]; });

    // Numbers
    add("ROUND", 2, 2, N, [](A a, int n) {
        // The null test comes before the accessors, which demand a number; that way a .NULL.
        // argument gives .NULL. instead of a type error.
        if (anyNull(a, n)) return Value();
        return exact(fn::roundHalfAway(num(a, 0, "ROUND"), intArg(a, 1, "ROUND")), "ROUND");
    });
    add("INT", 1, 1, N, [](A a, int) { return a[0].isNull() ? Value() : Value(num(a, 0, "INT").truncated()); });
    add("CEILING", 1, 1, N, [](A a, int) { return a[0].isNull() ? Value() : Value(num(a, 0, "CEILING").ceil()); });
    add("FLOOR", 1, 1, N, [](A a, int) { return a[0].isNull() ? Value() : Value(num(a, 0, "FLOOR").floor()); });
    add("ABS", 1, 1, N, [](A a, int) { return a[0].isNull() ? Value() : Value(num(a, 0, "ABS").abs()); });
    add("SIGN", 1, 1, N, [](A a, int) { return Value(num(a, 0, "SIGN").sign()); });
    add("MOD", 2, 2, N, [](A a, int n) {
        if (anyNull(a, n)) return Value();
        const db::Decimal& x = num(a, 0, "MOD");
        const db::Decimal& y = num(a, 1, "MOD");
        if (y.isZero()) argError("MOD", QStringLiteral("Division durch Null"));
        // xBase: the result takes the divisor's sign.
        return exact(db::Decimal::mod(x, y), "MOD");
    });
    add("PI", 0, 0, N, [](A, int) {
        static const Value pi(*db::Decimal::parse(u"3.14159265358979323846"));
        return pi;
    });
    add("SQRT", 1, 1, N, [](A a, int) {
        const db::Decimal& d = num(a, 0, "SQRT");
        if (d.sign() < 0) argError("SQRT", QStringLiteral("negatives Argument"));
        return fromBinary(std::sqrt(d.toDouble()), "SQRT");
    });
    add("EXP", 1, 1, N, [](A a, int) { return fromBinary(std::exp(num(a, 0, "EXP").toDouble()), "EXP"); });
    add("LOG", 1, 1, N, [](A a, int) {
        const db::Decimal& d = num(a, 0, "LOG");
        if (d.sign() <= 0) argError("LOG", QStringLiteral("Argument muss größer als 0 sein"));
        return fromBinary(std::log(d.toDouble()), "LOG");
    });
    add("MAX", 2, -1, X, [](A a, int n) {
        if (anyNull(a, n)) return Value();
        int best = 0;
        // The strict comparison keeps the first of several equal values, and the argument itself
        // is returned unchanged, with its own kind and trailing blanks.
        for (int i = 1; i < n; ++i)
            if (order(a[i], a[best], "MAX") > 0) best = i;
        return a[best];
    });
    add("MIN", 2, -1, X, [](A a, int n) {
        if (anyNull(a, n)) return Value();
        int best = 0;
        for (int i = 1; i < n; ++i)
            if (order(a[i], a[best], "MIN") < 0) best = i;
        return a[best];
    });
    add("BETWEEN", 3, 3, L, [](A a, int n) {
        if (anyNull(a, n)) return Value();
        // Both bounds are included.
        return Value(order(a[0], a[1], "BETWEEN") >= 0 && order(a[0], a[2], "BETWEEN") <= 0);
    });
    add("INLIST", 2, -1, L, [](A a, int n) {
        if (a[0].isNull()) return Value();
        for (int i = 1; i < n; ++i) {
            // A .NULL. in the list is passed over and does not make the result .NULL.; only a
            // .NULL. first argument does that.
            if (a[i].isNull()) continue;
            // Kinds must be identical here, so a Date against a DateTime is an error although
            // order() could compare them. Items after a match are not looked at, so INLIST(1, 1,
            // "a") is true.
            if (a[i].kind() != a[0].kind()) argError("INLIST", QStringLiteral("Argumente verschiedenen Typs"));
            if (order(a[0], a[i], "INLIST") == 0) return Value(true);
        }
        return Value(false);
    });
    add("EMPTY", 1, 1, L, [](A a, int) { return Value(a[0].isEmpty()); });
    add("ISNULL", 1, 1, L, [](A a, int) { return Value(a[0].isNull()); });
    add("NVL", 2, 2, X, [](A a, int) { return a[0].isNull() ? a[1] : a[0]; });
}

// Texts.
void addTextFunctions(FunctionLibrary& lib) {
    using A = const Value*;
    const Adder add{lib};
    const Kind N = Kind::Number, T = Kind::Text;
    add("ALLTRIM", 1, 1, T, [](A a, int) { return Value(ltrim(db::rightTrimmed(text(a, 0, "ALLTRIM")))); });
    add("TRIM", 1, 1, T, [](A a, int) { return Value(db::rightTrimmed(text(a, 0, "TRIM"))); });
    add("RTRIM", 1, 1, T, [](A a, int) { return Value(db::rightTrimmed(text(a, 0, "RTRIM"))); });
    add("LTRIM", 1, 1, T, [](A a, int) { return Value(ltrim(text(a, 0, "LTRIM"))); });
    add("UPPER", 1, 1, T, [](A a, int) { return Value(db::upperText(text(a, 0, "UPPER"))); });
    add("LOWER", 1, 1, T, [](A a, int) { return Value(db::lowerText(text(a, 0, "LOWER"))); });
    add("PROPER", 1, 1, T, [](A a, int) {
        QString s = text(a, 0, "PROPER").toLower();
        bool start = true;
        for (QChar& c : s) {
            if (start && c.isLetter()) c = c.toUpper();
            // A letter is raised only when the character before it is neither letter nor digit:
            // "anna-maria 3rd" becomes "Anna-Maria 3rd".
            start = !c.isLetterOrNumber();
        }
        return Value(s);
    });
    add("LEFT", 2, 2, T, [](A a, int) {
        // QString::left() returns the whole text for a negative count, so the count is raised to 0
        // to get an empty text; RIGHT does the same.
        return Value(text(a, 0, "LEFT").left(std::max(0, intArg(a, 1, "LEFT"))));
    });
    add("RIGHT", 2, 2, T, [](A a, int) {
        return Value(text(a, 0, "RIGHT").right(std::max(0, intArg(a, 1, "RIGHT"))));
    });
    add("SUBSTR", 2, 3, T, [](A a, int n) {
        const QString& s = text(a, 0, "SUBSTR");
        const int start = intArg(a, 1, "SUBSTR");
        // Positions count from 1. A start outside the text gives an empty text, not an error.
        if (start < 1 || start > s.size()) return Value(QString());
        const int len = n > 2 ? intArg(a, 2, "SUBSTR") : int(s.size());
        // A negative length would make mid() run to the end of the text, hence the lower bound of
        // 0. A length beyond the end is cut by mid().
        return Value(s.mid(start - 1, std::max(0, len)));
    });
    add("AT", 2, 3, N, [](A a, int n) {
        const QString& needle = text(a, 0, "AT");
        const QString& hay = text(a, 1, "AT");
        int occurrence = n > 2 ? intArg(a, 2, "AT") : 1;
        if (needle.isEmpty() || occurrence < 1) return Value(0);
        qsizetype from = 0, found = -1;
        while (occurrence-- > 0) {
            found = hay.indexOf(needle, from);
            if (found < 0) return Value(0);
            // The search resumes one character after the last hit, not after its end, so
            // overlapping hits count: AT("aa", "aaaa", 2) gives 2.
            from = found + 1;
        }
        return Value(int(found) + 1);
    });
    add("LEN", 1, 1, N, [](A a, int) { return Value(int(text(a, 0, "LEN").size())); });
    add("STR", 1, 3, T, [](A a, int n) {
        return Value(fn::str(num(a, 0, "STR"), n > 1 ? intArg(a, 1, "STR") : 10, n > 2 ? intArg(a, 2, "STR") : 0));
    });
    add("VAL", 1, 1, N, [](A a, int) { return Value(fn::val(text(a, 0, "VAL"))); });
    add("TRANSFORM", 1, 2, T, [](A a, int n) {
        return Value(fn::transform(a[0], n > 1 ? text(a, 1, "TRANSFORM") : QString()));
    });
    add("PADL", 2, 3, T, [](A a, int n) { return pad(a, n, "PADL", -1); });
    add("PADR", 2, 3, T, [](A a, int n) { return pad(a, n, "PADR", 1); });
    add("PADC", 2, 3, T, [](A a, int n) { return pad(a, n, "PADC", 0); });
    add("SPACE", 1, 1, T, [](A a, int) {
        const int len = std::max(0, intArg(a, 0, "SPACE"));
        fn::checkTextLength(len);
        return Value(QString(len, u' '));
    });
    add("REPLICATE", 2, 2, T, [](A a, int) {
        const QString& s = text(a, 0, "REPLICATE");
        const int times = std::max(0, intArg(a, 1, "REPLICATE"));
        // The product is formed in 64 bits because the count alone may reach 1000000000.
        fn::checkTextLength(qint64(s.size()) * times);
        return Value(s.repeated(times));
    });
    add("STRTRAN", 2, 3, T, [](A a, int n) {
        QString s = text(a, 0, "STRTRAN");
        const QString& what = text(a, 1, "STRTRAN");
        const QString with = n > 2 ? text(a, 2, "STRTRAN") : QString();
        // An empty search text would match between all characters, so the text is returned as it
        // is.
        if (what.isEmpty()) return Value(s);
        const qint64 hits = s.count(what);
        // The new length is worked out before replace() allocates it: "a,b,c" with "," changed to
        // ", " has 2 hits that add 1 each, so 5 + 2 = 7.
        fn::checkTextLength(s.size() + hits * (with.size() - what.size()));
        return Value(s.replace(what, with));
    });
    add("CHR", 1, 1, T, [](A a, int) {
        const int c = intArg(a, 0, "CHR");
        if (c < 0 || c > 255) argError("CHR", QStringLiteral("Argument außerhalb 0 bis 255"));
        return Value(QString(QChar(c)));
    });
    add("ASC", 1, 1, N, [](A a, int) {
        const QString& s = text(a, 0, "ASC");
        // Gives the UTF-16 code of the first character, which can exceed the 255 that CHR accepts;
        // an empty text gives 0.
        return Value(s.isEmpty() ? 0 : int(s[0].unicode()));
    });
    add("MLINE", 2, 2, T, [](A a, int) {
        // The pair \r\n must stand first in the pattern, or a Windows line end would count as two
        // breaks and add an empty line.
        const QStringList lines = text(a, 0, "MLINE").split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        const int i = intArg(a, 1, "MLINE");
        return Value(i >= 1 && i <= lines.size() ? lines[i - 1] : QString());
    });
}

// Dates.
void addDateFunctions(FunctionLibrary& lib) {
    using A = const Value*;
    const Adder add{lib};
    const Kind N = Kind::Number, T = Kind::Text, D = Kind::Date;
    add("DATE", 0, 3, D, [](A a, int n) {
        if (n == 0) return Value(QDate::currentDate());
        // The permitted range 0 to 3 cannot exclude one or two arguments, so they are refused
        // here.
        if (n != 3) argError("DATE", QStringLiteral("erwartet kein oder drei Argumente"));
        const QDate d(intArg(a, 0, "DATE"), intArg(a, 1, "DATE"), intArg(a, 2, "DATE"));
        if (!d.isValid()) argError("DATE", QStringLiteral("ungültiges Datum"));
        return Value(d);
    });
    add("DATETIME", 0, 0, Kind::DateTime, [](A, int) {
        const QDateTime now = QDateTime::currentDateTime();
        // Rebuilt from whole seconds to drop the milliseconds.
        return Value(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    });
    add("YEAR", 1, 1, N, [](A a, int) { const QDate d = date(a, 0, "YEAR"); return Value(d.isValid() ? d.year() : 0); });
    add("MONTH", 1, 1, N, [](A a, int) { const QDate d = date(a, 0, "MONTH"); return Value(d.isValid() ? d.month() : 0); });
    add("DAY", 1, 1, N, [](A a, int) { const QDate d = date(a, 0, "DAY"); return Value(d.isValid() ? d.day() : 0); });
    add("DOW", 1, 2, N, [](A a, int n) {
        const QDate d = date(a, 0, "DOW");
        if (!d.isValid()) return Value(0);
        int first = n > 1 ? intArg(a, 1, "DOW") : 1;
        if (first < 1 || first > 7) first = 1;
        const int sundayBased = d.dayOfWeek() % 7 + 1;  // Sunday = 1
        // With Sunday as 1, a Wednesday is 4; for weeks starting on Monday (first = 2) this gives
        // (4 - 2 + 7) % 7 + 1 = 3.
        return Value((sundayBased - first + 7) % 7 + 1);
    });
    add("WEEK", 1, 3, N, [](A a, int n) {
        return Value(week(date(a, 0, "WEEK"), n > 1 ? intArg(a, 1, "WEEK") : 1, n > 2 ? intArg(a, 2, "WEEK") : 1));
    });
    add("DTOC", 1, 2, T, [](A a, int n) {
        // Called only for its type check; the result is not used.
        date(a, 0, "DTOC");
        // The presence of a second argument selects the sortable yyyyMMdd form; its value is not
        // read. An empty date gives 8 blanks, which keeps the width constant.
        if (n > 1) {
            const QDate d = a[0].asDate();
            return Value(d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' '));
        }
        return Value(a[0].isDateTime() ? Value::fromDayNumber(a[0].seconds() / 86400).toDisplay() : a[0].toDisplay());
    });
    add("DTOS", 1, 1, T, [](A a, int) {
        const QDate d = date(a, 0, "DTOS");
        return Value(d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' '));
    });
    add("CTOD", 1, 1, D, [](A a, int) { return fn::ctod(text(a, 0, "CTOD")); });
    add("TTOD", 1, 1, D, [](A a, int) {
        date(a, 0, "TTOD");
        // Whole division of the seconds by 86400 drops the time of day and leaves the day number.
        return a[0].isDate() ? a[0] : Value::fromDayNumber(a[0].seconds() / 86400);
    });
}

void addBuiltins(FunctionLibrary& lib) {
    addNumberFunctions(lib);
    addTextFunctions(lib);
    addDateFunctions(lib);
}

}  // namespace

const FunctionLibrary& FunctionLibrary::builtins() {
    // Initialised on first use, which C++ guarantees to happen once even with several threads. The
    // library then lives until the program ends, so pointers that find() returns from it stay
    // valid.
    static const FunctionLibrary lib = [] {
        FunctionLibrary l;
        addBuiltins(l);
        return l;
    }();
    return lib;
}

// Names the built-in library does not know are skipped without an error, so the result can hold
// fewer functions than were asked for.
FunctionLibrary FunctionLibrary::only(const QStringList& names) {
    FunctionLibrary l;
    for (const QString& n : names)
        if (const Function* f = builtins().find(n))
            l.add(*f);
    return l;
}

// The index stores the address of the element just appended, so functions_ must keep its elements
// in place as it grows. Adding a name again makes the index point to the newer entry, while the
// earlier one remains in functions_.
void FunctionLibrary::add(Function f) {
    f.name = f.name.toUpper();
    functions_.push_back(std::move(f));
    index_.insert(functions_.back().name, &functions_.back());
}

// Case does not matter, because add() stores names in upper case. An unknown name gives null; the
// library keeps ownership of the entry.
const Function* FunctionLibrary::find(const QString& name) const {
    return index_.value(name.toUpper(), nullptr);
}

QStringList FunctionLibrary::names() const {
    QStringList out = index_.keys();
    // Sorted so that the list does not depend on the order in which the index yields its keys.
    out.sort();
    return out;
}

}  // namespace mivo::expr
