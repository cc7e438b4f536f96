#pragma once

#include "platform/db/CommitPipeline.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
struct TableMeta;
}  // namespace mivo::db

namespace mivo::frame {

// A table's change state on the tenant, read in one statement: its rows (deleted ones
// included), its highest key and the sum of its row versions, with the layout the program
// reads it in. Keys are never issued twice (new rows always lie above every key a row has or
// had), every update raises row_version and rows leave a table only through the
// reorganisation; so any committed change moves at least one of the three numbers, and equal
// states mean equal contents. Key-less tables have no such state and are never copied.
struct TableChangeState {
    qint64 rows = 0;
    qint64 highestKey = 0;
    qint64 versions = 0;
    QString layout;
    bool operator==(const TableChangeState&) const = default;
};
TableChangeState tableChangeState(db::Database& database, const db::TableMeta& table);

// Tables that always stay on the tenant: locks, online users, history, deletion logs, key
// marks, counters and number ranges.
bool neverCopied(const QString& table);

// The workstation's local working copy of a tenant ("lokale_db" = "1"): reads of the named
// tables come from a SQLite copy in the program's temporary folder, refreshed table by table
// when the tenant's change state differs from the one the copy was made at; every write goes
// straight to the tenant through the normal commit (stamps, history, conflicts), and keys are
// drawn only there.
class WorkingCopy {
public:
    // tables: the tables to serve from the copy (key-less and never-copied ones are served
    // from the tenant). The copy's layouts come from the tenant's catalog. A damaged copy
    // file is removed and made anew.
    WorkingCopy(db::Database& tenant, QString file, QStringList tables);
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    // How old a check may be before a read checks again (nrefreshrate); 0 = at every read.
    void setRefreshSeconds(int seconds) { refreshSeconds_ = seconds; }
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    // Receives "Kopiere Datei <table>" while a table is copied.
    void setStatus(std::function<void(const QString&)> status) { status_ = std::move(status); }

    // Checks every table and copies the stale ones; returns how many were copied.
    int refreshAll();
    // Checks one table now and copies it when stale; true when it was copied.
    bool refresh(const QString& table);
    bool serves(const QString& table) const;

    // The database a read of the table goes to: the copy (checked again when its last check
    // is older than the refresh interval) or, for a table the copy does not serve, the tenant.
    db::Database& readFrom(const QString& table);
    db::Database& local() { return *local_; }
    db::Database& tenant() { return tenant_; }

    // Writes the pending rows of a cursor opened on the copy to the tenant in one commit: a
    // changed or deleted row as an update of the version the copy read (so a row changed on
    // the tenant meanwhile merges or is a conflict, never overwritten), an appended row as a
    // new row with a key drawn on the tenant. On success the cursor's changes are dropped
    // and the table is copied again; on a conflict or error nothing is written and the
    // cursor keeps them.
    db::CommitResult write(db::Cursor& fromCopy, const db::CommitOptions& options = {});

private:
    const db::TableMeta& meta(const QString& table) const;
    void openLocal();
    std::optional<TableChangeState> storedState(const QString& table);
    void copyTable(const db::TableMeta& table, const TableChangeState& state);
    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTimeUtc(); }

    db::Database& tenant_;
    QString file_;
    QStringList tables_;
    std::unique_ptr<db::Database> local_;
    QHash<QString, QDateTime> checked_;
    int refreshSeconds_ = 30;
    std::function<QDateTime()> clock_;
    std::function<void(const QString&)> status_;
};

}  // namespace mivo::frame
