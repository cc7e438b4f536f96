// The error handler as the program registers it: after a failure of the database connection
// "Wiederholen" reopens the tenant's connection before the step runs again, and in development
// mode the details are offered by mail to the support address of the global settings.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/errors/ErrorLog.h"
#include "frame/procs/Registration.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ErrorRecoveryCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        hooksBefore = frame::errorHandlerHooks();
        frame::setErrorLogLocation(home.path());
    }
    void TearDown() override {
        frame::setErrorHandlerHooks(hooksBefore);
        ProgramTenant::TearDown();
    }
    // The tenant connection breaks under the program: the server ends it (PostgreSQL), or the
    // share of the file goes away, which the next read meets as an I/O error (SQLite).
    void verbindungKappen() {
        if (GetParam() == db::Engine::PostgreSQL) {
            const qint64 pid = db->scalar(s("SELECT pg_backend_pid()")).toLongLong();
            scratch->connect()->exec(s("SELECT pg_terminate_backend(?)"), {pid});
        } else {
            freigabeWeg = true;
        }
    }
    // A read over the connection, failing once after verbindungKappen() on SQLite.
    QVariant lesen(const QString& sql) {
        if (std::exchange(freigabeWeg, false))
            throw db::DbError(db::DbErrorKind::Connection, s("disk I/O error"), s("10"), sql);
        return db->scalar(sql);
    }
    bool freigabeWeg = false;
    frame::ErrorHandlerHooks hooksBefore;
};

const QString kNetzwerk = s("Es trat ein Fehler beim Zugriff auf die Datenbank auf !");

// "Wiederholen" after the failure reads again over the reopened connection; "Abbrechen" gives
// the step up, and the next step of the program still finds its database.
TEST_P(ErrorRecoveryCallers, ANetworkFailureIsRepeatedOverTheReopenedConnection) {
    namespace J = fields::journal;
    const QString zaehlen = db::sqlText(u"SELECT COUNT(*) FROM {}", J::kTable);
    struct Fall {
        const char* name;
        int antwort;
        bool erledigt;
    };
    for (const Fall& f : {Fall{"Wiederholen", frame::ResultRetry, true}, Fall{"Abbrechen", frame::ResultCancel, false}}) {
        SCOPED_TRACE(f.name);
        // A table of this connection alone: gone once the connection is opened anew.
        db->exec(s("CREATE TEMP TABLE verbindungsmerker (x INTEGER)"));
        frame::ScriptedMessageService m;
        m.answerMessage(f.antwort);
        verbindungKappen();
        int versuche = 0;
        const bool ok = frame::runOperation(s("Journal lesen"), [&] {
            ++versuche;
            lesen(zaehlen);
        });
        EXPECT_EQ(ok, f.erledigt);
        EXPECT_EQ(versuche, f.erledigt ? 2 : 1);
        const QStringList gezeigt = m.shownTexts();
        ASSERT_EQ(gezeigt.size(), 1) << gezeigt.join(s(" | ")).toStdString();
        EXPECT_TRUE(gezeigt[0].startsWith(kNetzwerk)) << gezeigt[0].toStdString();
        if (!f.erledigt) {
            ASSERT_TRUE(frame::errorHandlerHooks().reconnect());
        }  // as the next operation's retry would
        EXPECT_THROW(db->scalar(s("SELECT COUNT(*) FROM verbindungsmerker")), db::DbError) << "the connection was not opened anew";
        EXPECT_EQ(db->scalar(zaehlen).toInt(), 0);
        EXPECT_TRUE(m.problems().isEmpty()) << m.problems().join(s(" | ")).toStdString();
    }
}

// An unexpected error in development mode: "Ja" opens the mail to the address of the global
// setting, or without a recipient while none is set.
TEST_P(ErrorRecoveryCallers, TheDevelopmentDetailsGoToTheSupportAddress) {
    frame::appContext().run.lentwicklung = true;
    struct Fall {
        const char* name;
        const char* adresse;
        const char* beginn;
    };
    for (const Fall& f : {Fall{"set", " hilfe@beispiel.de ", "mailto:hilfe@beispiel.de?subject=Fehlermeldung&body="},
                          Fall{"not set", "", "mailto:?subject=Fehlermeldung&body="}}) {
        SCOPED_TRACE(f.name);
        frame::saveglobsetting(frame::kSupportAddressSetting, s(f.adresse));
        QStringList geoeffnet;
        frame::ErrorHandlerHooks h = frame::errorHandlerHooks();
        h.openMail = [&geoeffnet](const QString& url) {
            geoeffnet << url;
            return true;
        };
        frame::setErrorHandlerHooks(h);
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);     // send the details
        m.answerMessage(frame::ResultCancel);  // then give the step up
        EXPECT_FALSE(frame::runOperation(s("Beleg rechnen"), [] { throw std::runtime_error("Division durch null"); }));
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_TRUE(geoeffnet[0].startsWith(s(f.beginn))) << geoeffnet[0].toStdString();
        EXPECT_TRUE(QUrl::fromPercentEncoding(geoeffnet[0].toUtf8()).contains(s("Division durch null")));
        EXPECT_TRUE(m.problems().isEmpty()) << m.problems().join(s(" | ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ErrorRecoveryCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
