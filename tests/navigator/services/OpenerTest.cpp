/*
 * Checks how the navigator opens entry forms, creates serial numbers, hands back the choice of a
 * picker and reads its registry. The Opener fixture registers an entry form that only records its
 * calls, so a test sees which form was asked for, with which arguments and whether read-only. The
 * registry is a small text parsed by the real parser, and several tests replace it with their own.
 * Forms and the default document source are registered globally and must be taken back, because
 * their lambdas point into the fixture or the test. The tests at the end need no database.
 */
#include "NavTenant.h"
#include "tests/support/InjectedStandIn.h"

#include "frame/core/GlobalSettings.h"

#include "platform/db/DataSession.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/NavSettings.h"
#include "navigator/services/Picker.h"
#include "navigator/services/StartForm.h"

using namespace mivo;

namespace {

class Opener : public mivo::test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        MenuBaumRowsFor();
        // The lambda holds the fixture's address, so the form has to be unregistered in TearDown
        // before the fixture goes away.
        nav::registerEntryForm(QStringLiteral("adresse"), [this](const nav::EntryFormCall& call) {
            calls.push_back(call);
            return true;
        });
    }
    void TearDown() override {
        nav::unregisterEntryForm(QStringLiteral("adresse"));
        NavTenant::TearDown();
    }
    void MenuBaumRowsFor() {
        // The address and article rows name bestell and bes_nid as their table and key, so the
        // tests can use the orders table for their entries. Type 77 has a row but no form.
        const auto load = nav::parseMenuBaum(QStringLiteral(
            "key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem\n"
            "VK;;Vertrieb;vertrieb;1;0;;;;;;1111\n"
            "ADR;VK;Adressen;;2;1;;adresse;;bestell;bes_nid;1111\n"
            "ART;VK;Artikel;;3;2;;adresse;artikelmehr;bestell;bes_nid;1111\n"
            "OHNE;VK;Ohne Formular;;4;77;;;;;;1111\n"),
            QStringLiteral("test"));
        registry = load.rows;
    }
    // Returns the id of a new entry last saved by the given user; 0 stands for an entry without
    // one. The row goes into bestell because that is the table the registry names.
    qint64 address(int lastUser) {
        const qint64 id = db->nextId(QStringLiteral("bestell"), QStringLiteral("bes_nid"));
        db->exec(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nuser) VALUES (?, ?)"), {id, lastUser});
        return id;
    }
    navigator::StartFormContext contextFor(int type, QSet<int> denied) {
        navigator::StartFormContext c;
        c.db = db.get();
        // A pointer to the member and no copy, so a test that assigns a new registry before
        // building its context works with the new rows.
        c.registry = &registry;
        c.akt_typ = type;
        c.akt_key = QStringLiteral("ADR");
        c.nuser = kUser;
        // Grants every right except the denied ones. The set is captured by value because the
        // function lives on in the returned context.
        c.berechtigung = [denied](const QString&, int right) { return !denied.contains(right); };
        return c;
    }
    std::vector<nav::MenuBaumRow> registry;
    std::vector<nav::EntryFormCall> calls;
};

TEST_P(Opener, RightsDecideEditableReadOnlyOrRefusal) {
    const qint64 mine = address(kUser);
    const qint64 others = address(kUser + 1);
    const qint64 nobody = address(0);
    struct Case { const char* name; qint64 id; QSet<int> denied; bool opens; bool readOnly; const char* refusal; };
    // Without right 2 even one's own entry opens read-only. Without right 40 only one's own
    // entries can be edited, and an entry without a user counts as somebody else's. A new entry,
    // id 0, needs right 1 and does not ask for right 40; without right 1 nothing opens.
    const Case cases[] = {
        {"edit_right", others, {}, true, false, nullptr},
        {"no_right_2", mine, {2}, true, true, nullptr},
        {"no_right_40_other_user", others, {40}, true, true, nullptr},
        {"no_right_40_empty_user", nobody, {40}, true, true, nullptr},
        {"no_right_40_own_entry", mine, {40}, true, false, nullptr},
        {"new_without_right_40", 0, {40}, true, false, nullptr},
        {"new_without_right_1", 0, {1}, false, false, "Sie haben keine Berechtigung für diesen Vorgang"},
    };
    for (const Case& c : cases) {
        calls.clear();
        // If startform took over this flag, the cases edit_right and no_right_40_own_entry would
        // open read-only.
        if (c.id != 0)
            frame::appContext().nav.lreadonly = true;  // left over: the rights decide, and it is reset afterwards
        navigator::StartFormContext ctx = contextFor(1, c.denied);
        const navigator::StartFormOutcome out = navigator::startform(ctx, c.id, true);
        EXPECT_EQ(out.opened, c.opens) << c.name;
        if (c.opens) {
            // Has to stop the test on failure, because front() of an empty vector is undefined.
            ASSERT_EQ(calls.size(), 1u) << c.name;
            EXPECT_EQ(calls.front().readOnly, c.readOnly) << c.name;
            EXPECT_EQ(calls.front().args.at(0).toLongLong(), c.id) << c.name;
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(messages.shownTexts().last(), QString::fromUtf8(c.refusal)) << c.name;
        }
        // Holds after a refusal as well as after opening, so one call cannot make the next one
        // read-only.
        EXPECT_FALSE(frame::appContext().nav.lreadonly) << c.name;
        EXPECT_EQ(frame::appContext().nav.akt_ntyp, 1);
    }
}

// Several marked rows open the registry's second form, which the program does not have: "nicht
// verfügbar" and nothing opens, the marked ids kept; with an injected second form it gets them;
// the setting "art_mehr" opens the first form instead.
TEST_P(Opener, SecondFormForSeveralMarkedRowsAndUnavailableForms) {
    navigator::StartFormContext ctx = contextFor(2, {});
    // The list has an id column, so the marked rows can be named by id. With type 2, whose row has
    // a second form, three marked ids lead to that form.
    ctx.hasInterneId = true;
    ctx.marked = {11, 12, 13};
    const qint64 id = address(kUser);
    // Guards the checks below: they would prove nothing if another test had left this form
    // registered.
    ASSERT_FALSE(nav::entryFormRegistered(QStringLiteral("artikelmehr")));
    EXPECT_FALSE(navigator::startform(ctx, id, false).opened);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("nicht verfügbar"));
    // The ids are kept for the form to pick up, although nothing was opened.
    EXPECT_EQ(frame::appContext().nav.aid, (QVector<qint64>{11, 12, 13}));
    {
        // Registered only until the end of this block, so the calls after it find the second form
        // gone again.
        const test::InjectedEntryForm mehrere(QStringLiteral("artikelmehr"), [this](const nav::EntryFormCall& call) {
            calls.push_back(call);
            return true;
        });
        navigator::startform(ctx, id, false);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.back().form, QStringLiteral("artikelmehr"));
    }
    settings->savesetting(QStringLiteral("art_mehr"), QStringLiteral("1"));
    navigator::startform(ctx, id, false);
    // calls is not cleared in between, so the newest call is the last one and not the first.
    EXPECT_EQ(calls.back().form, QStringLiteral("adresse"));

    // A type code without a form, or without a registry row: "nicht verfügbar", nothing opens.
    for (int type : {77, 4711}) {
        // 77 has a row with an empty form and 4711 has no row at all; both must end in the same
        // message.
        calls.clear();
        navigator::StartFormContext other = contextFor(type, {});
        EXPECT_FALSE(navigator::startform(other, 0, true).opened);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("nicht verfügbar"));
    }
}

// Two nodes of one type code, each with its own form: the node's own row decides; without a
// node the type's first row does.
TEST_P(Opener, TheNodesOwnRowWhereNodesShareATypeCode) {
    registry = nav::parseMenuBaum(QStringLiteral("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem\n"
                                                 "PR;;Produktion;produktion;1;0;;;;;;1111\n"
                                                 "TAFEL;PR;Planungstafel;;2;-43;;adresse;;bestell;bes_nid;1111\n"
                                                 "ZEITP;PR;Zeitenplan;;2;-43;;zeitenplan;;bestell;bes_nid;1111\n"),
                                  QStringLiteral("test"))
                   .rows;
    nav::registerEntryForm(QStringLiteral("zeitenplan"), [this](const nav::EntryFormCall& call) {
        calls.push_back(call);
        return true;
    });
    const qint64 id = address(kUser);
    // The empty node key stands for no node: the first row with type -43 decides, which is TAFEL
    // and so "adresse".
    for (const auto& [node, form] : {std::pair{"ZEITP", "zeitenplan"}, std::pair{"TAFEL", "adresse"}, std::pair{"", "adresse"}}) {
        SCOPED_TRACE(node);
        calls.clear();
        navigator::StartFormContext ctx = contextFor(-43, {});
        // Only this differs between the three runs. akt_key keeps the fixture's "ADR", which is no
        // key of this registry, so it cannot decide the form.
        ctx.nodeKey = QString::fromUtf8(node);
        navigator::startform(ctx, id, true);
        ASSERT_EQ(calls.size(), 1u) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(calls.front().form, QString::fromUtf8(form));
    }
    // Only the fixture's own form is taken back in TearDown, so this one has to be removed here.
    nav::unregisterEntryForm(QStringLiteral("zeitenplan"));
}

TEST_P(Opener, ANewSalesDocumentOpensEmptyUnlessTheDefaultDocumentsSwitchIsOn) {
    // With "defaultvorgaenge" on, a folder's default document is copied instead of an empty
    // form; without a source or without the copy operation that is "nicht verfügbar", a folder
    // without one opens the empty form.
    registry = nav::parseMenuBaum(QStringLiteral("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem\n"
                                                 "VK;;Vertrieb;vertrieb;1;0;;;;;;1111\n"
                                                 "AU;VK;Aufträge;;2;11;;auftrag;;auftrag;auf_nid;1111\n"),
                                  QStringLiteral("test"))
                   .rows;
    nav::registerEntryForm(QStringLiteral("auftrag"), [this](const nav::EntryFormCall& call) {
        calls.push_back(call);
        return true;
    });
    // opened and result are separate answers: an opened form gives true and false, a copied
    // document false and true. In switch_off both the source and the copy are there, which shows
    // that the switch alone keeps them from being used.
    const struct {
        const char* name;
        const char* schalter;
        int vorlage;  // -1: no source registered
        int kopie;    // -1: no copy operation; else the id it answers
        bool opens;
        bool result;
        const char* meldung;  // the last message, when nothing opens
    } cases[] = {
        {"switch_off", "0", 5, 77, true, false, ""},
        {"switch_on_without_source", "1", -1, 77, false, false, "nicht verfügbar"},
        {"switch_on_no_default", "1", 0, 77, true, false, ""},
        {"switch_on_with_default_without_copy", "1", 5, -1, false, false, "nicht verfügbar"},
        {"switch_on_with_default", "1", 5, 77, false, true, ""},
        {"switch_on_copy_failed", "1", 5, 0, false, false, ""},
    };
    for (const auto& c : cases) {
        calls.clear();
        // The messages pile up over all cases, so the count before the call marks where this
        // case's own begin.
        const qsizetype vorher = messages.shownTexts().size();
        frame::savetestsetting(QStringLiteral("defaultvorgaenge"), QString::fromUtf8(c.schalter));
        // An empty function means that no source is registered, which is different from a source
        // that answers 0, a folder without a default document.
        navigator::setDefaultDocumentSource(c.vorlage < 0 ? navigator::DefaultDocumentSource{}
                                                    : navigator::DefaultDocumentSource([&c](const QString& key) {
                                                          EXPECT_EQ(key, QStringLiteral("AU"));
                                                          return qint64(c.vorlage);
                                                      }));
        navigator::StartFormContext ctx = contextFor(11, {});
        ctx.akt_key = QStringLiteral("AU");
        std::vector<qint64> kopiert;
        // Left unset for -1, which is how startform learns that there is no copy operation.
        if (c.kopie >= 0)
            ctx.copyDefaultDocument = [&](qint64 source) {
                kopiert.push_back(source);
                return qint64(c.kopie);
            };
        const navigator::StartFormOutcome out = navigator::startform(ctx, 0, true);
        EXPECT_EQ(out.opened, c.opens) << c.name;
        EXPECT_EQ(out.result, c.result) << c.name;
        // Also covers the cases in which nothing opens: the recorder must not have been called at
        // all.
        ASSERT_EQ(calls.size(), c.opens ? 1u : 0u) << c.name;
        if (c.opens) {
            // A new document is opened with id 0 and its type code 11 as the last argument.
            EXPECT_EQ(calls.front().args, (QVariantList{0, 0, 11})) << c.name;
        }
        // The copy may be called only with the switch on, a default document found and a copy
        // operation present. That holds for switch_on_with_default and switch_on_copy_failed, and
        // both must get the source id 5 exactly once.
        const bool kopierFall = c.vorlage > 0 && c.kopie >= 0 && std::string(c.schalter) == "1";
        EXPECT_EQ(kopiert, kopierFall ? std::vector<qint64>{5} : std::vector<qint64>{}) << c.name;
        const QStringList gezeigt = messages.shownTexts().mid(vorher);
        // An empty text means that no message at all may appear. A failed copy is such a case:
        // nothing opens, the result is false and startform itself stays silent.
        if (*c.meldung)
            EXPECT_EQ(gezeigt.value(gezeigt.size() - 1), QString::fromUtf8(c.meldung)) << c.name;
        else
            EXPECT_TRUE(gezeigt.isEmpty()) << c.name << ": " << gezeigt.join(QStringLiteral(" | ")).toStdString();
    }
    // The source is global and its lambda refers to the table of this test, so it must not outlive
    // it. The switch goes back to off for the same reason: the next test expects it so.
    navigator::setDefaultDocumentSource({});
    frame::savetestsetting(QStringLiteral("defaultvorgaenge"), QStringLiteral("0"));
    nav::unregisterEntryForm(QStringLiteral("auftrag"));
}

TEST_P(Opener, SerialNumberCountOutOfRangeWritesNothing) {
    // Copies the address row and changes only type and form, so type 5001 has a valid row and a
    // refusal can only come from the count.
    registry.push_back(registry.at(1));
    registry.back().nstatus = 5001;
    registry.back().formular = QStringLiteral("adresse");
    // In turn no number, a fraction, a number too large, zero and a negative one. None of them may
    // be rounded or cut to a usable count.
    for (const char* answer : {"viele", "2.5", "100000", "0", "-3"}) {
        // The answer has to be queued before startform, which asks for the count while it runs.
        messages.answerInput(QString::fromUtf8(answer));
        navigator::StartFormContext ctx = contextFor(5001, {});
        EXPECT_FALSE(navigator::startform(ctx, -1, false).opened) << answer;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM seriennr")), 0) << answer;
    }
    EXPECT_TRUE(calls.empty());
}

// "Neu" for serial numbers with a count: every number of the batch is drawn and saved in one
// commit; a range that runs out within the batch leaves neither numbers nor rows behind.
TEST_P(Opener, SerialNumberBatchIsOneCommit) {
    // The mask S#### fills the number up to four digits, so a range from 1 gives S0001 first. The
    // upper bound of 2 lets KURZ serve two numbers and fail at the third.
    auto range = [&](const char* key, int upper) {
        db->exec(QStringLiteral("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) "
                                "VALUES (?, ?, 'S####', 1, ?, 1)"),
                 {db->nextId(QStringLiteral("nummern"), QStringLiteral("num_nid")), QString::fromLatin1(key), upper});
    };
    range("SN", 9999);
    range("KURZ", 2);
    struct Case { const char* key; int count; bool ok; };
    const Case cases[] = {
        {"SN", 3, true},
        {"KURZ", 3, false},  // the third number lies past the range's end
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(navigator::createSerialNumbers(*db, QString::fromLatin1(c.key), 30, c.count, &error), c.ok) << c.key;
        // The error text is filled exactly when the call fails.
        EXPECT_EQ(error.isEmpty(), c.ok) << c.key << " " << error.toStdString();
    }
    QStringList numbers;
    QSqlQuery rows = db->exec(QStringLiteral("SELECT ser_cser FROM seriennr ORDER BY ser_cser"));
    while (rows.next())
        numbers << rows.value(0).toString().trimmed();
    // KURZ uses the same mask, so a part of its batch left behind would show up here as a second
    // S0001 and S0002.
    EXPECT_EQ(numbers, (QStringList{"S0001", "S0002", "S0003"}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM katzuordnung WHERE akt_nstatus = 5001 AND akt_nkatid = 30")), 3);
    // Joined to the numbers, so every assignment has to lead to a row that exists and not merely
    // be there.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM katzuordnung k JOIN seriennr s ON s.ser_nid = k.akt_nzuord")), 3);
    // the run-out range gave back what it drew with the rolled-back batch
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ntabelle WHERE nta_ctabelle = '$KURZ' AND nta_nwert <> 0")), 0);
}

TEST_P(Opener, PickerResults) {
    db::DataSession session(*db);
    // Builds the result list under the name "curerg", with or without the id column. The test goes
    // on with the pointer returned by the latest call.
    auto list = [&](bool withId) {
        std::vector<db::FieldMeta> fields;
        fields.push_back({QStringLiteral("auswahl"), db::FieldType::Logical});
        fields.push_back({QStringLiteral("name"), db::FieldType::Character, 20});
        if (withId)
            fields.push_back({QStringLiteral("interne_id"), db::FieldType::Integer});
        db::Cursor& c = session.createCursor(QStringLiteral("curerg"), fields);
        return &c;
    };
    auto row = [](db::Cursor* c, bool tick, qint64 id) {
        c->append();
        c->setValue(QStringLiteral("auswahl"), db::Value(tick));
        c->setValue(QStringLiteral("name"), db::Value(QStringLiteral("n%1").arg(id)));
        if (c->hasField(QStringLiteral("interne_id")))
            c->setValue(QStringLiteral("interne_id"), db::Value(id));
    };
    navigator::PickerContext ctx;
    ctx.nstatus = 1;
    ctx.akt_typ = 1;
    ctx.registry = &registry;
    ctx.session = &session;

    // Several ticks: the current row in nnummer, every ticked row in gaauswahl.
    db::Cursor* curerg = list(true);
    row(curerg, true, 5);
    row(curerg, false, 6);
    row(curerg, true, 7);
    // Counted from 0, so this is the second row with id 6. It is the unticked one on purpose: the
    // current row and the ticked rows must not be mixed up.
    curerg->go(1);
    frame::PickResult pick;
    // The caller's initial content; it is replaced as soon as a row is ticked, so the 0 must not
    // appear in the result.
    pick.gaauswahl = {0};
    ASSERT_TRUE(navigator::pickerOk(ctx, curerg, nullptr, pick));
    EXPECT_EQ(pick.nnummer, 6);
    EXPECT_EQ(pick.gaauswahl, (QVector<qint64>{5, 7}));
    // The last choice is remembered for the next time, under a name that ends in the 1 set in the
    // context above.
    EXPECT_EQ(frame::getsetting(QStringLiteral("lastused1"), QString()).toString(), QStringLiteral("6"));

    // No tick: gaauswahl as the caller set it; the detail row gives npos (bdt_nid wins).
    std::vector<db::FieldMeta> detail{{QStringLiteral("adt_nid"), db::FieldType::Integer},
                                      {QStringLiteral("bdt_nid"), db::FieldType::Integer},
                                      {QStringLiteral("auswahl"), db::FieldType::Logical}};
    // The detail row carries both ids so that it shows which one is taken where: npos comes from
    // bdt_nid, 41, and the list of ticked positions from adt_nid, 31.
    db::Cursor& curadt = session.createCursor(QStringLiteral("curadt"), detail);
    curadt.append();
    curadt.setValue(QStringLiteral("adt_nid"), db::Value(qint64(31)));
    curadt.setValue(QStringLiteral("bdt_nid"), db::Value(qint64(41)));
    curadt.setValue(QStringLiteral("auswahl"), db::Value(true));
    curerg = list(true);
    row(curerg, false, 8);
    curerg->first();
    pick = {};
    pick.gaauswahl = {0};
    ctx.ctable2 = QStringLiteral("kopie");
    // The copy named in ctable2 is put into the caller's session. Here that is the picker's own
    // session, so it can be looked up there below.
    ctx.callerSession = &session;
    navigator::pickerOk(ctx, curerg, &curadt, pick);
    EXPECT_EQ(pick.nnummer, 8);
    EXPECT_EQ(pick.gaauswahl, (QVector<qint64>{0}));
    EXPECT_EQ(pick.npos, 41);
    EXPECT_EQ(pick.gaauswahlpos, (QVector<qint64>{31}));
    ASSERT_NE(session.cursor(QStringLiteral("kopie")), nullptr);
    EXPECT_EQ(session.cursor(QStringLiteral("kopie"))->rowCount(), 1);

    // A list without ids hands back 0 and remembers 0; cancelling gives -1 twice.
    curerg = list(false);
    row(curerg, false, 9);
    pick = {};
    // The context is used again, so the name is cleared to keep this run from making a copy.
    ctx.ctable2.clear();
    navigator::pickerOk(ctx, curerg, nullptr, pick);
    EXPECT_EQ(pick.nnummer, 0);
    EXPECT_EQ(frame::getsetting(QStringLiteral("lastused1"), QString()).toString(), QStringLiteral("0"));
    // -1 tells a cancelled picker from a list without ids, which hands back 0.
    navigator::pickerCancel(pick);
    EXPECT_EQ(pick.nnummer, -1);
    EXPECT_EQ(pick.npos, -1);
}

TEST_P(Opener, PickerOnViewListCreatesOneEntry) {
    // The mapping says which column of the new entry a field of the view fills: name goes to
    // bes_nextid.
    db->exec(QStringLiteral("INSERT INTO feldzuordnung (fzu_nid, fzu_cview, fzu_cfeld1, fzu_cfeld2) VALUES (?, 'v_kunden', 'name', 'bes_nextid')"),
             {db->nextId(QStringLiteral("feldzuordnung"), QStringLiteral("fzu_nid"))});
    // The view has no field of this name. The mapping must be passed over and must not keep the
    // entry from being created.
    db->exec(QStringLiteral("INSERT INTO feldzuordnung (fzu_nid, fzu_cview, fzu_cfeld1, fzu_cfeld2) VALUES (?, 'v_kunden', 'fehlt', 'bes_cvermerk')"),
             {db->nextId(QStringLiteral("feldzuordnung"), QStringLiteral("fzu_nid"))});
    db::DataSession session(*db);
    db::Cursor& view = session.createCursor(QStringLiteral("curerg"), {{QStringLiteral("name"), db::FieldType::Character, 40}});
    view.append();
    view.setValue(QStringLiteral("name"), db::Value(QStringLiteral("Muster GmbH")));
    navigator::PickerContext ctx;
    ctx.nstatus = 1;
    // This type marks a list that comes from a view. Its rows have no id of their own, so choosing
    // one creates an entry and hands back the new id.
    ctx.akt_typ = -99999;
    ctx.akt_tabelle = QStringLiteral("v_kunden");
    ctx.registry = &registry;
    ctx.session = &session;
    frame::PickResult pick;
    ASSERT_TRUE(navigator::pickerOk(ctx, &view, nullptr, pick));
    EXPECT_GT(pick.nnummer, 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT bes_nextid FROM bestell WHERE bes_nid = ?"), {pick.nnummer}).toString(),
              QStringLiteral("Muster GmbH"));
}

TEST_P(Opener, TenantSettingsFallBackToThePlainPath) {
    frame::appContext().tenant.cmandant = QStringLiteral("werk2");
    settings->savesetting(QStringLiteral("baum"), QStringLiteral("Einkauf"));
    // The tenant has no value of its own yet, so the plain one is found before the default
    // "Startseite" is used.
    EXPECT_EQ(navigator::getsetting(QStringLiteral("baum"), QStringLiteral("Startseite")).toString(), QStringLiteral("Einkauf"));
    // Saving goes to the tenant's path only. The two reads below show the new value there and the
    // plain one unchanged, so other tenants keep theirs.
    EXPECT_TRUE(navigator::savesetting(QStringLiteral("baum"), QStringLiteral("Vertrieb")));
    EXPECT_EQ(settings->getsetting(QStringLiteral("baum"), QString(), QStringLiteral("werk2")).toString(), QStringLiteral("Vertrieb"));
    EXPECT_EQ(settings->getsetting(QStringLiteral("baum"), QString()).toString(), QStringLiteral("Einkauf"));
    EXPECT_TRUE(navigator::savesetting(QStringLiteral("width"), QStringLiteral("200"), QStringLiteral("treeview\\size.0")));
    // The tenant's name is put in front of a given path as well.
    EXPECT_EQ(settings->getsetting(QStringLiteral("width"), QString(), QStringLiteral("werk2\\treeview\\size.0")).toString(),
              QStringLiteral("200"));
    frame::appContext().tenant.cmandant.clear();
    EXPECT_EQ(navigator::getsetting(QStringLiteral("baum"), QStringLiteral("Startseite")).toString(), QStringLiteral("Einkauf"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Opener, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

TEST(SearchArgumentTest, FilterKeepsEverythingAfterThePrefix) {
    // Only the first colon ends the prefix; the one inside the quoted text belongs to the
    // condition. The prefix is recognised in capitals too, and an argument without it names the
    // start group.
    EXPECT_EQ(navigator::parseSearchArgument(QStringLiteral("filter:adr_cort = 'Ulm: Nord'")).extfilter, QStringLiteral("adr_cort = 'Ulm: Nord'"));
    EXPECT_EQ(navigator::parseSearchArgument(QStringLiteral("FILTER:a = 1")).extfilter, QStringLiteral("a = 1"));
    EXPECT_EQ(navigator::parseSearchArgument(QStringLiteral("Vertrieb")).startGroup, QStringLiteral("Vertrieb"));
    QString error;
    EXPECT_TRUE(navigator::checkExtFilter(QStringLiteral("a = 1 and b = 'x:y'"), &error));
    // A condition that cannot be parsed is refused with a text for the user, before it gets near a
    // query.
    EXPECT_FALSE(navigator::checkExtFilter(QStringLiteral("a = = ("), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Filterbedingung")));
}

// The shared folder structure of a type is an optional column; registries without it still load.
TEST(MenuBaumTest, TheSharedFolderStructureIsAnOptionalColumn) {
    const auto with = nav::parseMenuBaum(QStringLiteral("key;parent;text;nstatus;csystem;structkey\n"
                                                        "VK;;Vertrieb;0;1111;\n"
                                                        "ADR;VK;Adressen;1;1111; Z2 \n"),
                                         QStringLiteral("menubaum.csv"));
    ASSERT_EQ(with.rows.size(), 2u);
    EXPECT_TRUE(with.messages.isEmpty());
    // The blanks around " Z2 " are trimmed off.
    EXPECT_EQ(with.rows[1].structkey, QStringLiteral("Z2"));
    const auto without = nav::parseMenuBaum(QStringLiteral("key;parent;text;nstatus;csystem\nADR;;Adressen;1;1111\n"),
                                            QStringLiteral("menubaum.csv"));
    ASSERT_EQ(without.rows.size(), 1u);
    EXPECT_TRUE(without.rows[0].structkey.isEmpty());
}

TEST(MenuBaumTest, BadRowsAreSkippedWithFileAndLine) {
    const auto load = nav::parseMenuBaum(QStringLiteral("# comment\n"
                                                        "key;parent;text;icon;pos;nstatus;csystem\n"
                                                        "VK;;Vertrieb;v;2;0;1100\n"
                                                        "ADR;VK;Adressen;;x;1;1100\n"
                                                        "ART;VK;Artikel;;1;zwei;1100\n"
                                                        "EK;;Einkauf;e;1;0;0100\n"
                                                        "\"offen;;;\n"
                                                        "X;VK;Zu viel;;1;1;1;1\n"),
                                         QStringLiteral("menubaum.csv"));
    ASSERT_EQ(load.rows.size(), 2u);
    ASSERT_EQ(load.messages.size(), 4);
    EXPECT_EQ(load.messages.at(0), QStringLiteral("Navigator-Register menubaum.csv, Zeile 4: \"pos\" ist keine ganze Zahl (\"x\"); die Zeile wird übergangen."));
    EXPECT_TRUE(load.messages.at(1).contains(QStringLiteral("Zeile 5")));
    EXPECT_TRUE(load.messages.at(2).contains(QStringLiteral("Zeile 7")));
    EXPECT_TRUE(load.messages.at(3).contains(QStringLiteral("Zeile 8")));
    // csystem has one digit per edition, counted from 0. "1100" shows VK in editions 0 and 1,
    // "0100" shows EK in edition 1 only.
    const auto edition0 = nav::menuBaumForEdition(load.rows, 0);
    ASSERT_EQ(edition0.size(), 1u);
    const auto edition1 = nav::menuBaumForEdition(load.rows, 1);
    ASSERT_EQ(edition1.size(), 2u);
    // EK comes after VK in the text but has position 1 against 2.
    EXPECT_EQ(edition1.front().key, QStringLiteral("EK"));  // by pos
}

TEST(MenuBaumTest, AMissingColumnLeavesTheRegistryEmpty) {
    const auto load = nav::parseMenuBaum(QStringLiteral("\"offen\n"
                                                        "key;parent;text;nstatus\n"
                                                        "VK;;Vertrieb;0\n"),
                                         QStringLiteral("menubaum.csv"));
    EXPECT_TRUE(load.rows.empty());
    ASSERT_EQ(load.messages.size(), 2);
    EXPECT_EQ(load.messages.at(0), QStringLiteral("Navigator-Register menubaum.csv, Zeile 1: Anführungszeichen nicht "
                                                  "geschlossen; die Zeile wird übergangen."));
    EXPECT_EQ(load.messages.at(1),
              QStringLiteral("Navigator-Register menubaum.csv, Zeile 2: Spalte \"csystem\" fehlt; das Register bleibt leer."));
}

TEST(MenuBaumTest, ShippedRegistryReadsCleanly) {
    // The path comes from a macro set by the build, so the registry read here is the real one and
    // a mistake in it fails this test.
    const auto load = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    EXPECT_TRUE(load.messages.isEmpty()) << load.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(load.rows.empty());
    // Each node is captioned for what it lists: type 27 lists appointments.
    const nav::MenuBaumRow* appointments = nav::findType(load.rows, 27);
    // findType gives a null pointer if no row has the type, so this has to stop the test before
    // the text is read.
    ASSERT_TRUE(appointments);
    EXPECT_EQ(appointments->text, QStringLiteral("Termine"));
    EXPECT_EQ(nav::findType(load.rows, 21)->text, QStringLiteral("Aufgabenliste"));
    // A file that cannot be read gives a message with its path and no exception.
    EXPECT_TRUE(nav::readMenuBaum(QStringLiteral("/nicht/da.csv")).messages.first().contains(QStringLiteral("/nicht/da.csv")));
}

}  // namespace
