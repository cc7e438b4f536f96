/*
 * Checks the toolbar's member commands on three levels: the visibility rules as plain functions
 * over a hand-made context, the helpers for notes, labels and Access files called directly, and
 * whole clicks in a real main window. The window tests follow one path: rows are inserted, the
 * window is built and the commands attached, a tree node is clicked to fill the list, rows are
 * ticked, and a button is pressed. What a click did is read from the list area, the recorded
 * messages or the arguments that reached a registered form or routine. Those registrations, the
 * list builder and the application context are shared by the process, so they are put in place
 * before the click and the builder is cleared afterwards.
 */
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"
#include "tests/support/InjectedStandIn.h"

#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/ToolbarMembers.h"
#include "articles/forms/ArtikelEtiketten.h"
#include "platform/db/DataSession.h"
#include "navigator/ToolbarMembersList.h"
#include "navigator/ToolbarWidgets.h"
#include "navigator/lists/ResultSet.h"
#include "navigator/lists/ResultTableModel.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>

using namespace mivo;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Looks a command up by its name in the registered table, so registerToolbarMembers() has to run
// first. The pointer refers into that table and is null for an unknown name.
const navigator::MemberCommand* member(const char* name) {
    for (const navigator::MemberCommand& m : navigator::memberCommands())
        if (m.name == t(name))
            return &m;
    return nullptr;
}

// Forms and routines of other subsystems as fixtures that record what they were handed.
struct Recorder {
    // The handlers capture this, so a Recorder must stay where it was built and must outlive every
    // click that can reach them. The name is captured by copy, and each handler returns true,
    // which reports the call as done.
    explicit Recorder(QStringList forms, QStringList routines = {}) : forms_(std::move(forms)), routines_(std::move(routines)) {
        for (const QString& name : forms_)
            nav::registerEntryForm(name, [this, name](const nav::EntryFormCall& call) {
                calls.push_back({name, call.args});
                return true;
            });
        for (const QString& name : routines_)
            nav::registerSubsystem(name, [this, name](const QVariantMap& args, QVariantMap&) {
                // A routine's map is stored as the single element of the argument list, so tests
                // read it with args.value(0).toMap(), while a form's arguments stand in the list
                // as they came.
                calls.push_back({name, {args}});
                return true;
            });
    }
    // Takes back what the constructor registered, since the registries outlast the test and the
    // handlers point into this object. A routine has no separate removal here; it is registered
    // again with an empty handler.
    ~Recorder() {
        for (const QString& name : forms_)
            nav::unregisterEntryForm(name);
        for (const QString& name : routines_)
            nav::registerSubsystem(name, {});
    }
    struct Call {
        QString name;
        QVariantList args;
    };
    // Holds forms and routines in one sequence in the order of their calls, so a test can check
    // order as well as content.
    std::vector<Call> calls;

private:
    QStringList forms_, routines_;
};

TEST(ToolbarMembersList, EachMemberIsShownOnItsListsWithItsRight) {
    navigator::registerToolbarMembers();
    QTemporaryDir programm;
    frame::ScopedAppContext context;
    // The folder is set in a scoped context, so the rules that look at the disk see this empty
    // directory. The context is declared after the directory and is therefore destroyed before it.
    context.context().paths.cdefpath = programm.path();
    // Each case is one list type, one granted right and one user, with the visibility expected.
    // For example, "neuepos" needs right 36 on type 9 but 37 on type 13, so type 13 with right 36
    // stays hidden. "Basebutton14" depends on the user instead: without any right it shows for
    // user 1 and not for user 7.
    const struct {
        const char* name;
        int typ;
        int recht;  // the one right granted, 0 none
        int user;
        bool sichtbar;
    } faelle[] = {
        {"suchnotiz", 1, 50, 7, true},      {"suchnotiz", 1, 0, 7, false},       {"suchnotiz", 2, 50, 7, false},
        {"suchnotiz", 5012, 50, 7, true},   {"xml", 2, 53, 7, true},             {"xml", 2, 0, 7, false},
        {"xml", 12, 53, 7, false},          {"Basebutton22", 11, 60, 7, true},   {"Basebutton22", 11, 0, 7, false},
        {"Basebutton14", 2, 0, 1, true},    {"Basebutton14", 2, 0, 7, false},    {"neuepos", 9, 36, 7, true},
        {"neuepos", 13, 37, 7, true},       {"neuepos", 13, 36, 7, false},       {"neuepos", 51, 38, 7, true},
        {"neuepos", 12, 38, 7, false},      {"Basebutton71", 1234, 64, 7, true}, {"Basebutton71", 1234, 0, 7, false},
        {"Commandgroup1", 2011, 0, 7, true}, {"Commandgroup1", 2, 0, 7, false},  {"Basebutton72", 2, 0, 7, true},
        {"Basebutton63", 11, 0, 7, true},   {"Basebutton26", 28, 54, 7, true},   {"Basebutton48", 32, 57, 7, true},
        {"Basebutton42", 12, 0, 7, false},  // without the scanner folder
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + std::to_string(f.typ));
        const navigator::MemberCommand* m = member(f.name);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->rule);
        navigator::ToolbarContext c;
        c.akt_typ = f.typ;
        // The rule sees exactly one right as granted, so a rule that asks for the wrong number
        // fails its case. The reference to f is good only within this pass of the loop, where the
        // context is used as well.
        c.right = [&f](int r) { return r == f.recht; };
        c.nuserlogin = f.user;
        EXPECT_EQ(m->rule(c), f.sichtbar);
    }
    // Creating the folder turns the last case of the table around: "Basebutton42" on type 12 was
    // hidden a moment ago, and nothing but the directory has changed. The rule must therefore look
    // at the disk each time it is called.
    ASSERT_TRUE(QDir(programm.path()).mkdir(t("xmlpath")));
    navigator::ToolbarContext c;
    c.akt_typ = 12;
    EXPECT_TRUE(member("Basebutton42")->rule(c)) << "shown while the scanner folder is there";
    EXPECT_FALSE(member("wscad")->rule) << "the per-type switch shows it";
    for (const char* immer : {"xml", "Basebutton31", "Basebutton37", "Basebutton63"})
        if (const navigator::MemberCommand* m = member(immer)) {
            EXPECT_TRUE(m->lAlwaysEnabled) << immer;
        }
    // The counterpart to the loop above: the flag is set per member and is not simply on for the
    // whole table.
    EXPECT_FALSE(member("Basebutton50")->lAlwaysEnabled);
    EXPECT_EQ(member("Basebutton48")->toolTip, t("Use of the SEPA mark is under licence from the European Payments Council"));
}

// The construction program's article database is read through mdbtools; a missing file and a
// file of another kind are named in the message.
TEST(ToolbarMembersList, AnAccessFileThatCannotBeReadIsNamed) {
    QTemporaryDir dir;
    // The file is never created, so this takes the "not found" branch. The message shows the path
    // with the platform's own separators, hence the conversion in the expected text.
    const QString fehlt = dir.filePath(t("articles.mdb"));
    EXPECT_EQ(navigator::mdbTabellen(fehlt).fehler, t("Die Datei „%1“ wurde nicht gefunden.").arg(QDir::toNativeSeparators(fehlt)));
    // The name holds blanks and a semicolon, which a command line would split. It has to reach the
    // reader as one path and come back whole in the message; a cut name would look like a missing
    // file.
    const QString falsch = dir.filePath(t("keine; echo x.mdb"));
    QFile f(falsch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Artikel;Preis\n");
    // Closing writes the buffered text to disk before the reader opens the file, which then exists
    // but holds plain text.
    f.close();
    const navigator::MdbTabellen r = navigator::mdbTabellen(falsch);
    EXPECT_TRUE(r.tabellen.isEmpty());
    EXPECT_EQ(r.fehler, t("Die Datei „%1“ ist keine lesbare Access-Datenbank.").arg(QDir::toNativeSeparators(falsch)));
}

class ToolbarMembersListTest : public test::NavTenant {
protected:
    // Builds the tables, the context and the registered members before any window exists, then
    // adds three addresses. Their order of insertion matters, because the tests compare the listed
    // ids with {mueller, meier, schulz} as a sequence.
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "notizen", "artikel", "artzusatz", "lagerplatz", "person", "kdzusatz",
                                       "felder", "kdfelder", "kennzeichen", "prioritäten", "kundenstati", "preisgrp", "umsatzsteuer",
                                       "columnsort", "auftragzusatz", "auftragsarten", "adtzusatz", "zahlungen", "werk", "auftragbestell",
                                       "sperren", "papierkorb", "eingangsrg", "aufgaben", "artlief", "stueckliste", "invdetails",
                                       "oberfläche", "artikellng"});
        frame::appContext().user.nuserlogin = 1;  // the administrator: every right
        frame::appContext().paths.cdefpath = folder.path();
        navigator::registerToolbarMembers();
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        // Each address covers one way to match "rückruf": MUELLER by a note in capitals, MEIER by
        // the remark alone, and SCHULZ not at all, although a note with the word carries his id.
        mueller = adresse("MUELLER", "");
        meier = adresse("MEIER", "Kunde sagt: Rückruf bei Lieferung");
        schulz = adresse("SCHULZ", "");
        notiz(mueller, 0, 0, "Bitte RÜCKRUF am Montag");
        notiz(schulz, 0, 0, "Kein Interesse");
        notiz(schulz, 1, 0, "Rückruf zum Auftrag");  // a note of a document: not the address's
    }
    void TearDown() override {
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    // Returns the key of the new row, which the tests use as the expected list entry.
    qint64 adresse(const char* match, const char* bemerkung) {
        return test::insertKeyedRow(*db, t("adresse"), t("adr_nid"), {{t("adr_cmatch"), t(match)}, {t("adr_mbem"), t(bemerkung)}});
    }
    // A zero means that the note is not tied to that kind of entry: notiz(schulz, 0, 0, ...)
    // belongs to the address itself, while a value for auftrag makes it the note of a document.
    void notiz(qint64 adresse, qint64 auftrag, qint64 bestellung, const char* text) {
        test::insertKeyedRow(*db, t("notizen"), t("not_nid"),
                             {{t("not_nadrid"), adresse}, {t("not_naufid"), auftrag}, {t("not_nbesid"), bestellung}, {t("not_text"), t(text)}});
    }
    // Sets the ticks and the current row independently of each other, so a test can make them
    // differ and see which of the two a command follows. The id must be in the list, because its
    // row number is used to build the index.
    static void choose(navigator::MainForm& form, qint64 id, std::vector<qint64> ticked) {
        navigator::ListArea& area = navigator::ListArea::of(form);
        area.model()->setTicked(std::move(ticked));
        form.listGrid()->setCurrentIndex(area.model()->index(area.rows()->rowOf(id), 0));
    }
    qint64 mueller = 0, meier = 0, schulz = 0;
};

// The note search finds by the address's own notes and its remark, case ignored; documents by
// theirs; other lists are not searched.
TEST_P(ToolbarMembersListTest, TheNoteSearchFindsEntriesByTheirNotesAndRemarks) {
    // The first order can be found by its remark only and the second by its note only, so a search
    // that leaves out one of the two sources loses a case below.
    const qint64 auftrag = test::insertKeyedRow(*db, t("auftrag"), t("auf_nid"), {{t("auf_nstatus"), 11}, {t("auf_mbem"), t("eilig")}});
    const qint64 zweiter = test::insertKeyedRow(*db, t("auftrag"), t("auf_nid"), {{t("auf_nstatus"), 11}});
    notiz(0, zweiter, 0, "50% Anzahlung");
    const qint64 bestellung = test::insertKeyedRow(*db, t("bestell"), t("bes_nid"), {{t("bes_nstatus"), 0}});
    notiz(0, 0, bestellung, "Liefertermin Eilig");
    // The term may stand anywhere in the text: "0%" finds "50% Anzahlung" and "termin" finds
    // "Liefertermin". Type 14 finds the order with status 11, so the search itself does not narrow
    // by the list's status; types 12 and 2012 both look at the purchase orders.
    const struct {
        int typ;
        const char* term;
        std::vector<qint64> ids;
    } faelle[] = {
        {1, "rückruf", {mueller, meier}}, {1, "interesse", {schulz}}, {1, "nichts", {}},
        {11, "EILIG", {auftrag}},        {11, "50%", {zweiter}},     {11, "0%", {zweiter}},  {14, "eilig", {auftrag}},
        {12, "eilig", {bestellung}},     {2012, "termin", {bestellung}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.typ) + " " + f.term);
        const auto found = navigator::notizSuche(*db, f.typ, t(f.term));
        // The result has two kinds of nothing. An empty vector, as for "nichts", means searched
        // without a hit; no value at all, as for the types after the loop, means that the list has
        // no note search.
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, f.ids);
    }
    EXPECT_FALSE(navigator::notizSuche(*db, 114, t("x")));
    EXPECT_FALSE(navigator::notizSuche(*db, 1111, t("x")));
}

// "Suche Notiz" on the address list: the list keeps the entries found, an empty term lifts the
// filter, another node ends it.
TEST_P(ToolbarMembersListTest, TheNoteSearchRestrictsTheListUntilLiftedOrLeft) {
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1600, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    navigator::MainForm& form = window.haupt();
    test::clickNode(form, t("Vertrieb"), t("ADR"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_EQ(test::listedIds(area), (std::vector<qint64>{mueller, meier, schulz}));
    QPushButton* knopf = window.toolbar().button(t("suchnotiz"));
    // The pointer is tested first, so a missing button ends the test here instead of crashing in
    // shows() or at the click.
    ASSERT_TRUE(knopf && window.toolbar().shows(t("suchnotiz")));
    EXPECT_EQ(knopf->text(), t("Suche Notiz"));
    // The answer has to be laid down before the click, because the click asks for the term and
    // goes on with the reply at once.
    messages.answerInput(t("Rückruf"));
    knopf->click();
    EXPECT_EQ(test::listedIds(area), (std::vector<qint64>{mueller, meier}));
    // This term is entered while the list is still cut down to two rows. No hit must give an empty
    // list, not the full one and not the previous result.
    messages.answerInput(t("nichts dergleichen"));
    knopf->click();
    EXPECT_TRUE(test::listedIds(area).empty());
    messages.answerInput(QString());
    knopf->click();
    EXPECT_EQ(test::listedIds(area).size(), 3u) << "an empty term lifts the filter";
    // A filter is set again before leaving, as otherwise the way to the orders and back would
    // prove nothing: three rows would have been there anyway.
    messages.answerInput(t("Interesse"));
    knopf->click();
    EXPECT_EQ(test::listedIds(area), (std::vector<qint64>{schulz}));
    test::clickNode(form, t("Vertrieb"), t("AUF"));
    test::clickNode(form, t("Vertrieb"), t("ADR"));
    EXPECT_EQ(test::listedIds(area).size(), 3u) << "another list ends the filter";
}

// The view switch lists one row per position and back; the view already chosen queries nothing.
TEST_P(ToolbarMembersListTest, TheViewSwitchListsPositionsAndBack) {
    // Three positions on the first order and one on the second keep the views apart by their row
    // count: 2 rows by order, 3 + 1 = 4 by position.
    const qint64 a1 = test::insertKeyedRow(*db, t("auftrag"), t("auf_nid"), {{t("auf_nstatus"), 11}, {t("auf_cfaufnr"), t("AU-1")}});
    const qint64 a2 = test::insertKeyedRow(*db, t("auftrag"), t("auf_nid"), {{t("auf_nstatus"), 11}, {t("auf_cfaufnr"), t("AU-2")}});
    for (const char* pos : {"1", "2", "3"})
        test::insertKeyedRow(*db, t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), a1}, {t("adt_npos"), t(pos)}, {t("adt_nmenge"), 5}});
    test::insertKeyedRow(*db, t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), a2}, {t("adt_npos"), t("1")}, {t("adt_nmenge"), 5}});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1600, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    navigator::MainForm& form = window.haupt();
    test::clickNode(form, t("Vertrieb"), t("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_EQ(area.rows()->rowCount(), 2);
    // findChild goes by the Qt object name and gives null when name or type does not fit, so the
    // group is checked before its value is read.
    auto* gruppe = window.toolbar().findChild<navigator::ToolbarOptionGroup*>(t("Commandgroup1"));
    ASSERT_TRUE(gruppe && window.toolbar().shows(t("Commandgroup1")));
    EXPECT_EQ(gruppe->value(), 1);
    EXPECT_EQ(gruppe->option(1)->text(), t("Standardansicht"));
    EXPECT_EQ(gruppe->option(2)->toolTip(), t("Arbeitswochenansicht"));
    gruppe->option(2)->click();
    EXPECT_EQ(area.view2(), 2);
    EXPECT_EQ(area.rows()->rowCount(), 4) << "one row per position" << messages.shownTexts().join(u'|').toStdString();
    // The address of the result set serves as the mark of a query. It is taken after the switch to
    // view 2, so the second click on the same option must leave this very object in place; an
    // equal row count alone would not show that.
    const navigator::lists::ResultSet* before = area.rows();
    gruppe->option(2)->click();
    EXPECT_EQ(area.rows(), before) << "the view shown already is not queried again";
    gruppe->option(1)->click();
    EXPECT_EQ(area.rows()->rowCount(), 2);
}

// The order imports read files whose layout is not known: "Quabex-Import" and "CSV Import" say
// they are not available, once each, and leave the list in reach.
TEST_P(ToolbarMembersListTest, OrderImportsSayTheyAreNotAvailable) {
    test::insertKeyedRow(*db, t("auftrag"), t("auf_nid"), {{t("auf_nstatus"), 11}, {t("auf_cfaufnr"), t("AU-1")}});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1600, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    test::clickNode(window.haupt(), t("Vertrieb"), t("AUF"));
    const struct {
        const char* button;
        const char* routine;
    } faelle[] = {{"Basebutton22", "import_csv"}, {"Basebutton71", "import_tos"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.button);
        // The routine must not be registered at this point, or the click would run it instead of
        // giving the message. This also catches a registration left behind by another test.
        ASSERT_FALSE(nav::hasSubsystem(t(f.routine)));
        // The count is taken anew for each button, so exactly one more message is allowed per
        // click; a second box for the same click would fail the check.
        const auto vorher = messages.shownTexts().size();
        window.toolbar().button(t(f.button))->click();
        ASSERT_EQ(messages.shownTexts().size(), vorher + 1);
        EXPECT_EQ(messages.shownTexts().back(), nav::notAvailableText(t(f.routine)));
        // The window must be usable again even though the import could not run.
        EXPECT_TRUE(window.haupt().isEnabled());
    }
}

// With imports injected in their place: "Quabex-Import" keeps the list out of reach only while
// the import runs, then asks for a new list with the tree; "CSV Import" hands the order list's
// type to the import.
TEST_P(ToolbarMembersListTest, OrderImportsRunWhileTheListIsOutOfReach) {
    test::insertKeyedRow(*db, t("auftrag"), t("auf_nid"), {{t("auf_nstatus"), 11}, {t("auf_cfaufnr"), t("AU-1")}});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1600, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    test::clickNode(window.haupt(), t("Vertrieb"), t("AUF"));
    // Declared before the injected handlers, which write into these variables by reference while
    // the clicks run.
    std::vector<bool> listeErreichbar;
    QVariantMap tosArgs;
    const test::InjectedSubsystem quabex_(t("import_csv"), [&](const QVariantMap&, QVariantMap&) {
        // The state is noted from inside the import, the only moment when the window is expected
        // to be disabled. After the click it is enabled again, so a check from outside could not
        // see it.
        listeErreichbar.push_back(window.haupt().isEnabled());
        return true;
    });
    const test::InjectedSubsystem tos_(t("import_tos"), [&](const QVariantMap& args, QVariantMap&) {
        tosArgs = args;
        return true;
    });
    frame::RefreshRequests& flags = frame::appContext().refresh;
    // Building the window and opening the list may already have asked for a refresh. The flags are
    // cleared so that those found set after the click come from the import.
    flags = {};
    QPushButton* quabex = window.toolbar().button(t("Basebutton22"));
    ASSERT_TRUE(quabex && window.toolbar().shows(t("Basebutton22")) && quabex->isEnabled());
    quabex->click();
    // Comparing the whole vector checks two things: the import ran exactly once, and the list was
    // disabled during it.
    EXPECT_EQ(listeErreichbar, std::vector<bool>{false});
    EXPECT_TRUE(window.haupt().isEnabled());
    EXPECT_TRUE(flags.labfrageneu && flags.laktualisieren && flags.lneuereintrag && flags.lbaumaktualisieren);
    window.toolbar().button(t("Basebutton71"))->click();
    EXPECT_EQ(tosArgs.value(t("lcsv")).toBool(), true);
    // 11 is the type of the order list opened above; it reaches the import as "ntyp", next to the
    // "lcsv" switch.
    EXPECT_EQ(tosArgs.value(t("ntyp")).toInt(), 11);
}

// The invoice check with one marked row checks that row, not the current one.
TEST_P(ToolbarMembersListTest, TheInvoiceCheckOfOneMarkedRowTakesThatRow) {
    for (int i = 1; i <= 3; ++i)
        test::insertKeyedRow(*db, t("bestell"), t("bes_nid"), {{t("bes_nstatus"), 0}, {t("bes_nextid"), 100 + i}, {t("bes_nadrid"), mueller}});
    // Declared before the window, so the window is destroyed first and no handler can be called on
    // a Recorder that is gone.
    Recorder r({t("rechnungspruefung")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1600, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    test::clickNode(window.haupt(), t("Einkauf"), t("BES"));
    const std::vector<qint64> ids = test::listedIds(navigator::ListArea::of(window.haupt()));
    ASSERT_EQ(ids.size(), 3u);
    // The current row is the first order and the tick is on the third, so the id handed over tells
    // which one was taken.
    choose(window.haupt(), ids[0], {ids[2]});
    window.toolbar().button(t("Basebutton6"))->click();
    ASSERT_EQ(r.calls.size(), 1u);
    // The form gets the order twice, as a single id and as a list of the marked ids. Both must
    // name the ticked row; a list that also held the current one would fail.
    EXPECT_EQ(r.calls[0].args.value(0).toLongLong(), ids[2]);
    EXPECT_EQ(r.calls[0].args.value(1).toList(), QVariantList{ids[2]});
}

// Hand-overs by name on the article list: the table and type to "xml", every row with its mark
// to the grade adjustment (not built: "nicht verfügbar"; injected, it gets the rows), the marked
// ids in an object; without marks the transfer is refused; a missing routine says so and
// changes nothing.
TEST_P(ToolbarMembersListTest, HandOversGiveTheFormsTheListsRows) {
    for (int i = 1; i <= 3; ++i)
        test::insertKeyedRow(*db, t("artikel"), t("art_nid"), {{t("art_nnr"), QStringLiteral("T%1").arg(i)}, {t("art_ckbez"), t("Blech")}});
    Recorder r({t("xml"), t("exportarticlesintoclient")});
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1600, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    test::clickNode(window.haupt(), t("Artikel"), t("ART"));
    const std::vector<qint64> ids = test::listedIds(navigator::ListArea::of(window.haupt()));
    ASSERT_EQ(ids.size(), 3u);
    // Uses EXPECT because an ASSERT macro returns without a value and cannot stand in a lambda
    // that returns a pointer.
    auto button = [&](const char* name) {
        QPushButton* b = window.toolbar().button(t(name));
        EXPECT_TRUE(b && window.toolbar().shows(t(name))) << name;
        return b;
    };
    navigator::ListArea::of(window.haupt()).model()->setTicked({});
    // A disabled QPushButton ignores click(), so the button is enabled by hand to reach the
    // refusal that the command itself gives when nothing is ticked.
    window.toolbar().model().setEnabled(t("Basebutton67"), true);
    window.toolbar().Refresh();
    button("Basebutton67")->click();
    EXPECT_EQ(messages.shownTexts().back(), t("Bitte wählen Sie die Artikel aus, die an einen anderen Mandaten übertragen werden sollen!"));
    // The middle article is the current row but has no tick, so each hand-over below shows whether
    // it goes by the marks.
    choose(window.haupt(), ids[1], {ids[0], ids[2]});
    ASSERT_FALSE(nav::entryFormRegistered(t("wksanpassung")));
    button("Basebutton19")->click();
    EXPECT_EQ(messages.shownTexts().back(), t("nicht verfügbar"));
    EXPECT_TRUE(r.calls.empty());
    // Writes into the same vector as the Recorder, so the three clicks below can be checked as one
    // sequence: "xml" at 0, the adjustment at 1, the transfer at 2.
    const test::InjectedEntryForm werkstoffe(t("wksanpassung"), [&r](const nav::EntryFormCall& call) {
        r.calls.push_back({t("wksanpassung"), call.args});
        return true;
    });
    button("xml")->click();
    button("Basebutton19")->click();
    button("Basebutton67")->click();
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].args, (QVariantList{t("artikel"), t("art_nid"), 2}));
    QVariantList paare;
    // Builds one pair of mark and id for every row, ticked or not. With the ticks set above these
    // are {true, ids[0]}, {false, ids[1]} and {true, ids[2]}.
    for (qint64 id : ids)
        paare << QVariant(QVariantList{id != ids[1], id});
    // The pairs are wrapped in a QVariant so that they count as one argument holding a list, not
    // as three arguments.
    EXPECT_EQ(r.calls[1].args, QVariantList{QVariant(paare)});
    EXPECT_EQ(r.calls[2].args.value(0).toMap().value(t("aArticleID")).toList(), (QVariantList{ids[0], ids[2]}));
    const int vorher = int(messages.shownTexts().size());
    button("Basebutton59")->click();
    ASSERT_EQ(int(messages.shownTexts().size()), vorher + 1);
    EXPECT_EQ(messages.shownTexts().back(), nav::notAvailableText(t("import_dremholt_csv")));

    // "Logikal Sync" with an "articles.mdb" there: no new export; a file that is no Access
    // database is named and not handed on.
    Recorder bruecke({t("artikel_import_logikal")}, {t("logikal")});
    QFile mdb(QDir(folder.path()).filePath(t("articles.mdb")));
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.write("kein Access");
    // The file must be closed before the click, so that the command finds its content on disk.
    mdb.close();
    button("Basebutton68")->click();
    // One call in all means that after the login neither the export nor the import form was
    // reached. The Recorder listens for both names, so either would have been counted.
    ASSERT_EQ(bruecke.calls.size(), 1u);
    EXPECT_EQ(bruecke.calls[0].args.value(0).toMap().value(t("aktion")).toString(), t("login"));
    EXPECT_EQ(messages.shownTexts().back(),
              t("Die Datei „%1“ ist keine lesbare Access-Datenbank.").arg(QDir::toNativeSeparators(mdb.fileName())));
    // Without the file the same button takes the other branch and asks for an export.
    ASSERT_TRUE(mdb.remove());
    button("Basebutton68")->click();
    // The count runs on from the first click: 1 login there, then 2 calls here, the last of which
    // is the export. It names the path at which the file was found before.
    ASSERT_EQ(bruecke.calls.size(), 3u);
    EXPECT_EQ(bruecke.calls[2].args.value(0).toMap().value(t("aktion")).toString(), t("export"));
    EXPECT_EQ(bruecke.calls[2].args.value(0).toMap().value(t("datei")).toString(), mdb.fileName());
}

// Labels: the marked articles with their additions row and storage place, in the list's order;
// an article without additions row gets none.
TEST_P(ToolbarMembersListTest, LabelsAreTheMarkedArticlesWithAdditions) {
    // The three articles cover the cases: the first has an additions row with a storage place, the
    // second has no additions row, the third has one without a place.
    const qint64 platz = test::insertKeyedRow(*db, t("lagerplatz"), t("lpl_nid"), {{t("lpl_cbez"), t("Regal 4")}});
    std::vector<qint64> art;
    for (int i = 1; i <= 3; ++i)
        art.push_back(test::insertKeyedRow(*db, t("artikel"), t("art_nid"), {{t("art_nnr"), QStringLiteral("T%1").arg(i)}}));
    test::insertKeyedRow(*db, t("artzusatz"), t("arz_nid"), {{t("arz_nartid"), art[0]}, {t("arz_nlagerid"), platz}});
    test::insertKeyedRow(*db, t("artzusatz"), t("arz_nid"), {{t("arz_nartid"), art[2]}});
    db::DataSession session(*db);
    // The ids go in backwards, so T3 must come before T1. A result sorted by key or number would
    // turn the two rows round.
    const report::Rows rows = articles::etikettenZeilen(session, {art[2], art[1], art[0]});
    ASSERT_EQ(rows.count(), 2);
    // indexOf gives -1 for a missing column. The two checks below must come before the casts to
    // size_t, which would turn -1 into a huge index.
    const int nr = int(rows.columns().indexOf(t("art_nnr"))), lpl = int(rows.columns().indexOf(t("lpl_cbez")));
    ASSERT_GE(nr, 0);
    ASSERT_GE(lpl, 0);
    EXPECT_EQ(rows.row(0).at(std::size_t(nr)).asText().trimmed(), t("T3"));
    // A missing storage place leaves the field empty but keeps the row; only a missing additions
    // row drops the article.
    EXPECT_EQ(rows.row(0).at(std::size_t(lpl)).asText().trimmed(), QString());
    EXPECT_EQ(rows.row(1).at(std::size_t(nr)).asText().trimmed(), t("T1"));
    EXPECT_EQ(rows.row(1).at(std::size_t(lpl)).asText().trimmed(), t("Regal 4"));
    // With no ids the result is empty; it does not fall back to all articles.
    EXPECT_EQ(articles::etikettenZeilen(session, {}).count(), 0);
}

// Runs the fixture's TEST_P cases once for each engine. The two plain TEST cases at the top use no
// database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ToolbarMembersListTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
