#include "platform/db/Decimal.h"

#include <algorithm>
#include <charconv>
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

// Count of decimal digits, 0 for 0.
int digitsOf(UInt128 x) {
    int lo = 0, hi = 39;  // smallest n with x < 10^n
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (x < p10(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

int floorDiv4(int p) { return p >= 0 ? p / 4 : -((-p + 3) / 4); }

// An unsigned 256-bit number for the intermediate results of the slow paths.
struct U256 {
    UInt128 hi = 0, lo = 0;
};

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

// The decimal mag / 10^scale with the sign, giving up decimals (half away from zero) until
// it fits; `halfUp` says that the part already cut off below mag was at least a half.
std::optional<Decimal> finish(const U256& mag, bool negative, int scale, bool halfUp) {
    int cut = std::max(0, scale - Decimal::kMaxScale);
    const int digits = digitsOf(mag);
    cut = std::max(cut, digits - Decimal::kMaxDigits);
    if (cut > scale)
        return std::nullopt;
    UInt128 m;
    if (cut == 0) {
        m = mag.lo + (halfUp ? 1 : 0);
    } else {
        U256 t = divPow10(mag, cut - 1);
        const std::uint64_t digit = divSmall(t, 10);
        m = t.lo + (digit >= 5 ? 1 : 0);
    }
    scale -= cut;
    if (m >= kLimit) {  // rounding carried into a 39th digit: 10^38 becomes 10^37 one decimal less
        if (scale == 0)
            return std::nullopt;
        m /= 10;
        --scale;
    }
    return Decimal::fromParts(withSign(m, negative), scale);
}

std::optional<Decimal> finish(UInt128 mag, bool negative, int scale, bool halfUp) {
    return finish(U256{0, mag}, negative, scale, halfUp);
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
        char tmp[20];
        auto [e, ec] = std::to_chars(tmp, tmp + sizeof tmp, chunk);
        (void)ec;
        const int len = int(e - tmp);
        for (int i = len - 1; i >= 0; --i)
            *--p = tmp[i];
        if (x != 0) {  // inner chunks keep their leading zeros
            for (int i = len; i < 19; ++i)
                *--p = '0';
        }
    } while (x != 0);
    return QString::fromLatin1(p, int(end - p));
}

}  // namespace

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
    // value = digits[0..kept) * 10^(dropped) * 10^-(fraction) * 10^exponent
    long scale = long(fraction) - exponent - long(dropped);
    if (kept == 0)
        return Decimal(Int128(0), int(std::clamp(long(fraction) - exponent, 0L, long(kMaxScale))));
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
        return Decimal(Int128(0), kMaxScale);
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
    return Decimal(withSign(m, negative), int(scale));
}

std::optional<Decimal> Decimal::fromDouble(double number) {
    if (!std::isfinite(number))
        return std::nullopt;
    if (number == 0)
        return Decimal();
    const double a = std::fabs(number);
    // Fast path: a * 10^k with 15 integer digits, one rounding away from exact (at most 1/8
    // off); far enough from a half, rounding it to an integer gives the 15 digits.
    if (a >= 1e-7 && a < 1e15) {
        int exp2 = 0;
        std::frexp(a, &exp2);
        int e10 = ((exp2 - 1) * 1233) >> 12;  // about floor(log10(a)), may be one low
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
            return Decimal(Int128(number < 0 ? -m : m), scale);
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

int Decimal::sign() const {
    if (hi_ < 0)
        return -1;
    return isZero() ? 0 : 1;
}

bool Decimal::isInteger() const { return scale_ == 0 || magnitude(mantissa()) % p10(scale_) == 0; }

int Decimal::integerDigits() const { return std::max(0, digitsOf(magnitude(mantissa())) - scale_); }

int Decimal::significantDigits() const {
    const Decimal n = normalized();
    return digitsOf(magnitude(n.mantissa()));
}

double Decimal::toDouble() const {
    Int128 m = mantissa();
    int s = scale_;
    constexpr Int128 k53 = Int128(1) << 53;
    if (s == 0)
        return double(m);  // the conversion rounds to nearest
    if (m > -k53 && m < k53 && s <= 22)
        return double(std::int64_t(m)) / kExactPow10[s];  // exact operands, one rounding
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    if (s == 0)
        return double(m);
    if (m > -k53 && m < k53 && s <= 22)
        return double(std::int64_t(m)) / kExactPow10[s];
    const QByteArray text = toString().toLatin1();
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
    const int target = std::min(std::max(decimals, 0), int(kMaxScale));
    const Int128 m = mantissa();
    if (decimals >= scale_) {
        const int up = target - scale_;
        const UInt128 mag = magnitude(m);
        if (up > kMaxDigits || (up > 0 && mag > (kLimit - 1) / p10(up)))
            return std::nullopt;
        return Decimal(m * Int128(p10(up)), target);
    }
    const int drop = scale_ - decimals;  // > 0
    const UInt128 mag = magnitude(m);
    UInt128 q = 0;
    if (drop <= kMaxDigits) {
        q = mag / p10(drop);
        const UInt128 r = mag % p10(drop);
        if (r >= 5 * p10(drop - 1))
            ++q;
    }
    if (decimals < 0) {
        const int up = -decimals;
        if (q != 0 && (up > kMaxDigits || q > (kLimit - 1) / p10(up)))
            return std::nullopt;
        q *= p10(std::min(up, kMaxDigits));
    }
    if (q >= kLimit)
        return std::nullopt;
    return Decimal(withSign(q, m < 0), target);
}

Decimal Decimal::normalized() const {
    Int128 m = mantissa();
    int s = scale_;
    if (m == 0)
        return Decimal();
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal(m, s);
}

Decimal Decimal::truncated() const {
    const Int128 m = mantissa();
    return Decimal(withSign(magnitude(m) / p10(scale_), m < 0), 0);
}

Decimal Decimal::floor() const {
    const Int128 m = mantissa();
    UInt128 q = magnitude(m) / p10(scale_);
    if (m < 0 && magnitude(m) % p10(scale_) != 0)
        ++q;
    return Decimal(withSign(q, m < 0), 0);
}

Decimal Decimal::ceil() const {
    const Int128 m = mantissa();
    UInt128 q = magnitude(m) / p10(scale_);
    if (m > 0 && magnitude(m) % p10(scale_) != 0)
        ++q;
    return Decimal(withSign(q, m < 0), 0);
}

Decimal Decimal::abs() const {
    const Int128 m = mantissa();
    return m < 0 ? Decimal(-m, scale_) : *this;
}

Decimal Decimal::operator-() const { return Decimal(-mantissa(), scale_); }

int Decimal::compare(const Decimal& a, const Decimal& b) {
    const Int128 x = a.mantissa(), y = b.mantissa();
    if (a.scale_ == b.scale_)
        return x < y ? -1 : x > y ? 1 : 0;
    const int sx = x < 0 ? -1 : x > 0 ? 1 : 0, sy = y < 0 ? -1 : y > 0 ? 1 : 0;
    if (sx != sy)
        return sx < sy ? -1 : 1;
    // Same sign: scale the one with fewer decimals up; both stay below 10^76.
    const U256 mx = a.scale_ < b.scale_ ? scaleUp(magnitude(x), b.scale_ - a.scale_) : U256{0, magnitude(x)};
    const U256 my = b.scale_ < a.scale_ ? scaleUp(magnitude(y), a.scale_ - b.scale_) : U256{0, magnitude(y)};
    const int c = less(mx, my) ? -1 : less(my, mx) ? 1 : 0;
    return sx < 0 ? -c : c;
}

std::optional<Decimal> Decimal::add(const Decimal& a, const Decimal& b) {
    const Int128 x = a.mantissa(), y = b.mantissa();
    if (a.scale_ == b.scale_) {
        Int128 r;
        if (!__builtin_add_overflow(x, y, &r) && magnitude(r) < kLimit)
            return Decimal(r, a.scale_);
    }
    const int s = std::max(a.scale_, b.scale_);
    const U256 mx = scaleUp(magnitude(x), s - a.scale_), my = scaleUp(magnitude(y), s - b.scale_);
    const bool nx = x < 0, ny = y < 0;
    if (nx == ny)
        return finish(sum(mx, my), nx, s, false);
    if (less(mx, my))
        return finish(difference(my, mx), ny, s, false);
    return finish(difference(mx, my), nx, s, false);
}

std::optional<Decimal> Decimal::sub(const Decimal& a, const Decimal& b) { return add(a, -b); }

std::optional<Decimal> Decimal::mul(const Decimal& a, const Decimal& b) {
    const Int128 x = a.mantissa(), y = b.mantissa();
    const int s = a.scale_ + b.scale_;
    constexpr Int128 k63 = Int128(1) << 63;
    if (x > -k63 && x < k63 && y > -k63 && y < k63 && s <= kMaxScale) {
        const Int128 r = x * y;
        if (magnitude(r) < kLimit)
            return Decimal(r, s);
    }
    return finish(mul128(magnitude(x), magnitude(y)), (x < 0) != (y < 0), s, false);
}

int Decimal::divisionScale(const Decimal& a, const Decimal& b) {
    // PostgreSQL's choice (select_div_scale): weights and first digits in base 10000.
    auto weightAndFirst = [](const Decimal& v, int& weight, int& first) {
        const UInt128 mag = magnitude(v.mantissa());
        if (mag == 0) {
            weight = 0;
            first = 0;
            return;
        }
        const int p = digitsOf(mag) - 1 - v.scale_;  // 10^p <= |v| < 10^(p+1)
        weight = floorDiv4(p);
        const int below = v.scale_ + 4 * weight;  // digits of mag under the first group
        first = below >= 0 ? int(mag / p10(below)) : int(mag * p10(-below));
    };
    int w1, f1, w2, f2;
    weightAndFirst(a, w1, f1);
    weightAndFirst(b, w2, f2);
    int qweight = w1 - w2;
    if (f1 <= f2)
        --qweight;
    int rscale = 16 - qweight * 4;
    rscale = std::max({rscale, a.scale_, b.scale_, 0});
    return std::min(rscale, 1000);
}

std::optional<Decimal> Decimal::div(const Decimal& a, const Decimal& b) {
    const Int128 x = a.mantissa(), y = b.mantissa();
    if (y == 0)
        return std::nullopt;
    const bool negative = (x < 0) != (y < 0);
    int rscale = std::min(divisionScale(a, b), int(kMaxScale));
    int e = rscale - a.scale_ + b.scale_;  // |x| * 10^e / |y| has rscale decimals
    if (e > kMaxDigits) {
        rscale -= e - kMaxDigits;
        e = kMaxDigits;
    }
    const UInt128 mx = magnitude(x), my = magnitude(y);
    // A power of ten as divisor (mm to m, per cent): only the decimal point moves.
    if ((my & 1) == 0 || my == 1) {
        const int k = digitsOf(my) - 1;
        if (my == p10(k)) {
            if (e >= k)
                return finish(scaleUp(mx, e - k), negative, rscale, false);
            const int d = k - e;
            return finish(mx / p10(d), negative, rscale, mx % p10(d) >= 5 * p10(d - 1));
        }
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
        return finish(q, negative, rscale, r >= my - r);
    }
    UInt128 r = 0;
    const U256 q = divLong(num, my, r);
    return finish(q, negative, rscale, r >= my - r);
}

std::optional<Decimal> Decimal::mod(const Decimal& a, const Decimal& b) {
    const int s = std::max(a.scale_, b.scale_);
    const auto x = a.rescaled(s), y = b.rescaled(s);
    if (!x || !y || y->isZero())
        return std::nullopt;
    Int128 r = x->mantissa() % y->mantissa();
    if (r != 0 && ((r < 0) != (y->mantissa() < 0)))
        r += y->mantissa();
    return Decimal(r, s);
}

}  // namespace mivo::db
