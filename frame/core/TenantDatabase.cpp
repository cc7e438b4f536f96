#include "frame/core/TenantDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/WritableFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mivo::frame {

namespace {
TenantDatabaseCreator& creatorSlot() {
    static TenantDatabaseCreator creator = [](db::Database&) {};
    return creator;
}
}  // namespace

void setTenantDatabaseCreator(TenantDatabaseCreator creator) {
    creatorSlot() = creator ? std::move(creator) : [](db::Database&) {};
}

const TenantDatabaseCreator& tenantDatabaseCreator() { return creatorSlot(); }

bool holdsDatabase(const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    return QFileInfo(dir.filePath(kTenantDatabaseFile)).isFile() ||
           QFileInfo(dir.filePath(kServerConfigFile)).isFile();
}

bool tenantConnection(const QString& folder, db::ConnectionInfo& info, QString& message) {
    const QDir dir(folder);
    const QString cfgPath = dir.filePath(kServerConfigFile);
    if (QFileInfo(cfgPath).isFile()) {
        const ini::IniFile cfg = ini::IniFile::load(cfgPath);
        const QString section = QStringLiteral("Connection");
        const QString server = cfg.value(section, QStringLiteral("Server"), QString());
        const QString database = cfg.value(section, QStringLiteral("Database"), QString());
        if (!cfg.ok() || server.isEmpty() || database.isEmpty()) {
            message = QStringLiteral("Die Serververbindung in %1 ist unvollständig oder nicht "
                                     "lesbar (benötigt werden Server und Database im Abschnitt "
                                     "[Connection]).")
                          .arg(QDir::toNativeSeparators(cfgPath));
            return false;
        }
        bool portOk = false;
        int port = cfg.value(section, QStringLiteral("Port"), QStringLiteral("5432")).toInt(&portOk);
        if (!portOk || port <= 0)
            port = 5432;
        info = db::ConnectionInfo::postgres(server, port, database,
                                            cfg.value(section, QStringLiteral("User"), QString()),
                                            QString());
        return true;
    }
    const QString file = dir.filePath(kTenantDatabaseFile);
    if (!QFileInfo(file).isFile()) {
        message = QStringLiteral("Im Datenordner %1 wurde keine Datenbank gefunden.")
                      .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    info = db::ConnectionInfo::sqlite(file);
    return true;
}

bool isValidTenantName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[\\w\\-]{1,60}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(name).hasMatch();
}

QString tenantFolderName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("daten") : QStringLiteral("daten.") + name;
}

NewTenantResult createTenantFolder(const QString& parent, const QString& name) {
    NewTenantResult result;
    if (!name.isEmpty() && !isValidTenantName(name)) {
        result.message = QStringLiteral("Der Mandantenname \"%1\" ist ungültig. Erlaubt sind "
                                        "Buchstaben, Ziffern, \"_\" und \"-\".")
                             .arg(name);
        return result;
    }
    const QString folder = QDir(parent).filePath(tenantFolderName(name));
    result.folder = QDir(folder).absolutePath();
    if (holdsDatabase(folder)) {
        result.message = QStringLiteral("Im Ordner %1 gibt es bereits eine Datenbank. Sie wird "
                                        "nicht verändert.")
                             .arg(QDir::toNativeSeparators(result.folder));
        return result;
    }
    if (!os::ensureFolder(folder) || !os::isWritableFolder(folder)) {
        result.message = QStringLiteral("Der Ordner %1 kann nicht angelegt oder beschrieben "
                                        "werden.")
                             .arg(QDir::toNativeSeparators(result.folder));
        return result;
    }
    // Built under a working name and renamed at the end: a failure leaves no half-made tenant.
    const QString target = QDir(folder).filePath(kTenantDatabaseFile);
    const QString working = target + QStringLiteral(".neu");
    // The database file and its companions (journal, key counters, lock file).
    const auto removeWorkingFiles = [&working] {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(working + suffix);
        QFile::remove(db::Database::idCounterFile(working));
        QFile::remove(db::RecordLockService::companionFile(working));
    };
    removeWorkingFiles();
    try {
        {
            auto db = db::Database::open(db::ConnectionInfo::sqlite(working));
            tenantDatabaseCreator()(*db);
            // The file must stand alone when it is renamed.
            db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        if (!QFile::rename(working, target))
            throw std::runtime_error("rename failed");
        // The key counters go along with the file; the lock file is made anew when needed.
        QFile::rename(db::Database::idCounterFile(working), db::Database::idCounterFile(target));
        QFile::remove(db::RecordLockService::companionFile(working));
    } catch (const std::exception& e) {
        removeWorkingFiles();
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        result.message = QStringLiteral("Die Datenbank des Mandanten in %1 konnte nicht angelegt "
                                        "werden: %2")
                             .arg(QDir::toNativeSeparators(result.folder),
                                  dbError ? dbError->message() : QString::fromUtf8(e.what()));
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace mivo::frame
