/*
 * Adds up a vacation date by date, each date giving a share between 0 and 1 that weekends,
 * holidays and the two December days then lower. Missing or unreadable times become midnight, so
 * they give a full first day but only half a last day.
 */
#include "time/lists/UrlaubArbeitstage.h"

#include "time/Zeittext.h"

#include <algorithm>

namespace mivo::time::lists {

namespace {
QTime zeitOderMitternacht(const QString& text) { return uhrzeit(text).value_or(QTime(0, 0)); }
}  // namespace

double urlaubsArbeitstage(const QDate& von, const QString& vonZeit, const QDate& bis, const QString& bisZeit,
                          const QSet<QDate>& feiertage) {
    if (!von.isValid() || !bis.isValid() || bis < von)
        return 0;
    const QTime dreizehn(13, 0);
    const double beginn = zeitOderMitternacht(vonZeit) <= dreizehn ? 1.0 : 0.5;
    const double ende = zeitOderMitternacht(bisZeit) > dreizehn ? 1.0 : 0.5;
    double tage = 0;
    for (QDate d = von; d <= bis; d = d.addDays(1)) {
        double anteil = 1;
        // Both shares describe the same day, so one whole day comes off: 08:00 to 12:00 gives 1 +
        // 0.5 - 1 = 0.5, and 14:00 to 12:00 gives 0.
        if (d == von && d == bis)
            anteil = beginn + ende - 1;
        else if (d == von)
            anteil = beginn;
        else if (d == bis)
            anteil = ende;
        if (d.dayOfWeek() >= 6 || feiertage.contains(d))
            anteil = 0;
        else if (d.month() == 12 && (d.day() == 24 || d.day() == 31))
            anteil = std::min(anteil, 0.5);
        tage += std::max(anteil, 0.0);
    }
    return tage;
}

}  // namespace mivo::time::lists
