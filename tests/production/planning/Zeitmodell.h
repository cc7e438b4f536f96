/*
 * Supplies a fixed working-time model, so that planned times in the tests can be worked out by
 * hand. It replaces two functions in a given set of services and returns the changed copy;
 * installing it is up to the caller.
 */
#pragma once

#include "time/ZeitDienste.h"

#include <QDateTime>
#include <algorithm>

namespace mivo::test {

inline constexpr qint64 kWerker = 11;
inline constexpr qint64 kOhneArbeitstage = 12;

// The model queries with one fixed model for every person: 8 hours from 07:00 Monday to Friday
// with a break 12:00-12:30; person kOhneArbeitstage has a model without a working day.
inline time::ZeitDienste festesModell(time::ZeitDienste d) {
    d.wotag = [](db::Database&, const QDate& tag, const QString&, qint64 person, qint64) {
        time::Tagesmodell m;
        m.person = person;
        m.personName = person == kOhneArbeitstage ? QStringLiteral("Nachtwächter") : QStringLiteral("Müller");
        // Otherwise the model stays without a line, as at weekends.
        if (tag.dayOfWeek() <= 5 && person != kOhneArbeitstage) {
            time::Tagzeile z;
            z.art = time::kMoFr;
            z.von = QStringLiteral("07:00");
            // 07:00 to 15:30 is 8.5 hours; less the break that leaves the 8 below, so these values
            // must change together.
            z.bis = QStringLiteral("15:30");
            z.stunden = 8;
            z.pausen = {QStringLiteral("12:00-12:30"), {}, {}, {}};
            m.modell.zeilen.push_back(z);
            m.aktuell = 0;
            m.art = time::kMoFr;
        }
        return m;
    };
    d.pauseBerechnen = [](db::Database&, const QDateTime& von, const QDateTime& bis, qint64, const QDate&, qint64) {
        double stunden = 0;
        for (QDate t = von.date(); t <= bis.date(); t = t.addDays(1)) {
            // The overlap with that day's break, whose times must match the model above. 12:15 to
            // 13:00 gives 0.25 hours; 07:00 to 08:30 gives none, since b lies before a.
            const QDateTime a = std::max(von, QDateTime(t, QTime(12, 0))), b = std::min(bis, QDateTime(t, QTime(12, 30)));
            if (b > a)
                stunden += double(a.secsTo(b)) / 3600.0;
        }
        return stunden;
    };
    return d;
}

}  // namespace mivo::test
