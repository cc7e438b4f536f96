#include "frame/procs/Kalenderwoche.h"

namespace mivo::frame {

Kalenderwoche kalenderwoche(const QDate& tag) {
    if (!tag.isValid())
        return {};
    Kalenderwoche w;
    w.kw = tag.weekNumber(&w.jahr);
    return w;
}

QDate wochenMontag(int kw, int jahr) {
    // 4 January always lies in week 1; 28 December always in the year's last week.
    if (kw < 1 || jahr < 1 || kw > QDate(jahr, 12, 28).weekNumber())
        return {};
    const QDate vierter(jahr, 1, 4);
    return vierter.addDays(1 - vierter.dayOfWeek() + 7 * (kw - 1));
}

}  // namespace mivo::frame
