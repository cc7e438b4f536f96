#include "schema/NewTenant.h"

#include "schema/Introspection.h"
#include "schema/UpdateRun.h"

#include "platform/db/RecordLockService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace mivo::schema {

void createTenantSchema(db::Database& db, const Registry& registry) {
    if (!tableNames(db).isEmpty())
        throw std::runtime_error(QStringLiteral("Die Datenbank %1 enthält bereits Tabellen; ein neuer Mandant braucht eine leere Datenbank.")
                                     .arg(db.connectionInfo().describe())
                                     .toStdString());
    UpdateOptions options;
    options.programVersion = QCoreApplication::applicationVersion();
    const UpdateResult r = UpdateRun(db, registry).run(options);
    if (r.status == UpdateResult::Status::Locked)
        throw std::runtime_error(r.message.toStdString());
    if (!r.ok()) {
        QString text = QStringLiteral("Der neue Mandant konnte nicht vollständig angelegt werden:");
        for (const StepFailure& f : r.failures)
            text += QStringLiteral("\n%1: %2").arg(f.table, f.message);
        throw std::runtime_error(text.toStdString());
    }
}

namespace {

// An existing file is looked at read-only first: opening it for writing would already change
// its header (journal mode), and a file that holds anything is never made a new tenant.
void refuseOccupiedFile(const QString& path) {
    if (QFileInfo(path).size() == 0)
        return;
    QString problem;
    try {
        auto probe = db::Database::openReadOnly(db::ConnectionInfo::sqlite(path));
        if (!tableNames(*probe).isEmpty())
            problem = QStringLiteral("enthält bereits Tabellen (einen Mandanten oder eine andere Datenbank)");
    } catch (const db::DbError&) {
        problem = QStringLiteral("ist keine lesbare SQLite-Datenbank");
    }
    if (!problem.isEmpty())
        throw std::runtime_error(QStringLiteral("Die Datei %1 %2; ein neuer Mandant braucht eine neue oder leere "
                                                "Datei. Sie wurde nicht verändert.")
                                     .arg(QDir::toNativeSeparators(path), problem)
                                     .toStdString());
}

}  // namespace

void createTenantDatabase(const db::ConnectionInfo& info, const Registry& registry) {
    const bool newFile = info.engine == db::Engine::SQLite && !QFileInfo::exists(info.path);
    if (info.engine == db::Engine::SQLite && !newFile)
        refuseOccupiedFile(info.path);
    try {
        auto db = db::Database::open(info);
        createTenantSchema(*db, registry);
    } catch (...) {
        // A half-made tenant file would pass for a tenant later; only a file made here goes.
        if (newFile) {
            QFile::remove(info.path);
            QFile::remove(db::RecordLockService::companionFile(info.path));
        }
        throw;
    }
}

}  // namespace mivo::schema
