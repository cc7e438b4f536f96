#pragma once

#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QString>

#include <set>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// One article group's line of a discount request.
struct RabattanfrageZeile {
    QString gruppe;  // agr_cbez, trimmed; empty when the group is gone
    db::Decimal grenze, wert;
};

// An open discount request (`raa_nstate` open) with its document and lines.
struct OffeneRabattanfrage {
    qint64 nid = 0, naufid = 0;
    QString nummer, kunde, angefragtVon;  // document number, customer short name, requester's name
    QDateTime angefragtAm;
    std::vector<RabattanfrageZeile> zeilen;  // in the order they were entered
};

// The open requests, oldest first; requests of deleted documents are left out.
std::vector<OffeneRabattanfrage> offeneRabattanfragen(db::Database& database);

// Whether the person may approve or refuse discount requests (`per_lrabatt`).
bool darfRabattanfragenBeantworten(db::Database& database, qint64 perid);

// The question put to the approver.
QString rabattanfrageFrage(const OffeneRabattanfrage& a);

// Approves or refuses the request as `perid` at `am` through the commit pipeline; false when it
// is no longer open (someone else answered it first) or the write failed (`fehler` set then).
bool rabattanfrageBeantworten(db::DataSession& session, qint64 raaNid, bool genehmigt, qint64 perid, const QDateTime& am,
                              QString* fehler = nullptr);

// The round of the main window's reminder timer: a user who may answer is asked about each
// open request, Yes approves, No refuses, Cancel puts it back for the rest of this program run
// (`zurueckgestellt`); it stays open for the others. Everyone else is left alone.
void rabattanfragenRunde(db::Database& database, qint64 perid, std::set<qint64>& zurueckgestellt, const QDateTime& jetzt);

}  // namespace mivo::sales
