#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace mivo::frame {

// The per-workstation table `settings` in its own SQLite file in the per-workstation folder.
// A setting is (path, name), both compared exactly and case-sensitively, trailing blanks
// ignored; the first row in append order wins.
class LocalSettings {
public:
    // Opens the file, creating file and table when missing. Throws db::DbError when the file
    // cannot be opened or is no settings database.
    static std::unique_ptr<LocalSettings> open(const QString& file);

    // The trimmed stored text; the default exactly as passed when there is no row or the row
    // holds "not defined".
    QVariant getsetting(const QString& name, const QVariant& fallback = false,
                        const QString& path = {});
    // Writes the value into the first matching row, appending one when there is none (always
    // with lneu). False when the write failed.
    bool savesetting(const QString& name, const QString& value, const QString& path = {},
                     bool lneu = false);
    // Deletes the rows whose name begins with namePrefix and whose path begins with pathPrefix.
    int removeRows(const QString& namePrefix, const QString& pathPrefix);

    db::Database& database() { return *db_; }
    const QString& file() const { return file_; }

    // Checks that the file is a readable settings database, without creating anything.
    static bool isReadable(const QString& file);

private:
    LocalSettings(std::unique_ptr<db::Database> db, QString file);
    std::unique_ptr<db::Database> db_;
    QString file_;
};

// The settings operations over the process's local table (appContext().services). Before the
// start-up has opened it, reads give the default and writes return false.
QVariant getsetting(const QString& name, const QVariant& fallback = false, const QString& path = {});
bool savesetting(const QString& name, const QString& value, const QString& path = {},
                 bool lneu = false);

}  // namespace mivo::frame
