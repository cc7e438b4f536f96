#include "frame/core/LocalSettings.h"
#include "platform/os/Workstation.h"

#include "frame/core/AppContext.h"
#include "platform/db/TextMatch.h"

#include <QLoggingCategory>
#include <QFileInfo>
#include <QSqlQuery>

namespace mivo::frame {

namespace {

Q_LOGGING_CATEGORY(lcLocalSettings, "mivo.settings.local")

const QString kNotDefined = QStringLiteral("not defined");

// A null QString binds as SQL NULL; the columns hold empty texts instead.
QString nonNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

QString rtrim(const QString& text) { return nonNull(db::rightTrimmed(text)); }


}  // namespace

LocalSettings::LocalSettings(std::unique_ptr<db::Database> db, QString file)
    : db_(std::move(db)), file_(std::move(file)) {}

std::unique_ptr<LocalSettings> LocalSettings::open(const QString& file) {
    auto db = db::Database::open(db::ConnectionInfo::sqlite(file));
    // Names and paths are kept whole: cutting them to a fixed width let two long keys share
    // one row and overwrite each other.
    db->exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS \"settings\" ("
        "\"set_nid\" INTEGER PRIMARY KEY AUTOINCREMENT,"
        "\"row_version\" INTEGER NOT NULL DEFAULT 0,"
        "\"row_deleted\" INTEGER NOT NULL DEFAULT 0,"
        "\"set_cuser\" TEXT NOT NULL DEFAULT '',"
        "\"set_cpath\" TEXT NOT NULL DEFAULT '',"
        "\"set_cname\" TEXT NOT NULL DEFAULT '',"
        "\"set_cvalue\" TEXT NOT NULL DEFAULT '',"
        "\"set_lupd\" INTEGER NOT NULL DEFAULT 0)"));
    db->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"settings__set_cname\" ON \"settings\" "
                            "(\"set_cname\", \"set_cpath\")"));
    db->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"settings__set_cuser\" ON \"settings\" "
                            "(\"set_cuser\")"));
    return std::unique_ptr<LocalSettings>(new LocalSettings(std::move(db), file));
}

bool LocalSettings::isReadable(const QString& file) {
    if (!QFileInfo(file).isFile())
        return false;
    try {
        auto db = db::Database::open(db::ConnectionInfo::sqlite(file));
        if (db->scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
            return false;
        // A database that is not ours, or lost its table, is not a usable settings file.
        db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"settings\""));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

QVariant LocalSettings::getsetting(const QString& name, const QVariant& fallback,
                                   const QString& path) {
    QSqlQuery& q = db_->execCached(
        QStringLiteral("SELECT \"set_cvalue\" FROM \"settings\" WHERE \"set_cname\" = ? AND "
                       "\"set_cpath\" = ? AND \"row_deleted\" = 0 ORDER BY \"set_nid\" LIMIT 1"),
        {rtrim(name), rtrim(path)});
    const bool found = q.next();
    const QString value = found ? q.value(0).toString().trimmed() : QString();
    q.finish();
    if (!found || value == kNotDefined)
        return fallback;
    return value;
}

bool LocalSettings::savesetting(const QString& name, const QString& value, const QString& path,
                                bool lneu) {
    const QString cname = rtrim(name);
    const QString cpath = rtrim(path);
    try {
        db::Transaction tx(*db_, db::Database::TxMode::Immediate);
        QVariant id;
        if (!lneu)
            id = db_->scalar(QStringLiteral("SELECT \"set_nid\" FROM \"settings\" WHERE "
                                            "\"set_cname\" = ? AND \"set_cpath\" = ? AND "
                                            "\"row_deleted\" = 0 ORDER BY \"set_nid\" LIMIT 1"),
                             {cname, cpath});
        if (id.isValid()) {
            db_->exec(QStringLiteral("UPDATE \"settings\" SET \"set_cuser\" = ?, \"set_cvalue\" = ?, "
                                     "\"row_version\" = \"row_version\" + 1 WHERE \"set_nid\" = ?"),
                      {nonNull(os::workstationIdentification()), nonNull(value), id});
        } else {
            db_->exec(QStringLiteral("INSERT INTO \"settings\" (\"set_cuser\", \"set_cpath\", "
                                     "\"set_cname\", \"set_cvalue\") VALUES (?, ?, ?, ?)"),
                      {nonNull(os::workstationIdentification()), cpath, cname, nonNull(value)});
        }
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        qCWarning(lcLocalSettings).noquote() << "savesetting:" << e.message();
        return false;
    }
}

int LocalSettings::removeRows(const QString& namePrefix, const QString& pathPrefix) {
    QSqlQuery q = db_->exec(
        QStringLiteral("DELETE FROM \"settings\" WHERE substr(\"set_cname\", 1, ?) = ? AND "
                       "substr(\"set_cpath\", 1, ?) = ?"),
        {namePrefix.size(), nonNull(namePrefix), pathPrefix.size(), nonNull(pathPrefix)});
    return q.numRowsAffected();
}

QVariant getsetting(const QString& name, const QVariant& fallback, const QString& path) {
    LocalSettings* settings = appContext().services.localSettings;
    if (!settings)
        return fallback;
    try {
        return settings->getsetting(name, fallback, path);
    } catch (const db::DbError&) {
        return fallback;
    }
}

bool savesetting(const QString& name, const QString& value, const QString& path, bool lneu) {
    LocalSettings* settings = appContext().services.localSettings;
    if (!settings || appContext().paths.capplication.isEmpty())
        return false;
    return settings->savesetting(name, value, path, lneu);
}

}  // namespace mivo::frame
