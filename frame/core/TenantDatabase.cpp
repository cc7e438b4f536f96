/*
 * Decides whether a folder holds a tenant, turns the folder into connection data, opens an
 * existing tenant and makes new ones. For an existing tenant, tenantConnection fills the
 * ConnectionInfo that openExistingTenant takes; a SQLite file is probed read-only there before the
 * regular opening. createTenantFolder builds a new database under a working name, lets the
 * registered creator and, for the demo tenant, the filler work on it, and renames it last. Both
 * callbacks sit in process-wide slots, so they must be registered before the first tenant is made.
 * Expected failures come back as a German message, not as an exception.
 */
#include "frame/core/TenantDatabase.h"

#include "frame/errors/UserError.h"
#include "platform/hooks/HookCatalog.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/WritableFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace mivo::frame {

namespace {
// The slot is a function-local static, so a registration that runs during static initialisation of
// another source file still finds it constructed. It starts with a creator that does nothing and
// can therefore be called without a test.
TenantDatabaseCreator& creatorSlot() {
    static TenantDatabaseCreator creator = [](db::Database&) {};
    return creator;
}
// Unlike the creator's slot this one starts empty; createTenantFolder tests it before the call,
// since calling an empty std::function throws.
DemoTenantFiller& demoFillerSlot() {
    static DemoTenantFiller filler;
    return filler;
}
// The lambda looks into the slot each time it is called, so a filler set after this object was
// built still counts.
const hooks::Declaration kHooks("frame", {{"demoTenantFiller", [] { return static_cast<bool>(demoFillerSlot()); }}});
}  // namespace

void setDemoTenantFiller(DemoTenantFiller filler) { demoFillerSlot() = std::move(filler); }

void setTenantDatabaseCreator(TenantDatabaseCreator creator) {
    // An empty function is replaced by one that does nothing, which keeps the slot callable for
    // createTenantFolder.
    creatorSlot() = creator ? std::move(creator) : [](db::Database&) {};
}

const TenantDatabaseCreator& tenantDatabaseCreator() { return creatorSlot(); }

bool holdsDatabase(const QString& folder) {
    // QDir takes an empty path for the current directory, so without this test a database lying
    // there would count.
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    return QFileInfo(dir.filePath(kTenantDatabaseFile)).isFile() ||
           QFileInfo(dir.filePath(kServerConfigFile)).isFile();
}

// On false only `message` is set and `info` stays as it was; on true it is the other way round.
// The server configuration is looked at first: when both files lie in the folder, the SQLite file
// is ignored, and an incomplete configuration is an error instead of a reason to fall back to it.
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
        // A missing entry, text such as "abc" and numbers below 1 all end at 5432, PostgreSQL's
        // usual port; only Server and Database are mandatory.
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

namespace {

QString tenantName(const db::ConnectionInfo& info) {
    return info.engine == db::Engine::SQLite ? QDir::toNativeSeparators(info.path) : info.describe();
}

QString refusal(const db::ConnectionInfo& info, const QString& reason) {
    // The three texts go in with one arg() call, which replaces all places in a single pass. With
    // chained calls a path containing "%2" would swallow the next text.
    return QStringLiteral("Die Mandantendatenbank %1 kann nicht geöffnet werden: %2 Bitte wählen Sie den "
                          "richtigen Datenordner, stellen Sie den Mandanten aus einer Datensicherung wieder "
                          "her oder legen Sie einen neuen Mandanten an. Die %3 wurde nicht verändert.")
        .arg(tenantName(info), reason,
             info.engine == db::Engine::SQLite ? QStringLiteral("Datei") : QStringLiteral("Datenbank"));
}

const QString kNoTenantTables = QStringLiteral("Die Datenbank enthält die Tabellen des Programms nicht.");

// Why a SQLite file is no tenant, found without changing it; empty when it may be one.
QString sqliteFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Die Datei gibt es nicht.");
    if (!info.isFile())
        return QStringLiteral("Das ist keine Datei.");
    // SQLite would take an empty file for a new database and write its header.
    if (info.size() == 0)
        return QStringLiteral("Die Datei ist leer.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei kann nicht gelesen werden.");
    // The SQLite header is 16 bytes long including its closing zero byte, hence the explicit
    // length. A shorter file yields fewer bytes and fails the comparison too.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("Die Datei ist keine SQLite-Datenbank.");
    file.close();
    try {
        // The probe lives only inside the try block, so it is released before openExistingTenant
        // opens the file for writing.
        auto probe = db::Database::openReadOnly(db::ConnectionInfo::sqlite(path));
        if (!probe->tableExists(kTenantStampTable))
            return kNoTenantTables;
    } catch (const db::DbError& e) {
        // SQLite's extended result codes carry the primary code in the low byte: 267 & 0xff gives
        // 11, so the variants of a corruption error are recognised as well. A code that is not a
        // number becomes 0 and matches neither.
        const int code = e.nativeCode().toInt() & 0xff;
        if (code == 26 || code == 11)  // SQLITE_NOTADB, SQLITE_CORRUPT
            return QStringLiteral("Die Datei ist beschädigt.");
        // Busy, or a log only a writer can recover: the regular opening decides.
    }
    return {};
}

}  // namespace

// The file checks run before the regular opening because that one may already write to the file. A
// server database has no such pre-check and is judged by the stamp table alone.
std::unique_ptr<db::Database> openExistingTenant(const db::ConnectionInfo& info, QString& message) {
    if (info.engine == db::Engine::SQLite) {
        const QString problem = sqliteFileProblem(info.path);
        if (!problem.isEmpty()) {
            message = refusal(info, problem);
            return nullptr;
        }
    }
    try {
        auto db = db::Database::open(info);
        // Also needed for SQLite: when the probe ended in an error other than damage, the file got
        // here without its tables having been seen. If the stamp is missing, the connection closes
        // at the end of the block and the refusal below follows.
        if (db->tableExists(kTenantStampTable))
            return db;
    } catch (const db::DbError& e) {
        message = QStringLiteral("Die Mandantendatenbank %1 kann nicht geöffnet werden: %2").arg(tenantName(info), userErrorMessage(e));
        return nullptr;
    }
    message = refusal(info, kNoTenantTables);
    return nullptr;
}

bool isValidTenantName(const QString& name) {
    // With Unicode properties \w also covers umlauts, so "Müller-2" passes. A dot does not: "a.b"
    // would become "daten.a.b", from which tenantNameOf reads only "a". The empty name fails here,
    // which is why createTenantFolder tests for it separately.
    static const QRegularExpression pattern(QStringLiteral("^[\\w\\-]{1,60}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(name).hasMatch();
}

QString tenantFolderName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("daten") : QStringLiteral("daten.") + name;
}

// Steps in order: check name and folder, clear leftovers, build `mivo.db.neu`, rename. `ok` turns
// true only after the last rename, and every early return leaves it false with a message. The
// folder itself stays behind after a failure.
NewTenantResult createTenantFolder(const QString& parent, const QString& name, bool demo) {
    NewTenantResult result;
    if (!name.isEmpty() && !isValidTenantName(name)) {
        result.message = QStringLiteral("Der Mandantenname \"%1\" ist ungültig. Erlaubt sind "
                                        "Buchstaben, Ziffern, \"_\" und \"-\".")
                             .arg(name);
        return result;
    }
    const QString folder = QDir(parent).filePath(tenantFolderName(name));
    // Set before the remaining checks, so their failures name the folder too; only an invalid name
    // returns with `folder` empty.
    result.folder = QDir(folder).absolutePath();
    // A folder with just a server configuration is refused as well, because that file would win
    // over the new SQLite file in tenantConnection.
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
    // The working file lies in the target folder, so the final rename stays within one directory.
    // holdsDatabase does not know the name, so an unfinished build is not taken for a tenant.
    const QString working = target + QStringLiteral(".neu");
    const QStringList journals = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    // The database file and its companions (journal, key counters, lock file).
    const auto removeWorkingFiles = [&] {
        QFile::remove(working);
        for (const QString& suffix : journals)
            QFile::remove(working + suffix);
        QFile::remove(db::Database::idCounterFile(working));
        QFile::remove(db::RecordLockService::companionFile(working));
    };
    // A run that was cut short may have left a working file; opening it again would continue with
    // its half-made tables instead of an empty database.
    removeWorkingFiles();
    // What a former database of this name left behind would be taken for the new one's: a
    // journal or log would be played into it, a key counter would count on from the old keys.
    QStringList stale;
    for (const QString& suffix : journals)
        stale << target + suffix;
    stale << db::Database::idCounterFile(target);
    for (const QString& file : stale) {
        // Stopping is required here: building on beside a leftover that cannot be deleted would
        // pair it with the new database.
        if (QFileInfo::exists(file) && !QFile::remove(file)) {
            result.message = QStringLiteral("Die alte Datei %1 kann nicht entfernt werden; ohne sie lässt "
                                            "sich im Ordner kein Mandant anlegen. Bitte löschen Sie sie.")
                                 .arg(QDir::toNativeSeparators(file));
            return result;
        }
    }
    const auto rename = [](const QString& from, const QString& to) {
        // QFile::rename reports failure, including an existing target, only by its return value.
        // The exception leads into the cleanup below.
        if (!QFile::rename(from, to))
            throw std::runtime_error(QStringLiteral("Die Datei %1 kann nicht in %2 umbenannt werden.")
                                         .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to))
                                         .toStdString());
    };
    // Tells the cleanup that the counter file already bears its final name, where
    // removeWorkingFiles would not find it.
    bool countersPlaced = false;
    try {
        {
            // The inner block closes the connection before the renames and, when something throws,
            // before the cleanup; Windows refuses to move or delete a file that is open.
            auto db = db::Database::open(db::ConnectionInfo::sqlite(working));
            // The creator runs before the filler, which needs the tables to be there.
            tenantDatabaseCreator()(*db);
            if (demo && demoFillerSlot())
                demoFillerSlot()(*db, result.folder);
            // The file must stand alone when it is renamed.
            db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        // The key counters go along with the file, ahead of it: the database file appearing
        // under its name is the last step. The lock file is made anew when needed.
        if (QFileInfo::exists(db::Database::idCounterFile(working))) {
            rename(db::Database::idCounterFile(working), db::Database::idCounterFile(target));
            countersPlaced = true;
        }
        rename(working, target);
        QFile::remove(db::RecordLockService::companionFile(working));
    } catch (const std::exception& e) {
        removeWorkingFiles();
        if (countersPlaced)
            QFile::remove(db::Database::idCounterFile(target));
        result.message = QStringLiteral("Die Datenbank des Mandanten in %1 konnte nicht angelegt "
                                        "werden: %2")
                             .arg(QDir::toNativeSeparators(result.folder), userErrorMessage(e));
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace mivo::frame
