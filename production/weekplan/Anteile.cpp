#include "production/weekplan/Anteile.h"

#include <QLocale>

#include <cmath>

namespace mivo::production::weekplan {

double runden(double wert, int stellen) {
    const double f = std::pow(10.0, stellen);
    // The small nudge keeps 0.125 from reading as 0.12499999 before it is rounded.
    const double x = std::fabs(wert) * f * (1.0 + 1e-12);
    return std::copysign(std::floor(x + 0.5) / f, wert);
}

int anteil(double menge, double gesamt) {
    if (gesamt == 0 || runden(menge, 3) == runden(gesamt, 3))
        return 100;
    return int(runden(runden(menge / gesamt * 100.0, 2), 0));
}

double anteilWert(double gesamt, double preis, int anteilProzent) { return runden(gesamt * preis * anteilProzent / 100.0, 2); }

double mengeZuAnteil(double gesamt, double anteilProzent) { return runden(gesamt * anteilProzent / 100.0, 2); }

std::optional<double> zahlLesen(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    // A comma is the German decimal sign; without one the point is.
    const double v = t.contains(QLatin1Char(',')) ? QLocale(QLocale::German).toDouble(t, &ok) : QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace mivo::production::weekplan
