#pragma once

#include "navigator/entries/CopyRows.h"
#include "navigator/entries/EntryCopy.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::navigator::entries {

// The answers given for one entry before its transaction begins.
struct EntryAnswers {
    bool calculation = false;  // "Kalkulation kopieren" for this document
    bool bomExchange = false;  // revision of an article: "in den Stücklisten austauschen"
    bool moveBoms = false;     // the positions' order bills of material go to the copy
    bool moveTimes = false;    // the positions' time bookings go to the copy (revisions)
    std::optional<bool> shortage;  // a purchase order: "Nachbestellung in Folge von Mangel?"
};

// One entry being copied, inside its transaction.
struct EntryContext {
    db::Database& db;
    db::DataSession& session;
    const CopyRequest& request;
    int user = 0;
    QString folderKey;
    qint64 folder = 0;
    qint64 source = 0;
    qint64 copy = 0;
    bool hasMass = false;
    double mass = 0;
    qint64 supplier = 0;   // multi-supplier mode
    EntryAnswers answers;
    QString logLine;       // written to copy.log once the entry is committed
    QStringList notices;   // shown once the entry is committed
    QHash<QString, QHash<qint64, qint64>> altneu;  // table -> old id -> new id
    QDate today;
};

// The ids of the live rows of `table` whose `field` equals `value`, in key order.
std::vector<qint64> idsWhere(db::Database& db, const QString& table, const QString& field, qint64 value);
// The dependent rows of the type's list and their relinks.
void copyDependents(EntryContext& entry, const std::vector<DependentLine>& lines);
// The revision steps of the table, in place of drawing a number.
void reviseEntry(EntryContext& entry, const QString& sourceNumber);
// Holds the row for the rest of the open transaction: PostgreSQL locks it for update, SQLite's
// write transaction holds every row.
void holdRow(db::Database& db, const QString& table, qint64 id);

}  // namespace mivo::navigator::entries
