/*
 * Gives parameterised tests a scratch database of the engine under test, a temporary data folder
 * and an application context that points to both. The context receives plain pointers to objects
 * the fixture owns, so setup and teardown run in opposite order. The ini helpers load the file
 * anew on each call, which means a test sees what is on disk. A derived fixture that overrides
 * SetUp has to call this one before using any of it.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/ini/IniFile.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace mivo::test {

inline QString s(const char* text) { return QString::fromUtf8(text); }

// A data folder with both settings files, a workstation's local table, the person table and
// scripted dialogs; the catalogues come from the shipped tables of the source tree.
class SettingsTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SHIPPED_TABLES);
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        // The person table must exist before maschine() can insert into it.
        createSchemaTables(*db, {"person"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = 7;
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdatapath = folder.path();
        // The local settings live in the temporary folder, so each test starts with a new file.
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
    }
    void TearDown() override {
        // The context goes first because it points to the settings and the database; the
        // connection closes before the scratch database it belongs to is released.
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    QString globalFile() const { return QDir(folder.path()).filePath(s("mivoglob.ini")); }
    QString testFile() const { return QDir(folder.path()).filePath(s("mivotest.ini")); }
    std::optional<QString> global(const char* key) const { return ini::IniFile::load(globalFile()).value(frame::kSystemSection, s(key)); }
    std::optional<QString> test(const char* key) const { return ini::IniFile::load(testFile()).value(frame::kSystemSection, s(key)); }
    // Loads, changes and saves the file instead of writing a new one. A failed ASSERT leaves only
    // this helper, not the calling test, and requires the return type void.
    void setGlobal(const char* key, const char* value) {
        ini::IniFile f = ini::IniFile::load(globalFile());
        f.setValue(frame::kSystemSection, s(key), s(value));
        ASSERT_TRUE(f.save());
    }
    void setTest(const char* key, const char* value) {
        ini::IniFile f = ini::IniFile::load(testFile());
        f.setValue(frame::kSystemSection, s(key), s(value));
        ASSERT_TRUE(f.save());
    }
    // A file that cannot be opened gives the same empty result as an empty file.
    QByteArray bytes(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    qint64 maschine(const char* name, qint64 id = 0) {
        QVariantMap v{{s("per_cname"), s(name)}, {s("per_lmaschine"), true}};
        if (id)
            v.insert(s("per_nid"), id);
        // With an id the comma operator runs the insert and then yields that id; with 0
        // insertKeyedRow supplies the key.
        return id ? (db->exec(s("INSERT INTO person (per_nid, per_cname, per_lmaschine) VALUES (?, ?, ?)"), {id, s(name), true}), id)
                  : insertKeyedRow(*db, s("person"), s("per_nid"), v);
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    // Declared after settings and so destroyed before it, which is why TearDown has to release
    // settings.db while the folder still exists.
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
};

}  // namespace mivo::test
