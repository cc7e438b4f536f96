#pragma once

#include <QDate>

namespace mivo::frame {

// A calendar week by ISO 8601 (weeks begin on Monday; week 1 holds the year's first Thursday)
// with the ISO week-year it belongs to: Monday 29 December 2014 is week 1 of 2015, Friday
// 1 January 2021 week 53 of 2020. Every reader and writer of week-keyed rows (week plans,
// capacity reservations) goes through here, so that no two weeks share a key.
struct Kalenderwoche {
    int kw = 0;
    int jahr = 0;
    bool operator==(const Kalenderwoche&) const = default;
    bool operator<(const Kalenderwoche& o) const { return jahr != o.jahr ? jahr < o.jahr : kw < o.kw; }
};

Kalenderwoche kalenderwoche(const QDate& tag);
// The Monday of ISO week `kw` of week-year `jahr`; invalid when that year has no such week.
QDate wochenMontag(int kw, int jahr);

}  // namespace mivo::frame
