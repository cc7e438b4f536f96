#pragma once

#include <QString>
#include <optional>

namespace mivo::production::weekplan {

// Rounds half away from zero to `stellen` decimals, as the stored fields do.
double runden(double wert, int stellen);

// The share of `menge` in the position quantity `gesamt`, whole percent as stored: 100 when
// both are equal or the position has no quantity.
int anteil(double menge, double gesamt);
// The value of a share: quantity x unit price x share / 100, rounded to cents.
double anteilWert(double gesamt, double preis, int anteilProzent);
// The quantity of a typed share: quantity x share / 100, rounded to 2 places.
double mengeZuAnteil(double gesamt, double anteilProzent);

// A quantity or share as typed ("1,5", "1.5", "1.000,5"); none when it is no number.
std::optional<double> zahlLesen(const QString& text);
inline constexpr const char* kKeineZahl = "Bitte geben Sie eine Zahl ein.";

}  // namespace mivo::production::weekplan
