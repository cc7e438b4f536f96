// Data steps of the task, ticket and mail-link tables.
#include "schema/Introspection.h"
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using namespace mivo::schema::fills;

MIVO_MIGRATION(aufgaben_fill_auf_nadrid2) {
    if (!ctx.db.tableExists(QStringLiteral("adresse")))
        return;
    ctx.db.exec(sql("UPDATE {aufgaben} SET {row_version} = {row_version} + 1, {auf_nadrid2} = (SELECT a.{adr_nadrid} FROM {adresse} a "
                    "WHERE a.{adr_nid} = {aufgaben}.{auf_nadrid}) "
                    "WHERE EXISTS (SELECT 1 FROM {adresse} a WHERE a.{adr_nid} = {aufgaben}.{auf_nadrid})"));
}

// One reminder row per user of every task whose reminder lies in the future. A negative user
// stands for the members of that user group (the folder with the id negated); a user met
// twice, directly and through a group, gets one row.
MIVO_MIGRATION(auferinner_from_task_reminders) {
    Database& db = ctx.db;
    if (!db.tableExists(QStringLiteral("aufgaben")))
        return;
    const QDateTime now = db.serverTime();
    const bool withUsers = db.tableExists(QStringLiteral("aufuser"));
    const bool withFolders = db.tableExists(QStringLiteral("katzuordnung"));
    QSqlQuery tasks = db.exec(sql("SELECT {auf_nid}, {auf_nuser}, {auf_tnotify} FROM {aufgaben} "
                                  "WHERE {auf_lnotify} = ? AND {row_deleted} = ? ORDER BY {auf_nid}"),
                              {true, false});
    struct Task { qint64 id; qint64 user; QDateTime notify; };
    std::vector<Task> due;
    while (tasks.next()) {
        const QDateTime t = toDateTime(tasks.value(2));
        if (t.isValid() && t > now)
            due.push_back({tasks.value(0).toLongLong(), tasks.value(1).toLongLong(), t});
    }
    for (const Task& task : due) {
        QList<qint64> assigned;
        if (withUsers) {
            QSqlQuery u = db.exec(sql("SELECT {afu_nperid} FROM {aufuser} WHERE {afu_naufid} = ? AND {row_deleted} = ? "
                                      "ORDER BY {afu_nid}"),
                                  {task.id, false});
            while (u.next())
                assigned << u.value(0).toLongLong();
        }
        if (assigned.isEmpty())
            assigned << task.user;
        QList<qint64> users;
        QSet<qint64> seen;
        for (qint64 a : assigned) {
            if (a >= 0) {
                if (!seen.contains(a)) {
                    seen.insert(a);
                    users << a;
                }
                continue;
            }
            if (!withFolders)
                continue;
            QSqlQuery m = db.exec(sql("SELECT DISTINCT {akt_nzuord} FROM {katzuordnung} WHERE {akt_nkatid} = ? "
                                      "AND {row_deleted} = ? ORDER BY {akt_nzuord}"),
                                  {-a, false});
            while (m.next()) {
                const qint64 member = m.value(0).toLongLong();
                if (!seen.contains(member)) {
                    seen.insert(member);
                    users << member;
                }
            }
        }
        for (qint64 user : users) {
            const QVariant existing = db.scalar(sql("SELECT {eri_nid} FROM {auferinner} WHERE {eri_naufid} = ? AND {eri_nperid} = ?"),
                                                {task.id, user});
            if (existing.isValid()) {
                db.exec(sql("UPDATE {auferinner} SET {row_version} = {row_version} + 1, {eri_tnotify} = ? WHERE {eri_nid} = ?"),
                        {dateTimeText(task.notify), existing});
            } else {
                db.exec(sql("INSERT INTO {auferinner} ({eri_nid}, {eri_naufid}, {eri_nperid}, {eri_tnotify}, {eri_lisnotify}) "
                            "VALUES (?, ?, ?, ?, ?)"),
                        {db.nextId(QStringLiteral("auferinner"), QStringLiteral("eri_nid")), task.id, user,
                         dateTimeText(task.notify), false});
            }
        }
    }
}

// The item ids of the mail and fax system move out of the sales documents, which drop the
// field later in the same run.
MIVO_MIGRATION(auftobit_from_auf_cid) {
    Database& db = ctx.db;
    if (!hasColumn(db, QStringLiteral("auftrag"), QStringLiteral("auf_cid")))
        return;
    QSqlQuery docs = db.exec(sql("SELECT {auf_nid}, {auf_cid} FROM {auftrag} WHERE {row_deleted} = ? AND {auf_cid} <> '' "
                                 "ORDER BY {auf_nid}"),
                             {false});
    QList<QVariantList> rows;
    while (docs.next())
        rows.append({docs.value(0), docs.value(1).toString().trimmed()});
    for (const QVariantList& r : rows) {
        if (r.at(1).toString().isEmpty())
            continue;
        db.exec(sql("INSERT INTO {auftobit} ({ato_nid}, {ato_naufid}, {ato_cid}) VALUES (?, ?, ?)"),
                {db.nextId(QStringLiteral("auftobit"), QStringLiteral("ato_nid")), r.at(0), r.at(1).toString().left(100)});
    }
}

// Booked hours of the live time bookings that name the ticket.
MIVO_MIGRATION(ticket_fill_tic_nist) {
    if (!hasColumn(ctx.db, QStringLiteral("istzeit"), QStringLiteral("ist_nticid")))
        return;
    ctx.db.exec(sql("UPDATE {ticket} SET {row_version} = {row_version} + 1, {tic_nist} = (SELECT ROUND(CAST(SUM(i.{ist_nte}) AS NUMERIC), 2) FROM {istzeit} i "
                    "WHERE i.{ist_nticid} = {ticket}.{tic_nid} AND i.{row_deleted} = ?) "
                    "WHERE EXISTS (SELECT 1 FROM {istzeit} i WHERE i.{ist_nticid} = {ticket}.{tic_nid} AND i.{row_deleted} = ?)"),
                {false, false});
}
