#pragma once

#include "platform/db/Decimal.h"

// Decimal arithmetic of the costing lists: an overflow keeps the left operand (a figure far
// beyond any order's value), so a list is never cut short by one absurd line.
namespace mivo::production::calc {

using db::Decimal;

inline Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
inline Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }
inline Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(a); }
// Division by zero gives 0.
inline Decimal geteilt(const Decimal& a, const Decimal& b) { return b.isZero() ? Decimal() : Decimal::div(a, b).value_or(a); }
// Two decimals, halves away from zero.
inline Decimal r2(const Decimal& a) { return a.rescaled(2).value_or(a); }

}  // namespace mivo::production::calc
