// Stands in for a program on another workstation. Every verb connects to the tenant and then
// works until it is killed (or its input closes):
//   hold <sqlite|pg> <file or database> <workstation> <user> <table> <record id>
//       registers its online row, claims one record, prints "READY <row>"
//   login <sqlite|pg> <file or database> <tenant folder> <program folder> <workstation> <name> <password>
//       logs in through the login sequence; once the name and password are accepted it prints
//       "CHECKED" and waits for a line before the login goes on; then "READY" or
//       "REFUSED <messages>"
//   remove <sqlite|pg> <file or database> <user>
//       ends instances of the user over and over, as a shutdown does, prints "RUNNING"
// PostgreSQL connection values other than the database come from the PG* variables.

#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/locks/RecordLocks.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/LoginSession.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/PasswordHash.h"
#include "frame/login/Shutdown.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "platform/os/Workstation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

using namespace mivo;

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void waitForInput() {
    std::string line;
    std::getline(std::cin, line);
}

int hold(db::Database& db, const db::ConnectionInfo& info, const QStringList& a) {
    if (a.size() < 7)
        return 2;
    auto locks = db::RecordLockService::open(info);
    auto online = frame::OnlineInstance::registerInstance(db, *locks, a[4].toInt(), a[3], QDateTime::currentDateTime());
    frame::RecordLocks records(db, *locks);
    const auto claim = records.claim(a[5], a[6].toLongLong(), a[4].toInt(), QDateTime::currentDateTime());
    if (!online || claim.status != frame::RecordLocks::Status::Held) {
        say(QStringLiteral("FAILED"));
        return 1;
    }
    say(QStringLiteral("READY %1").arg(online->rowId()));
    waitForInput();  // killed before this returns
    return 0;
}

int login(db::Database& db, const QStringList& a) {
    if (a.size() < 8)
        return 2;
    frame::setPasswordHashIterations(1000);
    frame::ScopedAppContext scope;
    frame::ScriptedMessageService messages;
    os::setWorkstationIdentification(a[5]);
    frame::AppContext& ctx = scope.context();
    ctx.tenant.database = &db;
    ctx.paths.cdatapath = a[3];
    ctx.paths.cdefpath = a[4];
    ctx.paths.logFolder = a[4];
    ctx.paths.cmivofilename = QDir(a[4]).filePath(QStringLiteral("mivo"));
    frame::AnmeldungEnvironment env;
    env.showForm = [&](frame::LoginSession& s) {
        if (s.anmelden({}, a[6], a[7]) == frame::LoginSession::Outcome::Accepted)
            say(QStringLiteral("CHECKED"));
        else
            say(QStringLiteral("NOT ACCEPTED ") + messages.shownTexts().join(QLatin1Char('|')));
        waitForInput();  // the other workstation gets this far too
    };
    frame::InstanceState state;
    if (frame::anmeldung(ctx, state, env))
        say(QStringLiteral("READY"));
    else
        say(QStringLiteral("REFUSED ") + messages.shownTexts().join(QLatin1Char('|')));
    waitForInput();
    return 0;
}

int remove(db::Database& db, const db::ConnectionInfo& info, const QStringList& a) {
    if (a.size() < 4)
        return 2;
    auto locks = db::RecordLockService::open(info);
    frame::ShutdownContext c;
    c.db = &db;
    c.locks = locks.get();
    c.userId = a[3].toInt();
    say(QStringLiteral("RUNNING"));
    for (;;) {
        frame::shutdownInstance(c);
        QThread::usleep(200);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: %s hold|login|remove engine target ...\n", argv[0]);
        return 2;
    }
    db::ConnectionInfo info;
    if (a[1] == QLatin1String("pg")) {
        info = db::ConnectionInfo::postgresFromEnvironment().value_or(db::ConnectionInfo{});
        info.database = a[2];
    } else {
        info = db::ConnectionInfo::sqlite(a[2]);
    }
    try {
        auto db = db::Database::open(info);
        if (a[0] == QLatin1String("hold"))
            return hold(*db, info, a);
        if (a[0] == QLatin1String("login"))
            return login(*db, a);
        if (a[0] == QLatin1String("remove"))
            return remove(*db, info, a);
    } catch (const std::exception& e) {
        say(QStringLiteral("ERROR ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 2;
}
