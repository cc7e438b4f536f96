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

namespace detail {
// An unsigned 256-bit number for the intermediate results of Decimal's wide paths.
struct U256 {
    __extension__ typedef unsigned __int128 UInt128;
    UInt128 hi = 0, lo = 0;
};
}  // namespace detail

// An exact decimal number. Amounts, quantities and formula results are held this way, so
// that 0.1 + 0.2 is 0.3 and sums of many small amounts stay exact.
//
// Every value has its count of decimals (scale), kept as the operations give it, the way
// PostgreSQL's numeric keeps its display scale: 12.50 keeps two decimals, a sum the larger
// scale of its terms, a product the sum of both scales, a quotient the scale PostgreSQL
// picks (at least 16 significant digits, never fewer decimals than an operand). So the same
// formula gives the same digits in C++ and in SQL. Equality and order are by value
// (12.50 == 12.5).
//
// Held as a signed 128-bit mantissa (at most 38 digits) with its own exponent, which may be
// smaller than the scale (0.25000 holds 25 and two decimals): the usual figures stay within
// 64 bits, where the operations are short.
//
// Operations that cannot hold their exact result give up decimals (rounded half away from
// zero); they fail (return nullopt) only when the digits before the point do not fit.
class Decimal {
public:
    __extension__ typedef __int128 Int128;
    __extension__ typedef unsigned __int128 UInt128;

    static constexpr int kMaxScale = 38;   // below 1e-38 a value becomes 0
    static constexpr int kMaxDigits = 38;  // significant digits held

    constexpr Decimal() = default;
    explicit Decimal(qint64 integer) { set(integer, 0, 0); }
    explicit Decimal(int integer) { set(integer, 0, 0); }
    // mantissa / 10^scale; scale within 0..kMaxScale and |mantissa| < 10^38.
    static Decimal fromParts(Int128 mantissa, int scale) { return Decimal(mantissa, scale, scale); }

    // "-12.50", "+.5", "3.", "1.5E-3", blanks around; '.' is the decimal point, no grouping.
    // Digits beyond kMaxScale decimals or 38 digits are rounded; nullopt for anything else
    // or when the integer part has more than 38 digits.
    static std::optional<Decimal> parse(QStringView text);
    // A binary number as it reads with 15 significant digits (the digits a double holds
    // for certain; PostgreSQL converts double precision to numeric the same way), trailing
    // zeros dropped: 0.1 gives 0.1, 1.005 gives 1.005, 0.1 + 0.2 gives 0.3. Nullopt for
    // infinities, NaN and magnitudes of 10^38 and more.
    static std::optional<Decimal> fromDouble(double number);

    int scale() const { return scale_; }
    int sign() const { return hi_ < 0 ? -1 : isZero() ? 0 : 1; }
    bool isZero() const { return hi_ == 0 && lo_ == 0; }
    bool isInteger() const;    // no fraction, whatever the scale
    int integerDigits() const;  // digits before the decimal point (0 for |x| < 1)
    int significantDigits() const;  // with trailing zeros dropped (0 for zero)

    double toDouble() const;  // the nearest double
    // The integer part when it fits 64 bits (truncated toward zero).
    std::optional<qint64> toInt64() const;
    QString toString() const;               // exact, with the scale: "-12.50", "0"
    QString toString(int decimals) const;   // rounded half away / padded to `decimals`
    QString shortest() const;               // exact, trailing zeros dropped: "12.5"

    // Half away from zero at `decimals` (negative: tens, hundreds, ...); the result has
    // max(decimals, 0) decimals. Nullopt on overflow.
    std::optional<Decimal> rescaled(int decimals) const;
    Decimal normalized() const;  // trailing zeros dropped
    Decimal truncated() const;   // toward zero, scale 0
    Decimal floor() const;
    Decimal ceil() const;
    Decimal abs() const { return sign() < 0 ? -*this : *this; }
    Decimal operator-() const { return Decimal(-mantissa(), exp_, scale_); }

    static std::optional<Decimal> add(const Decimal& a, const Decimal& b) {
        Decimal r;
        return add(a, b, r) ? std::optional<Decimal>(r) : std::nullopt;
    }
    static std::optional<Decimal> sub(const Decimal& a, const Decimal& b) { return add(a, -b); }
    static std::optional<Decimal> mul(const Decimal& a, const Decimal& b) {
        Decimal r;
        return mul(a, b, r) ? std::optional<Decimal>(r) : std::nullopt;
    }
    // The same into `out` (which may be one of the operands); false on overflow.
    static bool add(const Decimal& a, const Decimal& b, Decimal& out) {
        // Within 64 bits and 18 decimals of each other the sum stays far below 10^38.
        if (a.isSmall() && b.isSmall()) {
            const int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
            const std::int64_t x = std::int64_t(a.lo_), y = std::int64_t(b.lo_);
            if (a.exp_ == b.exp_) {
                out.set(Int128(x) + y, a.exp_, s);
                return true;
            }
            if (a.exp_ < b.exp_ && b.exp_ - a.exp_ <= 18) {
                out.set(Int128(x) * kSmallPow10[b.exp_ - a.exp_] + y, b.exp_, s);
                return true;
            }
            if (b.exp_ < a.exp_ && a.exp_ - b.exp_ <= 18) {
                out.set(Int128(y) * kSmallPow10[a.exp_ - b.exp_] + x, a.exp_, s);
                return true;
            }
        }
        return addWide(a, b, out);
    }
    static bool mul(const Decimal& a, const Decimal& b, Decimal& out) {
        // Two 64-bit mantissas give less than 2^126 < 10^38.
        if (a.isSmall() && b.isSmall() && a.scale_ + b.scale_ <= kMaxScale) {
            out.set(Int128(std::int64_t(a.lo_)) * std::int64_t(b.lo_), a.exp_ + b.exp_, a.scale_ + b.scale_);
            return true;
        }
        return mulWide(a, b, out);
    }
    // b must not be zero.
    static std::optional<Decimal> div(const Decimal& a, const Decimal& b);
    // A divisor prepared once for many divisions (a formula's constant).
    struct Divisor {
        UInt128 magnitude = 1;
        bool negative = false;
        int exp = 0, scale = 0;
        int digits = 1;
        int weight = 0, first = 1;  // base 10000, as PostgreSQL's numeric keeps them
        bool powerOfTen = true;
    };
    static Divisor divisor(const Decimal& b);
    static std::optional<Decimal> div(const Decimal& a, const Divisor& b) {
        // By a power of ten a 64-bit dividend only moves its point: PostgreSQL's scale is
        // all there is to find.
        if (b.powerOfTen && a.isSmall() && a.lo_ != 0) {
            const std::int64_t x = std::int64_t(a.lo_);
            const std::uint64_t mag = x < 0 ? 0 - std::uint64_t(x) : std::uint64_t(x);
            const int bits = 64 - __builtin_clzll(mag);
            const int t = (bits * 1233) >> 12;  // digits - 1 or digits
            const int digits = t + (t < 19 && mag >= std::uint64_t(kSmallPow10[t]) ? 1 : 0);
            const int weight = (digits - 1 - a.exp_) >> 2;  // floor, also below zero
            const int below = a.exp_ + 4 * weight;
            if (below >= -3 && below <= 18) {
                // first + 1 <= 10^4: 64 bits hold the bound up to 14 digits below the group.
                const bool firstNotAbove =
                    below < 0    ? mag * std::uint64_t(kSmallPow10[-below]) <= std::uint64_t(b.first)
                    : below <= 14 ? mag < std::uint64_t(b.first + 1) * std::uint64_t(kSmallPow10[below])
                                  : mag < UInt128(b.first + 1) * std::uint64_t(kSmallPow10[below]);
                int rscale = 16 - (weight - b.weight - (firstNotAbove ? 1 : 0)) * 4;
                rscale = rscale < a.scale_ ? a.scale_ : rscale;
                rscale = rscale < b.scale ? b.scale : rscale;
                rscale = rscale < 0 ? 0 : rscale > kMaxScale ? kMaxScale : rscale;
                const int f = a.exp_ - b.exp + b.digits - 1;  // |x| / 10^f is the quotient
                if (f >= 0 && f <= rscale)
                    return Decimal(b.negative ? -Int128(x) : Int128(x), f, rscale);
            }
        }
        return divSlow(a, b);
    }
    // The remainder with the divisor's sign (xBase MOD); b must not be zero.
    static std::optional<Decimal> mod(const Decimal& a, const Decimal& b);
    // The scale PostgreSQL gives the quotient a / b.
    static int divisionScale(const Decimal& a, const Decimal& b);

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        const int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }
    static int compare(const Decimal& a, const Decimal& b) {
        if (a.exp_ == b.exp_) {
            const Int128 x = a.mantissa(), y = b.mantissa();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        return compareScaled(a, b);
    }

    // Digits of the mantissa held (at least the significant ones, at most 38): a quick
    // upper bound for significantDigits().
    int heldDigits() const;

private:
    static constexpr std::int64_t kSmallPow10[19] = {1,
                                                     10,
                                                     100,
                                                     1000,
                                                     10000,
                                                     100000,
                                                     1000000,
                                                     10000000,
                                                     100000000,
                                                     1000000000,
                                                     10000000000,
                                                     100000000000,
                                                     1000000000000,
                                                     10000000000000,
                                                     100000000000000,
                                                     1000000000000000,
                                                     10000000000000000,
                                                     100000000000000000,
                                                     1000000000000000000};

    Decimal(Int128 mantissa, int exp, int scale) { set(mantissa, exp, scale); }
    Int128 mantissa() const { return (Int128(hi_) << 64) | Int128(lo_); }
    // The mantissa fits a signed 64-bit word.
    bool isSmall() const { return hi_ == (std::int64_t(lo_) >> 63); }
    void set(Int128 mantissa, int exp, int scale) {
        lo_ = std::uint64_t(UInt128(mantissa));
        hi_ = std::int64_t(mantissa >> 64);
        exp_ = std::int16_t(exp);
        scale_ = std::int16_t(scale);
    }
    // The value mag / 10^exp with the sign, shown with `scale` decimals, giving up decimals
    // (half away from zero) until it fits; `halfUp` says that the part already cut off
    // below mag was at least a half.
    static std::optional<Decimal> finish(const detail::U256& mag, bool negative, int exp, int scale, bool halfUp);
    static std::optional<Decimal> addSlow(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> mulSlow(const Decimal& a, const Decimal& b);
    static bool addWide(const Decimal& a, const Decimal& b, Decimal& out) {
        const auto r = addSlow(a, b);
        if (r)
            out = *r;
        return r.has_value();
    }
    static bool mulWide(const Decimal& a, const Decimal& b, Decimal& out) {
        const auto r = mulSlow(a, b);
        if (r)
            out = *r;
        return r.has_value();
    }
    static int compareScaled(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> divSlow(const Decimal& a, const Divisor& b);
    // |x| * 10^e / divisor at rscale decimals, rounded half away from zero.
    [[gnu::noinline]] static std::optional<Decimal> quotient(UInt128 mx, const Divisor& b, bool negative, int rscale, int e);

    // Two words instead of one Int128 member: 8-byte alignment keeps the values that hold a
    // Decimal small. value = mantissa / 10^exp_, shown with scale_ >= exp_ decimals.
    std::uint64_t lo_ = 0;
    std::int64_t hi_ = 0;
    std::int16_t exp_ = 0;
    std::int16_t scale_ = 0;
};

}  // namespace mivo::db
