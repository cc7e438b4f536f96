#pragma once

#include "platform/db/Database.h"
#include "schema/Introspection.h"
#include "schema/Registry.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::schema {

// One table's part of the update run, in two phases that the caller wraps in a transaction
// each. structure(): create the table, or add, alter and index its fields, and append default
// rows; a data migration that this makes due is journaled as pending in the same transaction.
// migrations(): run after every table's structure, so that a migration may read any table:
// the pending, not yet done and every-run migrations, then the drop of removed fields (after
// the migrations that copy their values). Both throw on the first failing statement and on a
// change they refuse (one that would lose data); a rolled-back phase is redone by the next run.
class TableStep {
public:
    TableStep(db::Database& db, const TableSpec& table, QString programVersion,
              std::function<void(const QString&)> progress);
    void structure();
    void migrations();
    // Whether migrations() has anything to do for the table.
    static bool hasSecondPhase(const TableSpec& table);
    // Statements of the step itself that changed structure or rows (data migrations not counted).
    int statements() const { return statements_; }
    // What the step did to rows that the user should know of (duplicates set aside before a
    // unique index), in German; valid once the step's transaction committed.
    const QStringList& notes() const { return notes_; }

private:
    void exec(const QString& sql, const QVariantList& params = {});
    const std::vector<ColumnInfo>& columns();  // read again after every statement of the step
    void create();
    void repairKey(const std::vector<ColumnInfo>& columns);
    bool keyNeedsRepair(const std::vector<ColumnInfo>& columns) const;
    void rebuild(const std::vector<ColumnInfo>& columns, bool renumberKeys);
    void addMissingColumns(const std::vector<ColumnInfo>& columns);
    void setDeclaredDefaults(std::vector<ColumnInfo>& columns);
    void alterChangedColumns(std::vector<ColumnInfo>& columns);
    void refuseDataLoss(const FieldSpec& field, const ColumnInfo& column);
    void dropRemovedColumns(const std::vector<ColumnInfo>& columns);
    void reconcileIndexes(bool dropOnly);
    void seed(bool created);
    void insertRow(const std::vector<std::pair<QString, QVariant>>& row);
    void runMigration(const MigrationSpec& m);
    bool fillsEmptyTable(const QString& migrationId) const;
    void say(const QString& text);

    db::Database& db_;
    const TableSpec& t_;
    QString programVersion_;
    std::function<void(const QString&)> progress_;
    QStringList added_;
    QStringList notes_;
    int statements_ = 0;
    std::vector<ColumnInfo> columns_;
    bool columnsValid_ = false;
};

// A value as the engine stores it for a field type (dates as text on SQLite, logicals as 0/1).
QVariant storageValue(db::Engine engine, db::FieldType type, const QVariant& value);

}  // namespace mivo::schema
