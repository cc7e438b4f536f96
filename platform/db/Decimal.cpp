#include "platform/db/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <cmath>
#include <limits>

namespace mivo::db {

namespace {

using Int128 = Decimal::Int128;
using UInt128 = Decimal::UInt128;

struct Pow10 {
    UInt128 v[39];
    constexpr Pow10() : v() {
        UInt128 r = 1;
        for (int i = 0; i < 39; ++i) {
            v[i] = r;
            r *= 10;
        }
    }
};
constexpr Pow10 kPow10;
constexpr UInt128 p10(int n) { return kPow10.v[n]; }
constexpr UInt128 kLimit = kPow10.v[38];  // every |mantissa| stays below

constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

UInt128 magnitude(Int128 m) { return m < 0 ? UInt128(0) - UInt128(m) : UInt128(m); }
Int128 withSign(UInt128 mag, bool negative) { return negative ? -Int128(mag) : Int128(mag); }

// Count of decimal digits, 0 for 0: from the bit length, corrected by one comparison.
int digitsOf(UInt128 x) {
    if (x == 0)
        return 0;
    const std::uint64_t hi = std::uint64_t(x >> 64);
    const int bits = hi != 0 ? 128 - __builtin_clzll(hi) : 64 - __builtin_clzll(std::uint64_t(x));
    const int t = (bits * 1233) >> 12;  // floor(bits * log10(2)), at most 38
    return t + (x >= p10(t) ? 1 : 0);
}

int floorDiv4(int p) { return p >> 2; }  // arithmetic shift: floor also below zero

// x * 10^n when it stays below 10^38 (n <= 38): one comparison instead of an overflow test.
bool scaledFits(Int128 x, int n, Int128& out) {
    if (magnitude(x) >= p10(38 - n))
        return false;
    out = x * Int128(p10(n));
    return true;
}

// x / 10^N with a constant divisor: the compiler turns it into a multiplication.
template <int N>
std::uint64_t divBy(std::uint64_t x) {
    return x / std::uint64_t(p10(N));
}

template <int... N>
constexpr auto divTable(std::integer_sequence<int, N...>) {
    return std::array<std::uint64_t (*)(std::uint64_t), sizeof...(N)>{&divBy<N>...};
}

constexpr auto kDivBy = divTable(std::make_integer_sequence<int, 20>());

// x / 10^n and x % 10^n, in 64 bits where x fits.
UInt128 divPow10(UInt128 x, int n) {
    if (std::uint64_t(x >> 64) == 0 && n <= 19)
        return kDivBy[std::size_t(n)](std::uint64_t(x));
    return x / p10(n);
}

UInt128 modPow10(UInt128 x, int n) {
    if (std::uint64_t(x >> 64) == 0 && n <= 19)
        return std::uint64_t(x) % std::uint64_t(p10(n));
    return x % p10(n);
}

// Drops trailing zeros of m while scale allows: one 128-bit division at most.
void stripZeros(UInt128& m, int& scale) {
    if (m == 0 || scale == 0)
        return;
    std::uint64_t low;
    UInt128 high = 0;
    int lowDigits = 19;
    if (std::uint64_t(m >> 64) == 0) {
        low = std::uint64_t(m);
        lowDigits = 20;  // all of it
    } else {
        high = m / p10(19);
        low = std::uint64_t(m % p10(19));
    }
    int zeros = 0;
    if (low == 0 && lowDigits == 19) {
        // m = high * 10^19 with high < 10^19
        std::uint64_t h = std::uint64_t(high);
        zeros = 19;
        while (zeros < scale && h % 10 == 0) {
            h /= 10;
            ++zeros;
        }
        zeros = std::min(zeros, scale);
        m = zeros >= 19 ? UInt128(h) : UInt128(h) * p10(19 - zeros);
        scale -= zeros;
        return;
    }
    while (zeros < scale && low % 10 == 0) {
        low /= 10;
        ++zeros;
    }
    if (zeros == 0)
        return;
    m = lowDigits == 20 ? UInt128(low) : high * p10(19 - zeros) + low;
    scale -= zeros;
}

using U256 = detail::U256;

U256 mul128(UInt128 a, UInt128 b) {
    const std::uint64_t a0 = std::uint64_t(a), a1 = std::uint64_t(a >> 64);
    const std::uint64_t b0 = std::uint64_t(b), b1 = std::uint64_t(b >> 64);
    const UInt128 p00 = UInt128(a0) * b0, p01 = UInt128(a0) * b1, p10v = UInt128(a1) * b0, p11 = UInt128(a1) * b1;
    const UInt128 mid = (p00 >> 64) + std::uint64_t(p01) + std::uint64_t(p10v);
    U256 r;
    r.lo = (mid << 64) | std::uint64_t(p00);
    r.hi = p11 + (p01 >> 64) + (p10v >> 64) + (mid >> 64);
    return r;
}

bool less(const U256& a, const U256& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

U256 sum(const U256& a, const U256& b) {
    U256 r;
    r.lo = a.lo + b.lo;
    r.hi = a.hi + b.hi + (r.lo < a.lo ? 1 : 0);
    return r;
}

U256 difference(const U256& a, const U256& b) {  // a >= b
    U256 r;
    r.lo = a.lo - b.lo;
    r.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
    return r;
}

// Divides in place by d (< 2^64), returns the remainder.
std::uint64_t divSmall(U256& x, std::uint64_t d) {
    std::uint64_t limbs[4] = {std::uint64_t(x.hi >> 64), std::uint64_t(x.hi), std::uint64_t(x.lo >> 64), std::uint64_t(x.lo)};
    UInt128 rem = 0;
    for (std::uint64_t& l : limbs) {
        const UInt128 cur = (rem << 64) | l;
        l = std::uint64_t(cur / d);
        rem = cur % d;
    }
    x.hi = (UInt128(limbs[0]) << 64) | limbs[1];
    x.lo = (UInt128(limbs[2]) << 64) | limbs[3];
    return std::uint64_t(rem);
}

// x / 10^n, truncated.
U256 divPow10(U256 x, int n) {
    while (n > 0) {
        const int step = std::min(n, 19);
        divSmall(x, std::uint64_t(p10(step)));
        n -= step;
    }
    return x;
}

int digitsOf(U256 x) {
    int count = 0;
    while (x.hi != 0) {
        divSmall(x, std::uint64_t(p10(19)));
        count += 19;
    }
    return count + digitsOf(x.lo);
}

// Long division of x by d (0 < d < 2^127): quotient, remainder in `rem`.
U256 divLong(const U256& x, UInt128 d, UInt128& rem) {
    U256 q;
    UInt128 r = 0;
    for (int i = 255; i >= 0; --i) {
        const bool bit = i >= 128 ? ((x.hi >> (i - 128)) & 1) != 0 : ((x.lo >> i) & 1) != 0;
        r = (r << 1) | (bit ? 1 : 0);
        if (r >= d) {
            r -= d;
            if (i >= 128)
                q.hi |= UInt128(1) << (i - 128);
            else
                q.lo |= UInt128(1) << i;
        }
    }
    rem = r;
    return q;
}

// ma * 10^n as 256 bits (n <= 38).
U256 scaleUp(UInt128 ma, int n) { return mul128(ma, p10(n)); }

// Digit text of a magnitude.
QString digitText(UInt128 x) {
    char buf[48];
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        const std::uint64_t chunk = std::uint64_t(x % p10(19));
        x /= p10(19);
        char tmp[20] = {};
        const auto res = std::to_chars(tmp, tmp + sizeof tmp, chunk);
        const int len = int(res.ptr - tmp);
        for (int i = len - 1; i >= 0; --i)
            *--p = tmp[i];
        if (x != 0) {  // inner chunks keep their leading zeros
            for (int i = len; i < 19; ++i)
                *--p = '0';
        }
    } while (x != 0);
    return QString::fromLatin1(p, int(end - p));
}

// Weight and first digit of a value in base 10000, as PostgreSQL's numeric keeps them.
struct Leading {
    int weight = 0;
    int first = 0;
};

Leading leadingOf(UInt128 mag, int digits, int exp) {
    if (mag == 0)
        return {};
    Leading l;
    l.weight = floorDiv4(digits - 1 - exp);  // 10^(digits-1-exp) <= |v|
    const int below = exp + 4 * l.weight;    // digits of mag under the first group
    l.first = below >= 0 ? int(divPow10(mag, below)) : int(mag * p10(-below));
    return l;
}

// PostgreSQL's choice (select_div_scale): at least 16 significant digits, never fewer
// decimals than an operand.
int pgDivisionScale(int qweight, int scaleA, int scaleB) {
    int r = 16 - qweight * 4;
    r = r < scaleA ? scaleA : r;
    r = r < scaleB ? scaleB : r;
    return r < 0 ? 0 : r > 1000 ? 1000 : r;
}

}  // namespace

std::optional<Decimal> Decimal::finish(const U256& mag, bool negative, int exp, int scale, bool halfUp) {
    int cut = std::max(0, exp - kMaxScale);
    cut = std::max(cut, digitsOf(mag) - kMaxDigits);
    if (cut > exp)
        return std::nullopt;
    UInt128 m;
    if (cut == 0) {
        m = mag.lo + (halfUp ? 1 : 0);
    } else {
        U256 t = divPow10(mag, cut - 1);
        const std::uint64_t digit = divSmall(t, 10);
        m = t.lo + (digit >= 5 ? 1 : 0);
    }
    exp -= cut;
    if (m >= kLimit) {  // rounding carried into a 39th digit: 10^38 becomes 10^37 one decimal less
        if (exp == 0)
            return std::nullopt;
        m /= 10;
        --exp;
        ++cut;
    }
    // Decimals given up are not shown as if they were exact.
    const int shown = cut > 0 ? exp : std::min(scale, int(kMaxScale));
    return Decimal(withSign(m, negative), exp, std::max(shown, exp));
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    qsizetype i = 0, n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    while (n > i && text[n - 1].isSpace())
        --n;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Significant digits (leading zeros skipped), how many came after the point.
    char digits[kMaxDigits + 1];
    int kept = 0, dropped = 0, fraction = 0;
    bool point = false, anyDigit = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        anyDigit = true;
        if (point)
            ++fraction;
        if (kept == 0 && c == u'0')
            continue;
        if (kept < kMaxDigits + 1)
            digits[kept++] = char(c);
        else
            ++dropped;
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            expNegative = text[i++] == u'-';
        if (i >= n)
            return std::nullopt;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            exponent = std::min(exponent * 10 + (c - u'0'), 100000L);
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    if (kept == 0) {
        const int s = int(std::clamp(long(fraction) - exponent, 0L, long(kMaxScale)));
        return Decimal(Int128(0), s, s);
    }
    // value = digits[0..kept) * 10^dropped * 10^-(fraction - exponent)
    long scale = long(fraction) - exponent - long(dropped);
    // Whole digits beyond 38 cannot be held.
    if (long(kept) + long(dropped) - (long(fraction) - exponent) > kMaxDigits)
        return std::nullopt;
    // Too many decimals or digits: cut, half away from zero on the first cut digit.
    int cut = 0;
    if (scale > kMaxScale)
        cut = int(std::min<long>(scale - kMaxScale, kept));
    cut = std::max(cut, kept - kMaxDigits);
    UInt128 m = 0;
    for (int k = 0; k < kept - cut; ++k)
        m = m * 10 + UInt128(digits[k] - '0');
    if (cut > 0 && digits[kept - cut] >= '5')
        ++m;
    scale -= cut;
    if (scale > kMaxScale)  // every digit was below the smallest decimal
        return Decimal(Int128(0), kMaxScale, kMaxScale);
    if (scale < 0) {
        if (-scale > kMaxDigits || m > (kLimit - 1) / p10(int(-scale)))
            return std::nullopt;
        m *= p10(int(-scale));
        scale = 0;
    }
    if (m >= kLimit) {
        m /= 10;
        if (--scale < 0)
            return std::nullopt;
    }
    return Decimal(withSign(m, negative), int(scale), int(scale));
}

std::optional<Decimal> Decimal::fromDouble(double number) {
    if (!std::isfinite(number))
        return std::nullopt;
    if (number == 0)
        return Decimal();
    const double a = std::fabs(number);
    if (a < 1e15 && a == std::floor(a))  // whole numbers of up to 15 digits are exact
        return Decimal(qint64(number));
    // Fast path: a * 10^k with 15 integer digits, one rounding away from exact (at most 1/16
    // off); far enough from a half, rounding it to an integer gives the 15 digits.
    if (a >= 1e-7 && a < 1e15) {
        int exp2 = 0;
        std::frexp(a, &exp2);
        const int e10 = ((exp2 - 1) * 1233) >> 12;  // about floor(log10(a)), may be one low
        int k = 14 - e10;
        for (int attempt = 0; attempt < 3 && k >= 0 && k <= 22; ++attempt) {
            const double x = a * kExactPow10[k];
            if (x < 1e14) {
                ++k;
                continue;
            }
            if (x >= 1e15) {
                --k;
                continue;
            }
            const double whole = std::floor(x);
            const double frac = x - whole;
            if (std::fabs(frac - 0.5) < 0.25)
                break;  // near a half: decide exactly below
            std::int64_t m = std::int64_t(whole) + (frac > 0.5 ? 1 : 0);
            int scale = k;
            while (scale > 0 && m % 10 == 0) {
                m /= 10;
                --scale;
            }
            return Decimal(Int128(number < 0 ? -m : m), scale, scale);
        }
    }
    // Exact: the shortest text with 15 significant digits, rounded as printf does.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::scientific, 14);
    if (res.ec != std::errc())
        return std::nullopt;
    const auto d = parse(QString::fromLatin1(buf, int(res.ptr - buf)));
    if (!d)
        return std::nullopt;
    return d->normalized();
}

bool Decimal::isInteger() const { return exp_ == 0 || modPow10(magnitude(mantissa()), exp_) == 0; }

int Decimal::integerDigits() const { return std::max(0, digitsOf(magnitude(mantissa())) - exp_); }

int Decimal::heldDigits() const { return digitsOf(magnitude(mantissa())); }

int Decimal::significantDigits() const { return normalized().heldDigits(); }

double Decimal::toDouble() const {
    const Int128 m = mantissa();
    int s = exp_;
    constexpr Int128 k53 = Int128(1) << 53;
    if (s == 0)
        return double(m);  // the conversion rounds to nearest
    if (m > -k53 && m < k53 && s <= 22)
        return double(std::int64_t(m)) / kExactPow10[s];  // exact operands, one rounding
    UInt128 mag = magnitude(m);
    stripZeros(mag, s);
    const double sign = m < 0 ? -1.0 : 1.0;
    if (s == 0)
        return sign * double(mag);
    if (mag < UInt128(k53) && s <= 22)
        return sign * (double(std::uint64_t(mag)) / kExactPow10[s]);
    const QByteArray text = normalized().toString().toLatin1();
    double out = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), out);
    return out;
}

std::optional<qint64> Decimal::toInt64() const {
    const Int128 t = truncated().mantissa();
    if (t > Int128(std::numeric_limits<qint64>::max()) || t < Int128(std::numeric_limits<qint64>::min()))
        return std::nullopt;
    return qint64(t);
}

QString Decimal::toString() const {
    const Int128 m = mantissa();
    QString digits = digitText(magnitude(m));
    if (scale_ > 0) {
        if (m != 0 && scale_ > exp_)
            digits += QString(scale_ - exp_, u'0');
        if (digits.size() <= scale_)
            digits = QString(scale_ - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - scale_, u'.');
    }
    if (m < 0)
        digits.prepend(u'-');
    return digits;
}

QString Decimal::toString(int decimals) const {
    const auto r = rescaled(std::max(0, decimals));
    return r ? r->toString() : toString();
}

QString Decimal::shortest() const { return normalized().toString(); }

std::optional<Decimal> Decimal::rescaled(int decimals) const {
    const Int128 m = mantissa();
    if (decimals >= exp_)  // only more decimals shown: the value stays as it is
        return Decimal(m, exp_, std::min(decimals, int(kMaxScale)));
    const int drop = exp_ - decimals;  // > 0
    const UInt128 mag = magnitude(m);
    UInt128 q = 0;
    if (drop <= kMaxDigits) {
        q = divPow10(mag, drop);
        if (modPow10(mag, drop) >= 5 * p10(drop - 1))
            ++q;
    }
    if (decimals < 0) {
        const int up = -decimals;
        if (q != 0 && (up > kMaxDigits || q > (kLimit - 1) / p10(up)))
            return std::nullopt;
        q *= p10(std::min(up, kMaxDigits));
        return Decimal(withSign(q, m < 0), 0, 0);
    }
    if (q >= kLimit)
        return std::nullopt;
    return Decimal(withSign(q, m < 0), decimals, decimals);
}

Decimal Decimal::normalized() const {
    const Int128 m = mantissa();
    if (m == 0)
        return Decimal();
    UInt128 mag = magnitude(m);
    int s = exp_;
    stripZeros(mag, s);
    return Decimal(withSign(mag, m < 0), s, s);
}

Decimal Decimal::truncated() const {
    const Int128 m = mantissa();
    return Decimal(withSign(divPow10(magnitude(m), exp_), m < 0), 0, 0);
}

Decimal Decimal::floor() const {
    const Int128 m = mantissa();
    UInt128 q = divPow10(magnitude(m), exp_);
    if (m < 0 && modPow10(magnitude(m), exp_) != 0)
        ++q;
    return Decimal(withSign(q, m < 0), 0, 0);
}

Decimal Decimal::ceil() const {
    const Int128 m = mantissa();
    UInt128 q = divPow10(magnitude(m), exp_);
    if (m > 0 && modPow10(magnitude(m), exp_) != 0)
        ++q;
    return Decimal(withSign(q, m < 0), 0, 0);
}

int Decimal::compareScaled(const Decimal& a, const Decimal& b) {
    const Int128 x = a.mantissa(), y = b.mantissa();
    const int sx = x < 0 ? -1 : x > 0 ? 1 : 0, sy = y < 0 ? -1 : y > 0 ? 1 : 0;
    if (sx != sy)
        return sx < sy ? -1 : 1;
    Int128 up;
    if (a.exp_ < b.exp_ && scaledFits(x, b.exp_ - a.exp_, up))
        return up < y ? -1 : up > y ? 1 : 0;
    if (b.exp_ < a.exp_ && scaledFits(y, a.exp_ - b.exp_, up))
        return x < up ? -1 : x > up ? 1 : 0;
    // Same sign: scale the one with fewer decimals up; both stay below 10^76.
    const U256 mx = a.exp_ < b.exp_ ? scaleUp(magnitude(x), b.exp_ - a.exp_) : U256{0, magnitude(x)};
    const U256 my = b.exp_ < a.exp_ ? scaleUp(magnitude(y), a.exp_ - b.exp_) : U256{0, magnitude(y)};
    const int c = less(mx, my) ? -1 : less(my, mx) ? 1 : 0;
    return sx < 0 ? -c : c;
}

std::optional<Decimal> Decimal::addSlow(const Decimal& a, const Decimal& b) {
    const Int128 x = a.mantissa(), y = b.mantissa();
    const int e = std::max(a.exp_, b.exp_);
    const int shown = std::max(a.scale_, b.scale_);
    {
        Int128 ax, ay, r;
        if (scaledFits(x, e - a.exp_, ax) && scaledFits(y, e - b.exp_, ay) && !__builtin_add_overflow(ax, ay, &r) &&
            magnitude(r) < kLimit)
            return Decimal(r, e, shown);
    }
    const U256 mx = scaleUp(magnitude(x), e - a.exp_), my = scaleUp(magnitude(y), e - b.exp_);
    const bool nx = x < 0, ny = y < 0;
    if (nx == ny)
        return finish(sum(mx, my), nx, e, shown, false);
    if (less(mx, my))
        return finish(difference(my, mx), ny, e, shown, false);
    return finish(difference(mx, my), nx, e, shown, false);
}

std::optional<Decimal> Decimal::mulSlow(const Decimal& a, const Decimal& b) {
    const Int128 x = a.mantissa(), y = b.mantissa();
    const int e = a.exp_ + b.exp_;
    const int shown = a.scale_ + b.scale_;
    // Digit counts adding up to 38 at most keep the product below 10^38.
    if (e <= kMaxScale && digitsOf(magnitude(x)) + digitsOf(magnitude(y)) <= kMaxDigits)
        return Decimal(x * y, e, std::min(shown, int(kMaxScale)));
    return finish(mul128(magnitude(x), magnitude(y)), (x < 0) != (y < 0), e, shown, false);
}

int Decimal::divisionScale(const Decimal& a, const Decimal& b) {
    const UInt128 mx = magnitude(a.mantissa()), my = magnitude(b.mantissa());
    const Leading la = leadingOf(mx, digitsOf(mx), a.exp_), lb = leadingOf(my, digitsOf(my), b.exp_);
    return pgDivisionScale(la.weight - lb.weight - (la.first <= lb.first ? 1 : 0), a.scale_, b.scale_);
}

Decimal::Divisor Decimal::divisor(const Decimal& b) {
    Divisor d;
    const Int128 y = b.mantissa();
    d.magnitude = magnitude(y);
    d.negative = y < 0;
    d.exp = b.exp_;
    d.scale = b.scale_;
    d.digits = digitsOf(d.magnitude);
    const Leading l = leadingOf(d.magnitude, d.digits, b.exp_);
    d.weight = l.weight;
    d.first = l.first;
    d.powerOfTen = d.digits > 0 && d.magnitude == p10(d.digits - 1);
    return d;
}

std::optional<Decimal> Decimal::div(const Decimal& a, const Decimal& b) { return div(a, divisor(b)); }

std::optional<Decimal> Decimal::divSlow(const Decimal& a, const Divisor& b) {
    const Int128 x = a.mantissa();
    const UInt128 mx = magnitude(x);
    if (b.magnitude == 0)
        return std::nullopt;
    const bool negative = (x < 0) != b.negative;
    // PostgreSQL's scale; the dividend's first base-10000 digit is only compared with the
    // divisor's, which a multiplication decides.
    int rscale;
    if (mx == 0) {
        rscale = pgDivisionScale(-b.weight - (0 <= b.first ? 1 : 0), a.scale_, b.scale);
    } else {
        const int weight = floorDiv4(digitsOf(mx) - 1 - a.exp_);
        const int below = a.exp_ + 4 * weight;
        bool firstNotAbove;
        if (below < 0)
            firstNotAbove = mx * p10(-below) <= UInt128(b.first);
        else if (below <= 34)
            firstNotAbove = mx < UInt128(b.first + 1) * p10(below);
        else
            firstNotAbove = divPow10(mx, below) <= UInt128(b.first);
        rscale = pgDivisionScale(weight - b.weight - (firstNotAbove ? 1 : 0), a.scale_, b.scale);
    }
    rscale = std::min(rscale, int(kMaxScale));
    // A power of ten as divisor (mm to m, per cent): only the decimal point moves.
    if (b.powerOfTen) {
        const int f = a.exp_ - b.exp + b.digits - 1;  // |x| / 10^f is the quotient
        if (f >= 0 && f <= rscale)
            return Decimal(withSign(mx, negative), f, rscale);
    }
    int e = rscale - a.exp_ + b.exp;  // |x| * 10^e / |y| has rscale decimals
    if (e > kMaxDigits) {
        rscale -= e - kMaxDigits;
        e = kMaxDigits;
    }
    return quotient(mx, b, negative, rscale, e);
}

std::optional<Decimal> Decimal::quotient(UInt128 mx, const Divisor& b, bool negative, int rscale, int e) {
    const UInt128 my = b.magnitude;
    if (b.powerOfTen) {
        const int k = b.digits - 1;
        if (e >= k)
            return finish(scaleUp(mx, e - k), negative, rscale, rscale, false);
        const int d = k - e;
        return finish(U256{0, divPow10(mx, d)}, negative, rscale, rscale, modPow10(mx, d) >= 5 * p10(d - 1));
    }
    const U256 num = scaleUp(mx, e);
    if (num.hi == 0) {
        UInt128 q, r;
        if (std::uint64_t(num.lo >> 64) == 0 && std::uint64_t(my >> 64) == 0) {
            q = std::uint64_t(num.lo) / std::uint64_t(my);
            r = std::uint64_t(num.lo) % std::uint64_t(my);
        } else {
            q = num.lo / my;
            r = num.lo % my;
        }
        return finish(U256{0, q}, negative, rscale, rscale, r >= my - r);
    }
    UInt128 r = 0;
    const U256 q = divLong(num, my, r);
    return finish(q, negative, rscale, rscale, r >= my - r);
}

std::optional<Decimal> Decimal::mod(const Decimal& a, const Decimal& b) {
    const int e = std::max(a.exp_, b.exp_);
    Int128 x, y;
    if (!scaledFits(a.mantissa(), e - a.exp_, x) || !scaledFits(b.mantissa(), e - b.exp_, y) || y == 0)
        return std::nullopt;
    Int128 r = x % y;
    if (r != 0 && ((r < 0) != (y < 0)))
        r += y;
    return Decimal(r, e, std::max(a.scale_, b.scale_));
}

}  // namespace mivo::db
