#pragma once

#include "platform/db/Decimal.h"

#include <stdexcept>

// Exact arithmetic for the price and quantity routines: every step is a Decimal, an overflow
// is an error instead of a wrong number.
namespace mivo::articles::rechnen {

using db::Decimal;

[[noreturn]] inline void ueberlauf() { throw std::overflow_error("Numerischer Überlauf"); }

inline Decimal add(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!Decimal::add(a, b, r))
        ueberlauf();
    return r;
}
inline Decimal sub(const Decimal& a, const Decimal& b) { return add(a, -b); }
inline Decimal mul(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!Decimal::mul(a, b, r))
        ueberlauf();
    return r;
}
// b must not be zero.
inline Decimal div(const Decimal& a, const Decimal& b) {
    const auto r = Decimal::div(a, b);
    if (!r)
        ueberlauf();
    return *r;
}
// Commercial rounding: halves away from zero.
inline Decimal runden(const Decimal& a, int decimals) {
    const auto r = a.rescaled(decimals);
    if (!r)
        ueberlauf();
    return *r;
}
inline Decimal zahl(int n) { return Decimal(n); }

}  // namespace mivo::articles::rechnen
