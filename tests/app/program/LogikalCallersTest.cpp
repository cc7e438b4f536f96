// The construction program's link as the program registers it where the program is not
// installed: every live call says "Logikal Klasse nicht registriert!" and changes nothing;
// the files it left are still read.
#include "articles/costing/KalkulationLogi.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "masters/settings/LogikalReports.h"
#include "platform/db/DataSession.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"

#include <QDir>
#include <QFile>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class LogikalCallers : public ProgramTenant {};

TEST_P(LogikalCallers, LiveCallsSaySoAndChangeNothing) {
    frame::ScriptedMessageService messages;
    const QString nichtRegistriert = s("Logikal Klasse nicht registriert!");
    ASSERT_TRUE(articles::costing::konstruktionsprogramm());
    const qint64 auf = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-1")}});
    const qint64 pos = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auf}, {s("adt_mlogi"), s("logikal\\A1P2.blb")}});
    db::DataSession session(*db);

    struct Fall {
        const char* name;
        std::function<bool()> aufruf;
    } faelle[] = {
        {"kalkulation_logi", [&] { return articles::costing::kalkulation_logi(session, pos); }},
        {"logi_listen", [&] { return nav::openEntryForm({s("logi_listen"), {pos, 1.0}, true}); }},
        {"the toolbar's login", [&] {
             QVariantMap antwort;
             return nav::runSubsystem(s("logikal"), {{s("aktion"), s("login")}}, antwort);
         }},
        {"the settings page's reports", [&] { return !masters::settings::reportsAktualisieren(session).isEmpty(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qsizetype vorher = messages.shownTexts().size();
        EXPECT_FALSE(f.aufruf());
        EXPECT_EQ(messages.shownTexts().mid(vorher), QStringList{nichtRegistriert});
    }
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM reports_logikal")).toInt(), 0);
    EXPECT_EQ(db->scalar(s("SELECT adt_mlogi FROM auftragdetail WHERE adt_nid = ?"), {pos}).toString(), s("logikal\\A1P2.blb"));

    // The project information stored earlier is still handed on by its name.
    QDir(home.path()).mkpath(s("logikal"));
    QFile info(home.filePath(s("logikal/A%1.info").arg(auf)));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("<PROJECT/>");
    info.close();
    EXPECT_EQ(articles::costing::konstruktionsprogramm()->projektinfo(auf), info.fileName());
}

INSTANTIATE_TEST_SUITE_P(Engines, LogikalCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
