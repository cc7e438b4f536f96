#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

#if !defined(__SIZEOF_INT128__)
#error "Decimal needs a 128-bit integer type (GCC or Clang); another compiler needs a two-word version of Int128"
#endif

namespace mivo::db {

// An exact decimal number: a signed 128-bit integer mantissa and its count of decimals
// (scale), value = mantissa / 10^scale. Amounts, quantities and formula results are held
// this way, so that 0.1 + 0.2 is 0.3 and sums of many small amounts stay exact.
//
// The scale is kept as the operations give it, the way PostgreSQL's numeric keeps its
// display scale: 12.50 keeps two decimals, a sum the larger scale of its terms, a product
// the sum of both scales, a quotient the scale PostgreSQL picks (at least 16 significant
// digits, never fewer decimals than an operand). So the same formula gives the same digits
// in C++ and in SQL. Equality and order are by value (12.50 == 12.5).
//
// Operations that cannot hold their exact result give up decimals (rounded half away from
// zero); they fail (return nullopt) only when the digits before the point do not fit.
class Decimal {
public:
    __extension__ typedef __int128 Int128;
    __extension__ typedef unsigned __int128 UInt128;

    static constexpr int kMaxScale = 38;   // below 1e-38 a value becomes 0
    static constexpr int kMaxDigits = 38;  // |mantissa| < 10^38

    constexpr Decimal() = default;
    explicit Decimal(qint64 integer) : Decimal(Int128(integer), 0) {}
    explicit Decimal(int integer) : Decimal(Int128(integer), 0) {}
    // mantissa / 10^scale; scale within 0..kMaxScale and |mantissa| < 10^38.
    static Decimal fromParts(Int128 mantissa, int scale) { return Decimal(mantissa, scale); }

    // "-12.50", "+.5", "3.", "1.5E-3", blanks around; '.' is the decimal point, no grouping.
    // Digits beyond kMaxScale decimals are rounded; nullopt for anything else or when the
    // integer part has more than 38 digits.
    static std::optional<Decimal> parse(QStringView text);
    // A binary number as it reads with 15 significant digits (the digits a double holds
    // for certain; PostgreSQL converts double precision to numeric the same way), trailing
    // zeros dropped: 0.1 gives 0.1, 1.005 gives 1.005, 0.1 + 0.2 gives 0.3. Nullopt for
    // infinities, NaN and magnitudes of 10^38 and more.
    static std::optional<Decimal> fromDouble(double number);

    Int128 mantissa() const { return (Int128(hi_) << 64) | Int128(lo_); }
    int scale() const { return scale_; }
    int sign() const;
    bool isZero() const { return hi_ == 0 && lo_ == 0; }
    bool isInteger() const;  // no fraction, whatever the scale
    // Digits before the decimal point of the absolute value (0 for |x| < 1).
    int integerDigits() const;
    // Significant digits of the value with trailing zeros dropped (0 for zero).
    int significantDigits() const;

    double toDouble() const;  // the nearest double
    // The integer part when it fits 64 bits (truncated toward zero).
    std::optional<qint64> toInt64() const;
    QString toString() const;               // exact, with the scale: "-12.50", "0"
    QString toString(int decimals) const;   // rounded half away / padded to `decimals`
    QString shortest() const;               // exact, trailing zeros dropped: "12.5"

    // Half away from zero at `decimals` (negative: tens, hundreds, ...); the result has
    // max(decimals, 0) decimals, padding with zeros where it has fewer. Nullopt on overflow.
    std::optional<Decimal> rescaled(int decimals) const;
    Decimal normalized() const;  // trailing zeros dropped
    Decimal truncated() const;   // toward zero, scale 0
    Decimal floor() const;
    Decimal ceil() const;
    Decimal abs() const;
    Decimal operator-() const;

    static std::optional<Decimal> add(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> sub(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> mul(const Decimal& a, const Decimal& b);
    // b must not be zero.
    static std::optional<Decimal> div(const Decimal& a, const Decimal& b);
    // The remainder with the divisor's sign (xBase MOD); b must not be zero.
    static std::optional<Decimal> mod(const Decimal& a, const Decimal& b);
    // The scale PostgreSQL gives the quotient a / b.
    static int divisionScale(const Decimal& a, const Decimal& b);

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        const int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }
    static int compare(const Decimal& a, const Decimal& b);

private:
    Decimal(Int128 mantissa, int scale)
        : lo_(std::uint64_t(UInt128(mantissa))), hi_(std::int64_t(mantissa >> 64)), scale_(scale) {}

    // Two words instead of one Int128 member: 8-byte alignment keeps the values that hold a
    // Decimal small.
    std::uint64_t lo_ = 0;
    std::int64_t hi_ = 0;
    std::int32_t scale_ = 0;
};

}  // namespace mivo::db
