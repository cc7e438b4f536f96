#pragma once

#include "time/imports/Importbericht.h"

#include <QDate>
#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::imports {

// A clock number of the terminal tables: hours before the point, minutes as two decimals
// (7.45 is 07:45). Invalid for minutes above 59 or hours above 24.
QTime uhrzahl(double wert);

struct Terminalauftrag {
    QString ordner;                       // the folder of `mvs` and `def` (setting kabapath)
    QDate heute = QDate::currentDate();   // stamps after it are not read
    // Runs between reading and writing; a test changes a row there as a second user would.
    std::function<void()> vorDemSchreiben;
};

// `kaba`: rebuilds, from the terminal tables, every stamped day of every person with a badge:
// the working day (made when missing, left as it stands otherwise), the come and go bookings,
// the work bookings and their day plans. Only rows this import made before are rebuilt; a day
// plan made by the planner keeps its own hours and gains the bookings' hours. Everything is
// read before anything is written, and written in one transaction: a missing folder or table,
// a broken file or a conflict with another user's save leaves the tenant as it was.
Importbericht terminalImport(db::DataSession& session, const Terminalauftrag& auftrag);

}  // namespace mivo::time::imports
