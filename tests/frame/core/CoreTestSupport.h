#pragma once

#include "frame/core/StartupUi.h"
#include "frame/core/TenantDatabase.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::test {

inline void writeFile(const QString& path, const QByteArray& bytes = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What makes a database a tenant for the frame: the schema's stamp table.
inline void makeTenantTables(db::Database& db) {
    db.exec(QStringLiteral("CREATE TABLE %1 (\"id\" INTEGER NOT NULL PRIMARY KEY)")
                .arg(db::Database::quote(frame::kTenantStampTable)));
}

// A tenant folder with a small SQLite tenant database.
inline QString makeTenant(const QString& parent, const QString& folderName) {
    const QString folder = QDir(parent).filePath(folderName);
    QDir().mkpath(folder);
    auto db = db::Database::open(db::ConnectionInfo::sqlite(QDir(folder).filePath(QStringLiteral("mivo.db"))));
    makeTenantTables(*db);
    return folder;
}

// Records what the start-up shows and answers its questions from presets.
class FakeStartupUi : public frame::StartupUi {
public:
    void setStatus(const QString& text) override { statuses << text; }
    void closeSplash() override { ++splashClosed; }
    std::optional<QString> chooseTenant(const QStringList& tenantFolders) override {
        tenantChoices << tenantFolders;
        return tenantAnswer;
    }
    std::optional<QString> chooseDataFolder() override {
        ++folderDialogs;
        return folderAnswer;
    }

    QStringList statuses;
    QList<QStringList> tenantChoices;
    int folderDialogs = 0;
    int splashClosed = 0;
    std::optional<QString> tenantAnswer;
    std::optional<QString> folderAnswer;
};

}  // namespace mivo::test
