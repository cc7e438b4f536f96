// The time terminals as the program reaches them: the kiosk modes with the digit code kept in
// the system settings, and the automation entry handing barcodes to the one terminal window.
#include "app/AutomationMethods.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "masters/settings/SyseinstWerte.h"
#include "platform/db/Database.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "time/imports/forms/TerminalForm.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using time::imports::forms::Barcodeweiche;
using time::imports::forms::TerminalForm;

QString s(const char* t) { return QString::fromUtf8(t); }

class TerminalCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        ASSERT_TRUE(frame::saveglobsetting(masters::settings::kZahlencode, masters::settings::zahlencodeSchuetzen(s("2468"))));
        anna = person("Berg", "4711");
        bernd = person("Dorn", "4712");
    }
    void TearDown() override {
        delete Barcodeweiche::offen();
        Barcodeweiche::vergessen();
        ProgramTenant::TearDown();
    }
    qint64 person(const char* name, const char* karte) {
        return insertKeyedRow(*db, s("person"), s("per_nid"),
                              {{s("per_cname"), s(name)}, {s("per_cnachname"), s(name)}, {s("per_ccardid"), s(karte)},
                               {s("per_lterminal"), true}});
    }
    // Today's come time of the person, empty without a day.
    QString gekommen(qint64 person) {
        return db->scalar(s("SELECT azi_cvon FROM arbeitszeitist WHERE azi_nperid = ? AND azi_ddatum = ?"), {person, QDate::currentDate()})
            .toString()
            .trimmed();
    }
    static TerminalForm* offenesTerminal() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TerminalForm*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    int modus(const char* wort, const QStringList& werte, std::function<void(TerminalForm&)> bedienen) {
        const frame::StartModeSpec* spec = frame::StartModes::instance().find(s(wort));
        const frame::ModeHandler* handler = frame::StartModes::instance().handler(s(wort));
        if (!spec || !handler)
            return -1;
        const frame::StartArguments args = frame::StartArguments::fromList(QStringList{s(wort)} + werte);
        frame::ModeRun run{*spec, args, frame::appContext()};
        QTimer::singleShot(50, [bedienen] {
            if (TerminalForm* f = offenesTerminal()) {
                bedienen(*f);
                f->txtscann()->setText(s("2468"));  // the digit code of the system settings
                f->scannPruefen();
            }
        });
        return (*handler)(run);
    }

    qint64 anna = 0, bernd = 0;
};

TEST_P(TerminalCallers, EveryTerminalModeBooksAndTheStoredDigitCodeEndsIt) {
    struct Fall {
        const char* wort;
        const char* objekt;
    };
    for (const Fall& f : {Fall{"zeiterfassung", "terminal"}, Fall{"terminal", "anmeldungterminal"},
                          Fall{"terminal5", "anmeldungterminal5"}, Fall{"terminal2", "anmeldungterminal4"}}) {
        SCOPED_TRACE(f.wort);
        db->exec(s("DELETE FROM istzeit"));
        db->exec(s("DELETE FROM arbeitszeitist"));
        QString gesehen;
        EXPECT_EQ(modus(f.wort, {}, [&](TerminalForm& form) {
                      gesehen = form.objectName();
                      form.txtscann()->setText(s("4711"));
                      form.scannPruefen();
                  }),
                  0);
        EXPECT_EQ(gesehen, s(f.objekt));
        EXPECT_FALSE(gekommen(anna).isEmpty());
    }
    // tag4b books the user the second value names.
    EXPECT_EQ(modus("terminal3", {QString::number(bernd)}, [](TerminalForm& form) { form.gewaehltBuchen(); }), 0);
    EXPECT_FALSE(gekommen(bernd).isEmpty());
}

TEST_P(TerminalCallers, TheBarcodeHandOverFromTheCommandLineBooksAndKeepsItsWindow) {
    // The code given at the start is booked before the loop; the window stays for the next
    // codes until the digit code ends it.
    bool offen = false;
    EXPECT_EQ(modus("terminal2", {QString(), QString(), s("4711")}, [&](TerminalForm& form) {
                  offen = form.isVisible() && Barcodeweiche::offen() == &form;
                  EXPECT_FALSE(gekommen(anna).isEmpty());
                  form.txtscann()->setText(s("4712"));
                  form.scannPruefen();
              }),
              0);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(gekommen(bernd).isEmpty());
    EXPECT_EQ(Barcodeweiche::offen(), nullptr);  // the mode's window is gone with the mode
}

TEST_P(TerminalCallers, AUserValueThatIsNoNumberOpensNothing) {
    frame::ScriptedMessageService dialogs;
    EXPECT_EQ(modus("terminal3", {s("fünf")}, [](TerminalForm&) {}), 1);
    EXPECT_TRUE(dialogs.shownTexts().join(u' ').contains(s("keine Benutzernummer"))) << dialogs.shownTexts().join(u' ').toStdString();
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM arbeitszeitist")).toInt(), 0);
}

TEST_P(TerminalCallers, TheAutomationEntryHandsEveryCodeToTheOneTerminalWindow) {
    std::vector<std::function<void()>> spaeter;
    const app::AutomationTarget target{db.get(), nullptr, [&](std::function<void()> f) { spaeter.push_back(std::move(f)); }};
    ASSERT_TRUE(app::automationCall(target, s("app"), s("zeiterfassung"), {s("terminal2"), s("4711")}).ok);
    ASSERT_EQ(spaeter.size(), 1u);
    spaeter.front()();
    TerminalForm* fenster = Barcodeweiche::offen();
    ASSERT_TRUE(fenster);
    EXPECT_EQ(fenster->objectName(), s("anmeldungterminal4"));
    EXPECT_TRUE(fenster->isVisible());
    ASSERT_TRUE(app::automationCall(target, s("app"), s("zeiterfassung"), {s("terminal2"), s("4712")}).ok);
    spaeter.back()();
    EXPECT_EQ(Barcodeweiche::offen(), fenster);
    EXPECT_FALSE(gekommen(anna).isEmpty());
    EXPECT_FALSE(gekommen(bernd).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, TerminalCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
