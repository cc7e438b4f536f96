/*
 * Does the week arithmetic of the planning on pairs of week and ISO week-year. The other functions
 * lean on the Monday of a week, whose invalid date marks a week that does not exist, and callers
 * test for that.
 */
#include "production/weekplan/Wochen.h"

#include <QLocale>

namespace mivo::production::weekplan {

int letzteWoche(int jahr) {
    // 28 December always lies in the year's last week.
    return jahr < 1 ? 0 : QDate(jahr, 12, 28).weekNumber();
}

frame::Kalenderwoche folgendeWoche(int kw, int jahr) {
    if (kw + 1 > letzteWoche(jahr))
        return {1, jahr + 1};
    return {kw + 1, jahr};
}

QDate montag(int kw, int jahr) { return frame::wochenMontag(kw, jahr); }

frame::Kalenderwoche vorgabeWoche(const QDate& heute) { return frame::kalenderwoche(heute.addDays(7)); }

int jahrZurWoche(int kw, const QDate& heute) {
    const frame::Kalenderwoche jetzt = frame::kalenderwoche(heute);
    // Seen from week 50 of 2024, a typed 52 means 2024 and a typed 3 means 2025.
    return kw >= jetzt.kw ? jetzt.jahr : jetzt.jahr + 1;
}

bool wocheErlaubt(int kw) { return kw >= 0 && kw <= 53; }

QDate gleicherWochentag(const QDate& alt, int kw, int jahr) {
    const QDate m = montag(kw, jahr);
    if (!m.isValid() || !alt.isValid())
        return {};
    // Qt counts Monday as 1, so Monday adds 0 days and Sunday 6.
    return m.addDays(alt.dayOfWeek() - 1);
}

Monatsteilung monatsteilung(int kw, int jahr) {
    Monatsteilung t;
    if (kw == 0 || jahr == 0)
        return t;
    const QDate m = montag(kw, jahr);
    if (!m.isValid()) {
        t.gueltig = false;
        return t;
    }
    const QDate naechster = m.addDays(7);
    // Monday 29 April 2024 is followed by Monday 6 May, so that week is split and labelled with
    // May.
    if (naechster.month() != m.month()) {
        t.geteilt = true;
        t.beschriftung = QStringLiteral("davon im ") + QLocale(QLocale::German).standaloneMonthName(naechster.month());
    }
    return t;
}

}  // namespace mivo::production::weekplan
