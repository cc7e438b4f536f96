// The address list's own members on the main window: new customer numbers for the ticked
// addresses, follow-ups through the follow-up dialog, and the mail merge named as missing.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/print/Nachdruckdienste.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/ToolbarWidgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTableView>

using namespace mivo;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Fixture that drives the real main window over a tenant database. A test ticks rows through the
// list model, clicks a toolbar button found by name, and then reads the outcome back from the
// database or from the recorded messages.
class AddressMembers : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "aufgaben", "auferinner", "kommunikation", "anschrift", "eingangsrg",
                                       "papierkorb", "sperren", "person", "kdzusatz", "felder", "kdfelder", "kennzeichen", "prioritäten",
                                       "kundenstati", "preisgrp", "umsatzsteuer", "columnsort", "zahlungen", "werk"});
        frame::AppContext& ctx = frame::appContext();
        // The follow-up request further down is expected to carry this same user id.
        ctx.user.nuserlogin = 1;
        // The range runs from 1 to 9999 under the mask K####, so the first number drawn is K0001
        // and the next K0002.
        db->exec(t("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (?, ?, ?, 1, 9999, 1)"),
                 {db->nextId(t("nummern"), t("num_nid")), t("ADR"), t("K####")});
        // All four addresses start with the same number ALT, so a row that was renumbered stands
        // out from one left alone.
        for (int i = 1; i <= 4; ++i)
            db->exec(t("INSERT INTO adresse (adr_nid, adr_cmatch, adr_ckdnr) VALUES (?, ?, ?)"), {i, QStringLiteral("FIRMA%1").arg(i), t("ALT")});
        // Set before the node is clicked at the end of the setup, because this hook is what puts
        // the selected node's rows into the list area.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        navigator::registerToolbarMembers();
        window = std::make_unique<navigator::Hauptfrm>(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        window->resize(1600, 900);
        window->show();
        navigator::EntryCommands::attach(*window);
        test::clickNode(window->haupt(), t("Vertrieb"), t("ADR"));
    }
    void TearDown() override {
        // The window was built on *db, so it goes before the base class tears down. The two hooks
        // reset after it outlive a single test, and the follow-up one may hold a reference to a
        // local of the finished test body.
        window.reset();
        sales::print::nachdruckdienste().wiedervorlage = {};
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    QPushButton* button(const char* name) { return window->toolbar().button(t(name)); }
    void tick(std::vector<qint64> ids) { navigator::ListArea::of(window->haupt()).model()->setTicked(std::move(ids)); }
    // Trimmed so that padding around the stored value does not affect the comparison.
    QString nummer(qint64 id) { return db->scalar(t("SELECT adr_ckdnr FROM adresse WHERE adr_nid = ?"), {id}).toString().trimmed(); }

    std::unique_ptr<navigator::Hauptfrm> window;
};

TEST_P(AddressMembers, TheAddressCommandsActOnTheTickedRows) {
    for (const char* name : {"serienbrief", "serienmail", "tobit", "outlook", "Basebutton43", "Basebutton4", "Basebutton18"}) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_TRUE(window->toolbar().shows(t(name))) << name << " on the address list";
    }
    // For the review of the bar: MIVO_SCREENSHOT_DIR names where the picture goes.
    if (const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR"); !dir.isEmpty() && GetParam() == db::Engine::SQLite) {
        // Taken in the SQLite run only, as the file name is the same for every engine. Pending
        // events are processed first so that the window is laid out and painted when it is
        // grabbed.
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        window->grab().save(QDir(dir).filePath(t("adressliste.png")));
    }

    // New numbers: asked first; No leaves every number.
    tick({2, 4});
    // The answer has to be in place before the click, since the question comes up while the click
    // is being handled.
    messages.answerMessage(frame::ResultNo);
    button("Basebutton43")->click();
    EXPECT_EQ(nummer(2), t("ALT"));
    messages.answerMessage(frame::ResultYes);
    button("Basebutton43")->click();
    EXPECT_TRUE(messages.shownTexts().contains(t("Wollen Sie wirklich allen ausgewählten Adressen eine neue Adress.Nr. vergeben")));
    // Ticked rows 2 and 4 get K0001 and K0002 in that order, while 1 and 3 keep ALT. This also
    // shows that the declined round drew no numbers: had it used two, row 2 would now read K0003.
    EXPECT_EQ((QStringList{nummer(1), nummer(2), nummer(3), nummer(4)}), (QStringList{t("ALT"), t("K0001"), t("ALT"), t("K0002")}));

    // Follow-ups: without the dialog nothing is written; with it, one task per ticked address.
    tick({1, 3});
    // No follow-up service is set at this point, so the command has to report that and leave
    // aufgaben empty.
    button("Basebutton4")->click();
    EXPECT_TRUE(messages.shownTexts().join(u'|').contains(t("nicht verfügbar")));
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM aufgaben")).toInt(), 0);
    masters::Wiedervorlage gefragt;
    // Plays the dialog: it keeps the request as it arrived for the checks below and hands back a
    // copy with the reminder set to 2 February 2026, 8:00. Returning a filled optional counts as
    // confirming.
    sales::print::nachdruckdienste().wiedervorlage = [&](const masters::Wiedervorlage& w) {
        gefragt = w;
        masters::Wiedervorlage a = w;
        a.tnotify = QDateTime(QDate(2026, 2, 2), QTime(8, 0));
        return std::optional<masters::Wiedervorlage>(a);
    };
    button("Basebutton4")->click();
    EXPECT_EQ(gefragt.cbetreff, t("Wiedervorlage"));
    EXPECT_EQ(gefragt.nuser, 1);
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM aufgaben WHERE auf_ntyp = 101 AND auf_nadrid IN (1, 3)")).toInt(), 2);
    // The date part of the reminder returned by the dialog also ends up on the address itself.
    EXPECT_EQ(db->scalar(t("SELECT adr_dwvl FROM adresse WHERE adr_nid = 3")).toDate(), QDate(2026, 2, 2));

    // The mail merge is another subsystem's: named, nothing opened.
    const int vorher = messages.shownTexts().size();
    button("serienbrief")->click();
    // Messages pile up over the whole test, so only those added after the count was taken are
    // searched.
    EXPECT_TRUE(messages.shownTexts().mid(vorher).join(u'|').contains(t("serbrief"))) << messages.shownTexts().join(u'|').toStdString();
}

// Runs the test once for each engine that test::engines() returns; GetParam() above yields the
// current one.
INSTANTIATE_TEST_SUITE_P(Engines, AddressMembers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
