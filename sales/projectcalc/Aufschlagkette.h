#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <array>
#include <optional>

namespace mivo::sales::projectcalc {

using db::Decimal;

// The three successive surcharges of a calculation: each value is the one before divided by
// (100 − percentage) / 100, rounded to 2 decimals; the last one is the calculation's value.
struct Aufschlagkette {
    std::array<Decimal, 3> werte;
    Decimal endwert() const { return werte[2]; }
};

// Nullopt when a percentage is 100 or more: the chain would divide by zero or turn the sign.
std::optional<Aufschlagkette> aufschlagkette(const Decimal& preis, const std::array<Decimal, 3>& prozent);

inline const QString kAufschlagZuHoch = QStringLiteral("Ein Aufschlag muss kleiner als 100 % sein.");

// A default percentage as it is stored in the global settings: with its decimals, right-aligned
// in ten characters; and read back (an empty or unreadable text is 0).
QString prozentAlsEinstellung(const Decimal& prozent);
Decimal prozentAusEinstellung(const QString& text);

// The percentage as the print shows it: "12,50 %".
QString prozentText(const Decimal& prozent);

}  // namespace mivo::sales::projectcalc
