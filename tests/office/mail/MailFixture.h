/*
 * Gives the mail tests their common ground: a text helper, a wrapper that runs an outside server
 * as a child process, and a fixture with a fresh database per engine. The fixture fills
 * process-wide tables and a context holding plain pointers, so setting up and tearing down follow
 * a fixed order.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/mail/MailDienste.h"
#include "office/mail/Registration.h"
#include "tests/platform/mail/EmlReader.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace mivo::test {

inline QString s(const char* t) { return QString::fromUtf8(t); }

// An outside test server: a process that prints its port(s) on its first line and ends when its
// input closes. Not running when the tools are missing; `grund` says why.
class TestServer {
public:
    // Waits up to 10 seconds for the start and 20 for the first output. On failure ersteZeile
    // stays empty, so callers parsing a port from it get 0.
    TestServer(const QString& program, const QStringList& args) {
        p_.setProgram(program);
        p_.setArguments(args);
        p_.start();
        if (!p_.waitForStarted(10000) || !p_.waitForReadyRead(20000)) {
            grund = s("%1 startet nicht: %2").arg(program, QString::fromUtf8(p_.readAllStandardError()));
            return;
        }
        ersteZeile = QString::fromUtf8(p_.readLine()).trimmed();
        if (ersteZeile.isEmpty())
            grund = s("%1 meldet keinen Port: %2").arg(program, QString::fromUtf8(p_.readAllStandardError()));
    }
    // Closing the input asks the process to end. After 5 seconds it is killed, and the last wait
    // collects it before p_ is destroyed.
    ~TestServer() {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(5000))
            p_.kill();
        p_.waitForFinished(2000);
    }
    // Tells whether the start succeeded; a process that ends later is not noticed here.
    bool laeuft() const { return grund.isEmpty(); }
    QString ersteZeile;
    QString grund;

private:
    QProcess p_;
};

// The system's own interpreter goes first; otherwise the search path decides.
inline QString systemPython() { return QFile::exists(s("/usr/bin/python3")) ? s("/usr/bin/python3") : s("python3"); }

// A tenant database and workstation settings per engine, the mail services registered as the
// program does, and scripted dialogs.
class MailTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.paths.capplication = s("mivo");
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        office::mail::registerMailServices();
    }
    // Runs against the order of SetUp: the context points at settings and db and goes before them,
    // and the connection is closed before its scratch database is dropped.
    void TearDown() override {
        office::mail::mailDienste() = {};
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

    QTemporaryDir folder;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    frame::ScriptedMessageService meldungen;
};

}  // namespace mivo::test
