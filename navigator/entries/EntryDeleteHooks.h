#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::navigator {

// One row a delete changed, as the bin row keeps it.
struct MarkedRow {
    QString table;
    qint64 id = 0;
};

// Routines of the sales positions that deleting and restoring entries reach; their subsystem
// registers them at start. Each works in the caller's session and open transaction.
//
// `pos_löschen` for a whole document: marks every position of the document with its own
// dependent rows deleted, rechecks the positions they came from, appends every row it marked to
// `marked` and returns an empty text, or the German reason it cannot.
using PositionDelete = std::function<QString(db::DataSession& session, qint64 document, std::vector<MarkedRow>& marked)>;
// `pos_pruefen(document, 0, 13, false, true)`: rechecks a sales document's state; empty text or the reason.
using DocumentRecheck = std::function<QString(db::DataSession& session, qint64 document)>;

// `checkurlaub` of the working-time subsystem, as the absence calendar's delete and restore use
// it: the id of the absence task (`aufgaben`) of the person on the day, among the live tasks or,
// with `deleted`, among those marked deleted; 0 when there is none.
using AbsenceTaskLookup = std::function<qint64(db::Database& db, qint64 person, const QDate& day, bool deleted)>;
// Deletes a task's item in the mail and fax server: the first task item whose status time is
// `auf_toutlook` or whose server id is `auf_ntobitid`. Empty text, or the German reason it
// could not. The server is no part of the transaction: it is called after the task's commit.
using TaskServerDelete = std::function<QString(const QDateTime& statusTime, qint64 serverId)>;

void registerPositionDelete(PositionDelete routine);  // empty: unregisters
void registerDocumentRecheck(DocumentRecheck routine);
void registerAbsenceTaskLookup(AbsenceTaskLookup routine);
void registerTaskServerDelete(TaskServerDelete routine);
const PositionDelete& positionDelete();
const DocumentRecheck& documentRecheck();
const AbsenceTaskLookup& absenceTaskLookup();
const TaskServerDelete& taskServerDelete();

// The names the "nicht verfügbar" messages give the two routines above.
inline QString absenceLookupName() { return QStringLiteral("checkurlaub"); }
inline QString taskServerName() { return QStringLiteral("Aufgabe im Mail- und Faxserver löschen"); }

}  // namespace mivo::navigator
