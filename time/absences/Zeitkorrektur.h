#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::absences {

// A working-time model offered for a missing shift: `aze_nid`, `aze_cbez`.
using Modellliste = std::vector<std::pair<qint64, QString>>;
// Asks which model the person works in that week; an empty answer adds no shift record.
// Without one the run asks through the message service's text input.
using SchichtFrage = std::function<QString(const QString& personName, int woche, const Modellliste& modelle)>;

struct ZeitkorrekturBericht {
    int tage = 0;         // days built or touched
    int entfernt = 0;     // days removed to be rebuilt
    int umgehaengt = 0;   // bookings moved to a rebuilt day
    int schichten = 0;    // shift records added
};

// `zeitkorrektur` for one person from `von` to `bis`: rebuilds the days that have come and go
// bookings from those stamps (rounded), the model's breaks and target. A go pairs with the
// person's latest come within the 18 hours before it; pairs count on the come's date. A day
// with an absence booking is kept and gains the hours of its pairs; a day without come and go
// bookings is left as it is. The bookings of a removed day move to the day rebuilt for its
// date. Shift records asked for are committed at once; the days and bookings stay pending in
// the session for the form's OK. False (nothing done) without a person.
bool zeitkorrektur(db::DataSession& session, qint64 person, const QDate& von, const QDate& bis, ZeitkorrekturBericht* bericht = nullptr,
                   const SchichtFrage& frage = {});

}  // namespace mivo::time::absences
