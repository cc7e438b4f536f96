// The purchase position editor as the program registers it, opened the ways its callers open
// it: the document's position list (position, document, no source), a bill-of-material line
// and the price history (the position alone), the toolbar's "Neue Pos." (no position, the
// document). Each time the quantity is edited and saved, and the position opened again.
#include "app/LookupServices.h"
#include "app/ProgramRegistration.h"
#include "articles/prices/forms/ListenTabelle.h"
#include "articles/prices/forms/PreisverlaufDialog.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/positions/PositionOeffnen.h"
#include "purchase/positions/forms/PositionForm.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/frame/forms/DialogDriver.h"
#include "tests/support/Tippen.h"
#include "tests/navigator/ListWindowSteps.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "app/ListBuilderService.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace mivo {
namespace {

// A function rather than QStringLiteral, because it also takes pointers known only at run time,
// such as the quantity of a test case.
QString s(const char* text) { return QString::fromUtf8(text); }

using purchase::positions::forms::PositionForm;

// Works on one article, one purchase document and its position "001" with quantity 1. bearbeiten
// wraps a caller's way of opening the editor, types a quantity and confirms; menge then reads the
// stored value back from the database, so a change that stayed in the editor would not pass.
class PositionEditorCallers : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        // A new database for each test, so ids, quantities and position numbers start from the
        // rows inserted below.
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"artikel", "artlager", "lagerplatz", "lagerpl2", "lagerbewegungen", "fehlerprotokoll", "bestell", "bestelldetails",
                                       "auftragbestell", "journal", "adresse", "person", "auftrag", "auftragdetail", "adtzusatz", "stueckliste",
                                       "histuser", "loeschprotokoll", "aenderung_katzuordnung", "schluesselmarke", "mengeneinheit", "skonto",
                                       "auftragzusatz", "artlief", "waehrung", "anschrift", "serials", "teillieferungen", "materf", "eingangsrg",
                                       "nummern", "ntabelle", "kategorien", "sperren", "katzuordnung", "texte", "textelng", "umsatzsteuer",
                                       "posgruppen", "konten", "kostst", "eingangsrg_bestell", "sprachen", "skontolng", "aufgaben", "zeugnis",
                                       "stubestell", "feiertag", "artikel_vpe", "verpackungseinheiten", "notizen", "felder", "uiconfig",
                                       "columnsort", "berechtigungen", "seriennr", "stugrp", "textelbw", "zeichnungen"});
        frame::AppContext& ctx = context.context();
        // The context only borrows the connection; db keeps ownership.
        ctx.tenant.database = db.get();
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = QStringLiteral(MIVO_SOURCE_DIR);
        ctx.user.nuserlogin = 1;
        artikel = test::insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("BL-2")}, {s("art_ckbez"), s("Blech 2 mm")}});
        beleg = test::insertKeyedRow(*db, s("bestell"), s("bes_nid"), {{s("bes_nstatus"), 0}, {s("bes_nextid"), s("B-0001")}});
        // The quantity starts at 1 and the test types 2, 3 and 5 in turn. Each value differs from
        // the one before, so a round that saves nothing is noticed.
        position = test::insertKeyedRow(*db, s("bestelldetails"), s("bdt_nid"),
                                        {{s("bdt_nbesid"), beleg}, {s("bdt_npos"), s("001")}, {s("bdt_nartid"), artikel}, {s("bdt_nmenge"), 1},
                                         {s("bdt_nvpe"), 1}});
    }
    double menge(qint64 id) {
        return db->scalar(s("SELECT \"bdt_nmenge\" FROM \"bestelldetails\" WHERE \"bdt_nid\" = ?"), {id}).toDouble();
    }
    // Runs the call; the editor it opens modally gets the quantity typed and OK. The id of the
    // position the editor stood on, 0 when none opened.
    qint64 bearbeiten(const std::function<void()>& aufruf, const QString& neueMenge) {
        qint64 gesehen = 0;
        // Queued before aufruf(), which blocks while the editor is modal; the lambda then runs
        // inside the editor's event loop. If the modal widget is not a position editor, it leaves
        // without typing and the result stays 0.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<PositionForm*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            // Read before OK, while the editor is still open.
            gesehen = editor->bdtid();
            test::tippen(editor->menge, neueMenge);
            // Both answers are laid ready before okClick, so that a question asked during saving
            // finds one and does not wait for a user.
            messages.answerMessage(frame::ResultNo);
            messages.answerMessage(frame::ResultNo);
            editor->okClick();
        });
        aufruf();
        return gesehen;
    }
    // The order matters, as members are destroyed from the last to the first: the context that
    // points to the connection goes first, then the connection, then the scratch database it is
    // connected to.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    frame::ScriptedMessageService messages;
    qint64 artikel = 0, beleg = 0, position = 0;
};

TEST_P(PositionEditorCallers, EachWayOpensEditsAndSavesThePosition) {
    // The same form name gets a different number of arguments: the document's list passes three,
    // the bill-of-material line the position alone. Both must arrive at the same position. The
    // first field only labels a failure.
    const struct {
        const char* weg;
        QVariantList args;
        const char* menge;
    } faelle[] = {
        {"Beleg", {position, beleg, 0}, "2"},
        {"Stücklistenzeile", {position}, "3"},
    };
    for (const auto& fall : faelle) {
        const qint64 gesehen = bearbeiten([&] { nav::openEntryForm({s("position2"), fall.args, true}); }, s(fall.menge));
        EXPECT_EQ(gesehen, position) << fall.weg;
        EXPECT_DOUBLE_EQ(menge(position), s(fall.menge).toDouble()) << fall.weg;
    }
    // The price history itself: a double click on its row.
    articles::prices::PreisverlaufDialog verlauf(*db, artikel);
    // The article occurs in one purchase position, so the history has one row. Asserted because
    // the next line addresses row 0.
    ASSERT_EQ(verlauf.grid->rowCount(), 1);
    // Emits the grid's signal directly, so no mouse position has to be worked out.
    EXPECT_EQ(bearbeiten([&] { emit verlauf.grid->cellDoubleClicked(0, 0); }, s("5")), position);
    EXPECT_DOUBLE_EQ(menge(position), 5.0);

    // "Neue Pos.": a new position of the document, numbered after the first.
    const qint64 neu = bearbeiten([&] { nav::openEntryForm({s("position2"), {0, beleg}, true}); }, s("7"));
    // Asserted because the checks below look the new row up by this id; 0 would mean that no
    // editor opened or that it had no position.
    ASSERT_NE(neu, 0);
    EXPECT_NE(neu, position);
    EXPECT_DOUBLE_EQ(menge(neu), 7.0);
    // The document's only number so far is "001", so the new one is "002". trimmed() keeps padding
    // blanks out of the comparison.
    EXPECT_EQ(db->scalar(s("SELECT \"bdt_npos\" FROM \"bestelldetails\" WHERE \"bdt_nid\" = ?"), {neu}).toString().trimmed(), s("002"));
    // Read after the editor has closed, when its caller would ask for the id.
    EXPECT_EQ(purchase::positions::nbdtid(), neu) << "handed back to the caller";

    // Opened again, the editor shows what was saved.
    ui::FormSetup setup;
    setup.database = db.get();
    // A second form object, so the text comes from the stored row and not from the earlier editor.
    // 5 was the last quantity saved on this position; the 7 belongs to the new one. The box shows
    // three decimals and a decimal comma.
    PositionForm wieder(setup, position, 0);
    ASSERT_TRUE(wieder.geoeffnet());
    EXPECT_EQ(wieder.menge->text(), s("5,000"));
}

// The bill-of-material button of a position bound to a sales position with an order bill opens
// the navigator's picker on the bills of that sales document only, and leaves the parent-form
// mark as it was.
TEST_P(PositionEditorCallers, TheOrderBillPickerListsTheSalesDocumentsBills) {
    // Two more tables, which only this test needs.
    test::createSchemaTables(*db, {"stueckliste2", "papierkorb"});
    const auto zeile = [&](const char* table, const char* key, QVariantMap v) { return test::insertKeyedRow(*db, s(table), s(key), v); };
    // Order A-1 has two positions with a bill each, order A-2 one position with a bill. The second
    // bill of A-1 tells a filter by document from a filter by position; the bill of A-2 tells it
    // from no filter at all.
    const qint64 auftrag = zeile("auftrag", "auf_nid", {{s("auf_cfaufnr"), s("A-1")}, {s("auf_nstatus"), 11}});
    const qint64 fremd = zeile("auftrag", "auf_nid", {{s("auf_cfaufnr"), s("A-2")}, {s("auf_nstatus"), 11}});
    const qint64 verkauf = zeile("auftragdetail", "adt_nid", {{s("adt_naufid"), auftrag}, {s("adt_npos"), 1}});
    const qint64 verkauf2 = zeile("auftragdetail", "adt_nid", {{s("adt_naufid"), auftrag}, {s("adt_npos"), 2}});
    const qint64 verkauf3 = zeile("auftragdetail", "adt_nid", {{s("adt_naufid"), fremd}, {s("adt_npos"), 1}});
    const auto stueckliste = [&](qint64 p, qint64 a) { return zeile("stueckliste2", "st2_nid", {{s("st2_nadtid"), p}, {s("st2_naufid"), a}}); };
    const qint64 eigene = stueckliste(verkauf, auftrag), zweite = stueckliste(verkauf2, auftrag);
    stueckliste(verkauf3, fremd);
    // Binds the purchase position to the first sales position, and through it to order A-1. The
    // form is created afterwards, so it loads the row with the link.
    db->exec(s("UPDATE \"bestelldetails\" SET \"bdt_nadtid\" = ? WHERE \"bdt_nid\" = ?"), {verkauf, position});
    app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
    app::registerListBuilder();
    // Kept before the form exists, to compare once the picker has closed.
    const QString eltern = context.context().nav.cparentform;

    ui::FormSetup setup;
    setup.database = db.get();
    PositionForm f(setup, position, beleg);
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    // The click is handed over as a function, so that the helper can act around it.
    const test::PickerListe liste =
        test::pickerListe([&] { QTest::mouseClick(f.stueckliste, Qt::LeftButton); }, s("Produktion"), s("AST"));
    EXPECT_TRUE(liste.geoeffnet) << messages.shownTexts().join(s(" | ")).toStdString();
    // Compares the exact list: both bills of A-1 in the order they were inserted, the one bound to
    // the other position included, and not that of A-2.
    EXPECT_EQ(liste.gelistet, (std::vector<qint64>{eigene, zweite}));
    EXPECT_EQ(context.context().nav.cparentform, eltern);
    // The services were registered with this test's database, which goes away with the fixture.
    // Clearing the hooks keeps later tests from reaching it.
    ui::setLookupTypeSource({});
    ui::setLookupPicker({});
    ui::setLookupEntryOpener({});
    f.cancelClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionEditorCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
