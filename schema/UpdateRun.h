#pragma once

#include "platform/db/Database.h"
#include "schema/Registry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::schema {

struct UpdateOptions {
    QString programVersion;  // recorded with the stamp and the migration journal
    // Status texts while the run works ("Ergänze Feld: ...", "Erstelle Index: ..."); may be empty.
    std::function<void(const QString&)> progress;
    // The running program file; when given, the run removes its one-off update script
    // ("<name>update.txt" beside it) and makes the folder "symbole" there.
    QString programFile;
    // Global settings, for the settings the run migrates; both may be empty.
    std::function<QString(const QString& key)> getSetting;
    std::function<void(const QString& key, const QString& value)> saveSetting;
};

struct StepFailure {
    QString table;
    QString message;
};

struct UpdateResult {
    enum class Status {
        Done,        // every step succeeded; the stamp is written
        Incomplete,  // some steps failed; the stamp is unchanged and the next run tries again
        Locked,      // another run holds the update lock; nothing was done
    };
    Status status = Status::Done;
    QString message;  // for Locked: the text to show
    std::vector<StepFailure> failures;
    int statements = 0;  // DDL and data statements issued that changed something
    // What the committed steps did to rows that the user should know of (duplicate rows set
    // aside so that a unique index could be made), in German, one line each.
    QStringList notes;

    bool ok() const { return status == Status::Done; }
    // German text for the user: the notes when done (empty without any), the lock message, or
    // the failed steps followed by the notes.
    QString text() const;
};

// Brings a tenant database to the registry: takes the update lock first, then runs one step
// per table in registry order, each in its own transaction (create, or add, alter and drop
// fields; indexes; default rows; data migrations), and writes the stamp only when every
// step succeeded. A run over an up-to-date tenant issues no DDL and changes no row. Call it
// outside a transaction, on a connection of its own or the login's.
class UpdateRun {
public:
    explicit UpdateRun(db::Database& db, const Registry& registry = Registry::instance());
    UpdateResult run(const UpdateOptions& options = {});

private:
    db::Database& db_;
    const Registry& registry_;
};

// Whether the tenant's stamp differs from the registry (or is missing).
bool schemaBehind(db::Database& db, const Registry& registry = Registry::instance());

// Tables the update drops when present: local copies of earlier versions.
QStringList obsoleteTables();

// The run's steps outside the database, done under the lock before the table steps: the
// program folder's update script and symbol folder, and the settings migration of "schlussrg"
// (1 becomes "ar_kumuliert" = 1 and "schlussrg" = 0).
void runPrologue(const UpdateOptions& options);

}  // namespace mivo::schema
