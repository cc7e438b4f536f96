#pragma once

#include "time/imports/Fremddatenbank.h"
#include "time/imports/Importbericht.h"

#include <QDateTime>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::imports {

struct Velmoraauftrag {
    QString zeitdatenbank;        // connection text of the time database (setting velmorapze)
    QString produktionsdatenbank;  // of the production database (setting velmorawws)
    Fremdverbindung verbindung = odbcVerbindung;
    QDateTime jetzt = QDateTime::currentDateTime();
    // Runs between reading and writing; a test changes a row there as a second user would.
    std::function<void()> vorDemSchreiben;
};

// `velmorabde`: the in-house system's days, come and go, absences, today's order starts and the
// work results since the start date (1 January 2007 on an empty booking table, else 31 days
// back) become working days, time bookings, day plans, week plans, production orders and target
// times. Only rows this import made are rebuilt; each keeps its id from run to run. Every
// outside value is a bound parameter. Everything outside is read before anything is written,
// and the rows are written in one transaction: a failed connection ("Verbindung
// fehlgeschlagen"), a failed query or a conflict with another user's save change nothing.
Importbericht velmoraImport(db::DataSession& session, const Velmoraauftrag& auftrag);

// `velmorabde2(cauftrag)`: the same for one sales order's order starts and results, all dates.
// Production orders' in-production and finish dates are left alone.
Importbericht velmoraAuftragImport(db::DataSession& session, const Velmoraauftrag& auftrag, const QString& cauftrag);

// The booking kind and cost-centre kind of a day-journal absence code (by its beginning);
// kind 0 for a code that books nothing.
std::pair<int, int> abwesenheitsart(const QString& code);

}  // namespace mivo::time::imports
