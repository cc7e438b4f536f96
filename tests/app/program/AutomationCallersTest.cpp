// The automation entry on a new tenant: the calls answer from the tenant's rows, every call it
// cannot answer soundly is an error reply without effect, and another process of the account
// gets its answers through the program's local socket.
#include "app/AutomationServer.h"
#include "platform/db/Database.h"
#include "platform/expr/Commands.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class AutomationCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // The name is stored with blanks around it on purpose: the calls ask for "NORD" and " NORD
        // " and must find it, so both sides have to be compared without outer blanks.
        const qint64 nord = werk(s("  NORD "));
        const qint64 sued = werk(s("SUEDWEST"));
        // The two rows give NORD 10.25 + 1.75 = 12.00 scrap for 2024, while each month keeps a
        // turnover of its own.
        umsatz(nord, 3, 2024, s("1250.50"), s("10.25"));
        umsatz(nord, 4, 2024, s("99.00"), s("1.75"));
        umsatz(sued, 3, 2024, s("7.00"), s("2.00"));
        umsatz(sued, 3, 2024, s("8.00"), s("0"));  // a second row for one month
        // Only the first two orders count for `test.hallo`: 100.10 + 50.00 = 150.10. The third is
        // left out for its `auf_lber`, the fourth for its status 11.
        for (const auto& [wert, ber, status] : {std::tuple{s("100.10"), false, 13}, std::tuple{s("50.00"), false, 13},
                                                std::tuple{s("70.00"), true, 13}, std::tuple{s("30.00"), false, 11}})
            insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nwert"), wert}, {s("auf_lber"), ber}, {s("auf_nstatus"), status}});
        // A harmless command that counts its runs, so the docmd test can tell exactly how many
        // lines were carried out.
        commands.registerRoutine(s("zaehlen"), [this](const expr::CallContext&) {
            ++gezaehlt;
            return expr::Value();
        });
        // The third member takes work to be done after the reply. Here it is only collected in
        // `spaeter` and not run, so the size of the list shows what a call would have started.
        target = {db.get(), &commands, [this](std::function<void()> f) { spaeter.push_back(std::move(f)); }};
    }
    qint64 werk(const QString& kurz) { return insertKeyedRow(*db, s("werk"), s("wer_nid"), {{s("wer_ckbez"), kurz}}); }
    // Amounts are passed as text, so a value such as 10.25 does not go through a binary floating
    // point number on its way to the column.
    void umsatz(qint64 werk, int monat, int jahr, const QString& wert, const QString& schrott) {
        insertKeyedRow(*db, s("umsaetze"), s("ums_nid"),
                       {{s("ums_nwerid"), werk}, {s("ums_nmonat"), monat}, {s("ums_njahr"), jahr}, {s("ums_numsatz"), wert},
                        {s("ums_nschrott"), schrott}});
    }
    // The name under which `test.hallo` accepts the open database: the file path for SQLite, the
    // database name for a server.
    QString datenbank() const {
        const db::ConnectionInfo& i = db->connectionInfo();
        return i.engine == db::Engine::SQLite ? i.path : i.database;
    }

    // `target` holds a pointer to this registry and is declared after it, so the registry outlives
    // it.
    expr::CommandRegistry commands;
    int gezaehlt = 0;
    std::vector<std::function<void()>> spaeter;
    app::AutomationTarget target;
};

TEST_P(AutomationCallers, CallsAnswerFromTheTenantOrSayWhyNot) {
    QTemporaryFile mail;
    ASSERT_TRUE(mail.open());
    struct Case {
        const char* cls;
        const char* method;
        QJsonArray args;
        bool ok;
        QString answer;  // the result, or a part of the error
    };
    // The two figures look up the name differently. "NO" is refused by `umsatz`, which wants the
    // full name, but `schrott` takes it as a beginning and answers NORD's 12.00. The two March
    // rows of SUEDWEST make `umsatz` ambiguous, while `schrott` adds them up to 2.00 + 0 = 2.00.
    // Month and year may come as text, and the fourth argument may be missing. A period without
    // rows answers 0 and is no error.
    const std::vector<Case> cases = {
        {"app", "umsatz", {s("NORD"), 3, 2024, false}, true, s("1250.50")},
        {"app", "umsatz", {s(" NORD  "), s("4"), s("2024")}, true, s("99.00")},
        {"app", "umsatz", {s("NORD"), 5, 2024}, true, s("0")},
        {"app", "umsatz", {s("NO"), 3, 2024}, false, s("Unternehmensbereich nicht gefunden")},
        {"app", "umsatz", {s("SUEDWEST"), 3, 2024}, false, s("nicht eindeutig")},
        {"app", "umsatz", {s("NORD"), 13, 2024}, false, s("Ungültiger parameter")},
        {"app", "umsatz", {s("NORD"), s("März"), 2024}, false, s("Ungültiger parameter")},
        {"app", "schrott", {s("NO"), 2024}, true, s("12.00")},
        {"app", "schrott", {s("SUEDWEST"), 2024}, true, s("2.00")},
        {"app", "schrott", {s(""), 2024}, false, s("Unternehmensbereich nicht gefunden")},
        {"app", "schrott", {s("NORD"), 2023}, true, s("0")},
        {"test", "hallo", {}, true, s("150.10")},
        {"test", "hallo", {s("/anderswo/mivo.db")}, false, s("nicht geöffnet")},
        {"app", "inpmail", {mail.fileName(), 8}, false, s("Ungültiger parameter")},
        {"app", "inpmail", {s("/gibt/es/nicht.msg"), 3}, false, s("Ungültiger parameter")},
        {"app", "loeschen", {}, false, s("Unbekannte Methode")},
        {"app", "umsatz", {s("NORD")}, false, s("Unbekannte Methode oder falsche Argumente")},
        {"system", "umsatz", {}, false, s("Unbekannte Klasse")},
        {"app", "zeiterfassung", {s("terminal9"), s("4711")}, false, s("Ungültiger parameter")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + QJsonDocument(c.args).toJson(QJsonDocument::Compact).toStdString());
        // Called directly, without the socket, so these cases test the answers alone; the way
        // through another process has its own test below.
        const app::AutomationReply r = app::automationCall(target, s(c.cls), s(c.method), c.args);
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        // A result must match to the last digit, as in "1250.50". Of an error only a part is
        // compared, since the text may name further details.
        if (c.ok)
            EXPECT_EQ(r.result, c.answer);
        else
            EXPECT_TRUE(r.error.contains(c.answer)) << r.error.toStdString();
    }
    // Checked after the whole table, so it also covers the refused `inpmail` and `zeiterfassung`
    // calls.
    EXPECT_TRUE(spaeter.empty()) << "a refused call starts nothing";

    // The mail take-over is started from the event loop, after the reply.
    const app::AutomationReply mailReply = app::automationCall(target, s("app"), s("inpmail"), {mail.fileName(), s("AUFTRAG")});
    // The same file that was refused with kind 8 is accepted with the kind given by name. The
    // reply gives the name in lower case.
    EXPECT_TRUE(mailReply.ok);
    EXPECT_EQ(mailReply.result, s("auftrag"));
    EXPECT_EQ(spaeter.size(), 1u);
}

TEST_P(AutomationCallers, DocmdRunsOnlyRegisteredCommands) {
    // Both lines of one text are run, so the counter stands at 2; each later check expects it to
    // stay there.
    EXPECT_TRUE(app::automationCall(target, s("app"), s("docmd"), {s("DO zaehlen\nDO zaehlen")}).ok);
    EXPECT_EQ(gezaehlt, 2);
    // One unknown name anywhere in the text: no line runs.
    const app::AutomationReply r = app::automationCall(target, s("app"), s("docmd"), {s("DO zaehlen\nDO formatiere_platte")});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(s("formatiere_platte"))) << r.error.toStdString();
    EXPECT_EQ(gezaehlt, 2);
    // A statement that is no registered command and a line with an unfinished argument list are
    // refused like the unknown name. The counter is compared once after both.
    EXPECT_FALSE(app::automationCall(target, s("app"), s("docmd"), {s("RUN rm -rf /")}).ok);
    EXPECT_FALSE(app::automationCall(target, s("app"), s("docmd"), {s("DO zaehlen WITH (")}).ok);
    EXPECT_EQ(gezaehlt, 2);
}

TEST_P(AutomationCallers, AClientProcessGetsTurnoverAndOpenInvoices) {
    // Process id and engine are part of the name, so test runs going on at the same time do not
    // meet on one socket.
    const QString name = s("mivo-automation-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(int(GetParam()));
    app::AutomationServer server(target);
    QString fehler;
    // The server must be listening before the first client is started, because the client has to
    // find the socket under this name.
    ASSERT_TRUE(server.listen(name, &fehler)) << fehler.toStdString();
    // The environment variable goes before the compiled-in folder, so the test can be pointed at
    // another build. The program itself must have been built, which the assertion below checks
    // with the full path in its message.
    const QString gebaut = qEnvironmentVariable("MIVO_TEST_BINARY_DIR");
    const QString programm = QDir(gebaut.isEmpty() ? s(MIVO_DEFAULT_BINARY_DIR) : gebaut).filePath(s("app/mivo"));
    ASSERT_TRUE(QFileInfo(programm).isExecutable()) << programm.toStdString();

    // Starts the real program as a client and gives back its exit code, its output and its error
    // text, both trimmed. The socket name reaches it through the environment.
    const auto aufruf = [&](const QStringList& werte) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(s("MIVO_AUTOMATION_SOCKET"), name);
        p.setProcessEnvironment(env);
        p.start(programm, QStringList{s("--automation")} + werte);
        EXPECT_TRUE(p.waitForStarted(10000));
        QElapsedTimer t;
        t.start();
        // This process is also the server, so simply waiting for the client would leave its
        // request unanswered until the time ran out. The loop therefore handles events for up to
        // 20 ms, then waits 10 ms for the client, and gives up after 60 seconds.
        while (p.state() != QProcess::NotRunning && t.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(10);
        }
        return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                          QString::fromUtf8(p.readAllStandardError()).trimmed()};
    };
    // Arguments from a command line are always text, so "3" and "2024" must be read as numbers. A
    // method without a class goes to `app`; another class is put in front with a dot, as in the
    // next call.
    const auto [c1, out1, err1] = aufruf({s("umsatz"), s("NORD"), s("3"), s("2024")});
    EXPECT_EQ(c1, 0) << err1.toStdString();
    EXPECT_EQ(out1, s("1250.50"));
    const auto [c2, out2, err2] = aufruf({s("test.hallo"), datenbank()});
    EXPECT_EQ(c2, 0) << err2.toStdString();
    EXPECT_EQ(out2, s("150.10"));
    // An error reply ends the client with exit code 1 and puts the bare message on the error
    // output, where a calling script can read it.
    const auto [c3, out3, err3] = aufruf({s("schrott"), s(""), s("2024")});
    EXPECT_EQ(c3, 1);
    EXPECT_EQ(err3, s("Unternehmensbereich nicht gefunden"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AutomationCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
