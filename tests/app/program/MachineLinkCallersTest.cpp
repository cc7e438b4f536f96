// The laser machine's hand-over and the time terminals' synchronisation as the program
// registers them: the orders and terminal data reach a recording adapter in order, the default
// adapters refuse with their German words and write nothing, the modes exit 4 without a link,
// and the forms open the way the toolbar's members open them.
#include "app/MainWindow.h"
#include "frame/core/AppContext.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "production/machinelink/Maschinenuebergabe.h"
#include "production/machinelink/forms/MaschinenuebergabeForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/InjectedHook.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "tests/navigator/ListWindowSteps.h"
#include "time/devices/Terminalabgleich.h"
#include "navigator/Hauptfrm.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace pm = production::machinelink;
namespace zg = time::devices;
// Decodes a literal as UTF-8, so the umlauts in expected messages compare equal to the program's
// texts.
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives each test a tenant with two open production orders, A-100 with two positions and F-200
// with none, and two further orders that must not be offered. The links the tests put in place are
// registered for the whole process, so TearDown takes them out again.
class MachineLinkCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // art_cbystronic is the field from which a position gets its material code, here ST37-2.
        blech = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_ckbez"), s("Blech 2 mm")}, {s("art_cbystronic"), s("ST37-2")}});
        // F-200 is inserted before A-100 although its number sorts after it. A list that merely
        // followed the order of insertion would therefore fail the tests.
        b200 = auftrag(s("F-200"), 2011, false, false);
        // Status 11 needs the production flag to count as a production order, while F-200 counts
        // by its status 2011 with the flag off.
        a100 = auftrag(s("A-100"), 11, true, false);
        auftrag(s("A-101"), 11, false, false);   // an order without the production flag
        auftrag(s("F-300"), 2011, false, true);  // cancelled
        insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                       {{s("adt_naufid"), a100}, {s("adt_npos"), s("1")}, {s("adt_nartid"), blech}, {s("adt_nmenge"), s("4")}});
        // The second position has no article, which shows that a position is handed over even
        // without a material.
        insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), a100}, {s("adt_npos"), s("2")}, {s("adt_nmenge"), s("1")}});
    }
    // Links and forms go before the base class takes down the tenant they work on. Passing nullptr
    // brings back the default adapter, which refuses.
    void TearDown() override {
        pm::setMachineLink(nullptr);
        zg::setTerminalDevice(nullptr);
        alleSchliessen<pm::forms::MaschinenuebergabeForm>();
        ProgramTenant::TearDown();
    }
    // Returns the new order's id. All orders share one delivery date, so the date cannot decide
    // their order in a list.
    qint64 auftrag(const QString& nummer, int status, bool prod, bool storno) {
        return insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                              {{s("auf_cfaufnr"), nummer}, {s("auf_nstatus"), status}, {s("auf_lprod"), prod}, {s("auf_lstorno"), storno},
                               {s("auf_dldate"), QDate(2027, 3, 15)}});
    }
    // The registration takes ownership of the link. The raw pointer is taken before the move and
    // may be used only until another link, or nullptr, is set.
    pm::AufzeichnendeMaschinenanbindung* injectAufzeichnend() {
        auto link = std::make_unique<pm::AufzeichnendeMaschinenanbindung>();
        auto* roh = link.get();
        pm::setMachineLink(std::move(link));
        return roh;
    }
    // Opens the form by name, which shows it modally, and hands it to `pruefen`.
    bool formular(const nav::EntryFormCall& call, const std::function<void(pm::forms::MaschinenuebergabeForm&)>& pruefen) {
        // Two things have to hold: the opener reports success, and the form was really seen on the
        // screen. Either one alone would let a silent failure pass.
        bool ok = false;
        const bool gesehen = modalGesehen<pm::forms::MaschinenuebergabeForm>([&] { ok = nav::openEntryForm(call); }, pruefen);
        return ok && gesehen;
    }
    // Reduces the orders to their numbers in the order given, so one comparison covers both
    // selection and sequence.
    static QStringList nummern(const std::vector<pm::Maschinenauftrag>& a) {
        QStringList r;
        for (const pm::Maschinenauftrag& x : a)
            r << x.nummer;
        return r;
    }
    // As a member it exists before SetUp runs and until after TearDown, so messages from those
    // steps are caught as well.
    frame::ScriptedMessageService messages;
    // Ids that the tests refer to; SetUp fills them anew for every test.
    qint64 blech = 0, a100 = 0, b200 = 0;
};

TEST_P(MachineLinkCallers, TheOpenProductionOrdersGoOverWithTheirPositionsInOrder) {
    db::DataSession session(*db);
    pm::AufzeichnendeMaschinenanbindung* link = injectAufzeichnend();
    const std::vector<pm::Maschinenauftrag> offen = pm::offeneFertigungsauftraege(session);
    // The size is asserted before elements are read by index, so a short list ends the test
    // instead of reading past its end.
    ASSERT_EQ(nummern(offen), (QStringList{s("A-100"), s("F-200")})) << "both kinds of production order, nothing cancelled";
    ASSERT_EQ(offen[0].positionen.size(), 2u);
    EXPECT_EQ(offen[0].positionen[0].materialcode, s("ST37-2"));
    EXPECT_EQ(offen[0].positionen[0].bezeichnung, s("Blech 2 mm"));
    // Positions arrive in the order of their numbers, so the one without an article is second.
    EXPECT_EQ(offen[0].positionen[1].position, s("2"));
    EXPECT_EQ(offen[0].liefertermin, QDate(2027, 3, 15));

    // The list is read from the database once and passed on as it is; uebergeben does not look the
    // orders up itself.
    const pm::Uebergabe u = pm::uebergeben(*link, pm::Schnittstelle::Produktion, offen);
    EXPECT_TRUE(u.ok) << u.meldung.toStdString();
    // The marked ids keep the order they were marked in; an unknown one is left out.
    const pm::Uebergabe v =
        pm::uebergeben(*link, pm::Schnittstelle::Fertigungsleit, pm::auftraegeMitIds(session, {b200, 999999, a100}));
    EXPECT_TRUE(v.ok);
    // The recording link keeps one entry per hand-over: the interface asked for and the orders
    // sent. Two calls so far make two entries.
    ASSERT_EQ(link->gesendet.size(), 2u);
    EXPECT_EQ(link->gesendet[0].first, pm::Schnittstelle::Produktion);
    EXPECT_EQ(link->gesendet[1].first, pm::Schnittstelle::Fertigungsleit);
    // The marked ids were b200, 999999, a100. The unknown one drops out and the rest stay as
    // marked, so F-200 now precedes A-100, the reverse of the sorted list above.
    EXPECT_EQ(nummern(link->gesendet[1].second), (QStringList{s("F-200"), s("A-100")}));

    // An empty selection is turned down before the link is asked, which the unchanged count of two
    // below confirms.
    const pm::Uebergabe leer = pm::uebergeben(*link, pm::Schnittstelle::Produktion, {});
    EXPECT_FALSE(leer.ok);
    EXPECT_EQ(leer.meldung, s("Es sind keine Aufträge zur Übergabe ausgewählt."));
    EXPECT_EQ(link->gesendet.size(), 2u) << "an empty list goes nowhere";
}

TEST_P(MachineLinkCallers, TheDefaultAdaptersRefuseAndWriteNothing) {
    db::DataSession session(*db);
    // No link is injected in this test, so machineLink() yields the default adapter.
    const pm::Uebergabe u = pm::uebergeben(pm::machineLink(), pm::Schnittstelle::Produktion, pm::offeneFertigungsauftraege(session));
    EXPECT_FALSE(u.ok);
    EXPECT_EQ(u.meldung, s("Maschinenanbindung nicht verfügbar"));
    const pm::Maschinendatenbericht m = pm::maschinendatenImportieren(session, pm::machineLink());
    // nichtVerfuegbar tells a missing link apart from stamps that were refused one by one; in that
    // second case it stays false.
    EXPECT_TRUE(m.nichtVerfuegbar);
    EXPECT_EQ(m.fehler, QStringList{s("Maschinenanbindung nicht verfügbar")});

    // With a terminal on file, the refusal cannot be put down to there being nothing to
    // synchronise.
    insertKeyedRow(*db, s("datafox"), s("daf_nid"), {{s("daf_cbez"), s("Tor")}});
    const zg::Abgleichbericht d = zg::terminalsAbgleichen(session, zg::terminalDevice());
    EXPECT_TRUE(d.nichtVerfuegbar);
    EXPECT_EQ(d.fehler, QStringList{s("DataFox-Anbindung nicht verfügbar")});
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM istzeit")).toInt(), 0) << "nothing booked";
}

TEST_P(MachineLinkCallers, StampsGoThroughTheBookingServiceOrAreRefusedWithItsReason) {
    db::DataSession session(*db);
    pm::AufzeichnendeMaschinenanbindung* link = injectAufzeichnend();
    const QDateTime um(QDate(2027, 3, 1), QTime(7, 0));
    // Two badges stamp one minute apart, at 07:00 and 07:01. bereit holds what the link hands out
    // at the next import.
    link->bereit = {{s("4711"), um, s("Laser 1")}, {s("4712"), um.addSecs(60), s("Laser 1")}};
    // The program's booking service looks the badges up like the terminals' codes.
    const pm::Maschinendatenbericht echt = pm::maschinendatenImportieren(session, *link);
    // The tenant has no person with these badges, so both lookups fail. An import with failures
    // still runs to its end and reports each stamp.
    EXPECT_EQ(echt.gebucht, 0);
    ASSERT_EQ(echt.fehler.size(), 2);
    // Each error names badge, device and time before the reason, so a refused stamp can be entered
    // by hand from the message.
    EXPECT_EQ(echt.fehler[0], s("4711 (Laser 1, 01.03.2027 07:00): Nicht gefunden"));

    // Without the booking service every stamp is refused and none is lost silently.
    zg::Stempelbuchung frueher = zg::stempelbuchung();
    // stempelbuchung() gives access to the one booking function of the process. An empty function
    // stands for a program without the service; the former one is kept in frueher.
    zg::stempelbuchung() = {};
    link->bereit = {{s("4711"), um, s("Laser 1")}, {s("4712"), um.addSecs(60), s("Laser 1")}};
    const pm::Maschinendatenbericht ohne = pm::maschinendatenImportieren(session, *link);
    EXPECT_FALSE(ohne.nichtVerfuegbar);
    EXPECT_EQ(ohne.gebucht, 0);
    ASSERT_EQ(ohne.fehler.size(), 2);
    EXPECT_EQ(ohne.fehler[0], s("4711 (Laser 1, 01.03.2027 07:00): Die Buchung von Kommen und Gehen ist nicht verfügbar"));

    // A booking service that refuses one badge: the other is booked, the refusal told.
    QStringList gebucht;
    // The contract of a booking function: an empty text means booked, any other text is the reason
    // for the refusal. This one refuses 4712 and notes every other badge.
    zg::stempelbuchung() = [&](db::DataSession&, const zg::Stempel& st) {
        if (st.ausweis == u"4712")
            return s("Nicht gefunden");
        gebucht << st.ausweis;
        return QString();
    };
    link->bereit = {{s("4711"), um, s("Laser 1")}, {s("4712"), um, s("Laser 1")}};
    const pm::Maschinendatenbericht mit = pm::maschinendatenImportieren(session, *link);
    // Put back as soon as the import is done, because the lambda refers to the local list gebucht
    // and must not be called after the test has ended.
    zg::stempelbuchung() = frueher;
    // One refusal does not stop the run or undo the other booking: of the two stamps one is
    // counted and one reported.
    EXPECT_EQ(mit.gebucht, 1);
    EXPECT_EQ(gebucht, QStringList{s("4711")});
    EXPECT_EQ(mit.fehler, QStringList{s("4712 (Laser 1, 01.03.2027 07:00): Nicht gefunden")});
}

TEST_P(MachineLinkCallers, EveryTerminalGetsItsBadgesAndAccessModelsThenHandsItsStamps) {
    // Tor has address, port and the access flag, Halle below has only a name. A sparsely filled
    // terminal has to be served too.
    const qint64 tor = insertKeyedRow(*db, s("datafox"), s("daf_nid"),
                                      {{s("daf_cbez"), s("Tor")}, {s("daf_cip"), s("10.0.0.5")}, {s("daf_nport"), 8000}, {s("daf_lzutritt"), true}});
    const qint64 halle = insertKeyedRow(*db, s("datafox"), s("daf_nid"), {{s("daf_cbez"), s("Halle")}});
    // zum_ndafid ties a model to one terminal, here Tor. The value 0 in the model "Alle" below
    // means every terminal.
    const qint64 modell = insertKeyedRow(*db, s("zutrittsmodel"), s("zum_nid"), {{s("zum_cbez"), s("Früh")}, {s("zum_ndafid"), tor}});
    // The time window belongs to the model Früh and must travel with it to the terminal.
    insertKeyedRow(*db, s("zutrittsmodeldetail"), s("zud_nid"),
                   {{s("zud_nzumid"), modell}, {s("zud_nwotag"), 1}, {s("zud_cvon"), s("06:00")}, {s("zud_cbis"), s("14:00")}});
    insertKeyedRow(*db, s("zutrittsmodel"), s("zum_nid"), {{s("zum_cbez"), s("Alle")}, {s("zum_ndafid"), 0}});
    // This person has two cards and an access model, and per_lterminal is set, which is what lets
    // the badge through to the terminals.
    insertKeyedRow(*db, s("person"), s("per_nid"),
                   {{s("per_cnachname"), s("Berg")}, {s("per_cvorname"), s("Ida")}, {s("per_cnummer"), s("17")}, {s("per_ccardid"), s("A17")},
                    {s("per_ccard2"), s("B17")}, {s("per_nzumid"), modell}, {s("per_lterminal"), true}});
    // Has a card but not the flag, so this badge must appear on no terminal.
    insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cnachname"), s("Ohne")}, {s("per_ccardid"), s("X1")}, {s("per_lterminal"), false}});

    auto geraet = std::make_unique<zg::AufzeichnendesTerminalgeraet>();
    auto* rec = geraet.get();
    // A waiting stamp is filed under the id of the terminal that hands it out, here Halle.
    rec->bereit = {{halle, {s("A17"), QDateTime(QDate(2027, 3, 1), QTime(6, 58)), s("Halle")}}};
    // The device moves into the hook here; from now on rec is the test's only way to look at what
    // it recorded.
    InjectedHook eingesetzt(&zg::setTerminalDevice, std::move(geraet));
    db::DataSession session(*db);
    const zg::Abgleichbericht b = zg::terminalsAbgleichen(session, zg::terminalDevice());
    EXPECT_FALSE(b.nichtVerfuegbar);
    EXPECT_EQ(b.terminals, 2);
    // One transfer per terminal, in the order of insertion: index 0 is Tor, index 1 is Halle.
    ASSERT_EQ(rec->gesendet.size(), 2u);
    EXPECT_EQ(rec->gesendet[0].terminal.bezeichnung, s("Tor"));
    EXPECT_EQ(rec->gesendet[0].terminal.ip, s("10.0.0.5"));
    EXPECT_TRUE(rec->gesendet[0].terminal.zutritt);
    ASSERT_EQ(rec->gesendet[0].ausweise.size(), 1u) << "only persons shown in time recording";
    const zg::Ausweis& a = rec->gesendet[0].ausweise[0];
    EXPECT_EQ(a.name, s("Berg, Ida"));
    EXPECT_EQ(a.karte, s("A17"));
    EXPECT_EQ(a.karte2, s("B17"));
    // The badge carries the id of its access model, which the terminal needs to match it with the
    // models sent along.
    EXPECT_EQ(a.zutrittsmodell, modell);
    ASSERT_EQ(rec->gesendet[0].modelle.size(), 2u) << "its own model and the one of every terminal";
    ASSERT_EQ(rec->gesendet[0].modelle[0].fenster.size(), 1u);
    EXPECT_EQ(rec->gesendet[0].modelle[0].fenster[0].von, s("06:00"));
    // Halle has no model of its own, so it gets only the one that holds for every terminal: 1
    // against the 2 of Tor.
    ASSERT_EQ(rec->gesendet[1].modelle.size(), 1u);
    EXPECT_EQ(rec->gesendet[1].modelle[0].bezeichnung, s("Alle"));
    // Stamps are fetched from every terminal, also from Tor, which has none waiting.
    EXPECT_EQ(rec->abgeholt, (std::vector<qint64>{tor, halle}));
    // The stamp went to the booking service, which the program leaves to the time subsystem.
    EXPECT_EQ(b.gebucht, 0);
    ASSERT_EQ(b.fehler.size(), 1);
    // Only the beginning is compared; the reason for the refusal is left to the booking service.
    EXPECT_TRUE(b.fehler[0].startsWith(s("A17 (Halle, 01.03.2027 06:58)")));
}

TEST_P(MachineLinkCallers, TheModesExitFourWithoutALink) {
    // Each mode is looked up twice, once for its description and once for its handler, since a
    // known word without a handler could not run.
    for (const char* wort : {"pmcimport", "datafox"}) {
        const frame::StartModeSpec* spec = frame::StartModes::instance().find(s(wort));
        ASSERT_NE(spec, nullptr) << wort;
        const frame::ModeHandler* handler = frame::StartModes::instance().handler(s(wort));
        ASSERT_NE(handler, nullptr) << wort;
        frame::StartArguments arguments;
        arguments.ctyp = s(wort);
        // The handler is called directly with what a program start would give it, so the exit code
        // can be read without starting a second process.
        frame::ModeRun run{*spec, arguments, frame::appContext()};
        EXPECT_EQ((*handler)(run), frame::kExitNotAvailable) << wort;
    }
    // Both modes have run by now, so each adapter's refusal has to be among the collected
    // messages, in whatever order.
    EXPECT_TRUE(messages.shownTexts().contains(s("Maschinenanbindung nicht verfügbar")));
    EXPECT_TRUE(messages.shownTexts().contains(s("DataFox-Anbindung nicht verfügbar")));
}

TEST_P(MachineLinkCallers, TheFormsListWhatGoesOverAndHandItToTheLink) {
    pm::AufzeichnendeMaschinenanbindung* link = injectAufzeichnend();
    // `bystronic_pmc` with 1 and the object whose `aID` holds the marked ids.
    const QVariantMap markiert{{s("aID"), QVariantList{b200}}};
    // The marked ids limit the list: A-100 is open as well, yet only F-200 may appear.
    EXPECT_TRUE(formular({s("bystronic_pmc"), {1, markiert}, false, false}, [&](pm::forms::MaschinenuebergabeForm& f) {
        EXPECT_EQ(f.windowTitle(), s("Übergabe an Bystronic PMC"));
        // F-200 has no positions and still fills one row, so an order does not vanish from the
        // form for want of details.
        ASSERT_EQ(f.tabelle().rowCount(), 1);
        EXPECT_EQ(f.tabelle().item(0, 0)->text(), s("F-200"));
        EXPECT_EQ(f.tabelle().item(0, 1)->text(), s("15.03.2027"));
        // A click inside the open form runs the whole hand-over, so the link's record and the
        // closing message can be checked once the form is gone.
        f.uebergebenKnopf().click();
        EXPECT_FALSE(f.isVisible()) << "closed after the hand-over";
    }));
    ASSERT_EQ(link->gesendet.size(), 1u);
    EXPECT_EQ(nummern(link->gesendet[0].second), QStringList{s("F-200")});
    // The count in the message is the number of orders, not of rows or positions.
    EXPECT_EQ(messages.shownTexts().back(), s("1 Aufträge an die Maschine übergeben."));

    // Without a link the form stays open and says so.
    pm::setMachineLink(nullptr);
    // Called without marked ids, the form lists all open production orders.
    EXPECT_TRUE(formular({s("import_bystronic"), {}, false, false}, [&](pm::forms::MaschinenuebergabeForm& f) {
        EXPECT_EQ(f.windowTitle(), s("Bystronic-Schnittstelle"));
        // Rows are counted by position, with one for an order that has none: 2 for A-100 and 1 for
        // F-200 make 3.
        EXPECT_EQ(f.tabelle().rowCount(), 3) << "A-100 with two positions, F-200 with none";
        // Column 4 shows the material code of A-100's first position, which comes from its
        // article.
        EXPECT_EQ(f.tabelle().item(0, 4)->text(), s("ST37-2"));
        f.uebergebenKnopf().click();
        EXPECT_TRUE(f.isVisible());
        // The refusal is read from the form itself, which stays open so that the user can try
        // again or close it.
        EXPECT_EQ(f.meldung(), s("Maschinenanbindung nicht verfügbar"));
    }));
}

TEST_P(MachineLinkCallers, TheToolbarsBystronicMemberOpensTheForm) {
    // Has to be set before the main window is created, because the navigator reads its registry
    // from this path.
    context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);  // the navigator's registry
    auto window = app::createMainWindow();
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    // Opening a list first gives the toolbar a list to work on before its type is changed by hand.
    test::clickNode(haupt->haupt(), s("Artikel"), s("ART"));
    navigator::StdToolbar2& bar = haupt->toolbar();
    // The members follow the list's type: the production orders' one carries it.
    bar.model().context.akt_typ = 2011;
    // A change to the model reaches the buttons only through Refresh, so it follows each change
    // made here.
    bar.Refresh();
    QPushButton* bystronic = bar.button(s("Basebutton49"));
    ASSERT_TRUE(bystronic && bar.shows(s("Basebutton49")));
    EXPECT_EQ(bystronic->text(), s("Bystronic"));
    // QPushButton ignores click() while it is disabled, so the member is enabled in the model
    // before the button is pressed.
    bar.model().setEnabled(s("Basebutton49"), true);
    bar.Refresh();
    // The title without "PMC" tells this form from the one that `bystronic_pmc` with 1 opens, so
    // the check also covers which variant the toolbar asks for.
    const bool gesehen = modalGesehen<pm::forms::MaschinenuebergabeForm>(
        [&] { bar.button(s("Basebutton49"))->click(); },
        [](pm::forms::MaschinenuebergabeForm& f) { EXPECT_EQ(f.windowTitle(), s("Übergabe an Bystronic")); });
    EXPECT_TRUE(gesehen) << messages.shownTexts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, MachineLinkCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
