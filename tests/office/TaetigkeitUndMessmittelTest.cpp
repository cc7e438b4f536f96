/*
 * Checks two forms that write tasks: a job line edited inside the session of an address form, and
 * the measuring instruments linked to a task. The first test passes the caller's session to the
 * form and looks at the tables before and after the caller commits or reverts. The second starts
 * from memo texts and link rows, calls the registered service and then the form, and compares the
 * instrument block in the memos. Both work on a tenant fetched per engine, and the service hook is
 * cleared after each test because it is global.
 */
#include "articles/ArtikelDienste.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/Registration.h"
#include "office/forms/Aufgab2Form.h"
#include "office/forms/MessmittelForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/office/AufgabenTenant.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace mivo;
using test::AufgabenTenant;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class TaetigkeitUndMessmittelTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void TearDown() override { articles::artikelDienste().messmittel = {}; }
    // Lends the caller's session to the form, which then leaves its edits there. Only a pointer is
    // passed, so the session has to outlive the form; the test declares it first for that reason.
    ui::FormSetup imAufrufer(db::DataSession& aufrufer) {
        ui::FormSetup setup;
        setup.database = &t.db();
        setup.sharedSession = &aufrufer;
        return setup;
    }

    // Has to stand before the context, whose initializer already calls t.db().
    AufgabenTenant& t = AufgabenTenant::forEngine(GetParam());
    test::AufgabenKontext kontext{t.db(), 7};
    frame::ScriptedMessageService meldungen;
};

// The address form's session: OK of the line leaves it pending there with the address's own
// edits; the address's OK stores both, its Cancel neither.
TEST_P(TaetigkeitUndMessmittelTest, JobLineStaysInTheCallersBuffer) {
    t.insert(s("adresse"), {{s("adr_nid"), 5}, {s("adr_cmatch"), s("MITARBEITER")}});
    // Cancel comes first: the second round again expects no task before the commit, which also
    // proves that the revert left nothing behind.
    for (bool speichern : {false, true}) {
        db::DataSession adresse(t.db());
        db::Cursor& a = adresse.openTable(s("adresse"), s("adresse"), db::OpenSpec::byKey(s("adr_nid"), 5));
        ASSERT_TRUE(a.first());
        a.setValue(s("adr_cmatch"), db::Value(s("GEÄNDERT")));
        // Id 0 starts a new line; 901 and 5 arrive in auf_ntyp and auf_nadrid, as the count after
        // the commit shows.
        office::forms::Aufgab2Form f(imAufrufer(adresse), 0, 901, 5);
        ASSERT_TRUE(f.geoeffnet());
        f.taetigkeit->setText(s("Schweißen"));
        f.okClick();
        EXPECT_EQ(t.count(s("aufgaben")), 0);
        // Read from the table, not from the cursor, which already holds the changed name.
        EXPECT_EQ(t.value(s("adresse"), 5, s("adr_cmatch")).toString().trimmed(), s("MITARBEITER"));
        if (!speichern) {
            adresse.revertAll();
            continue;
        }
        ASSERT_TRUE(adresse.commitAll().ok);
        EXPECT_EQ(t.count(s("aufgaben"), s("auf_ntyp = 901 AND auf_nadrid = 5")), 1);
        EXPECT_EQ(t.value(s("aufgaben"), f.id(), s("auf_cbetreff")).toString().trimmed(), s("Schweißen"));
    }
    db::DataSession adresse(t.db());
    // Id 999 does not exist. The message list must hold exactly this one text, so the two rounds
    // above have shown none.
    office::forms::Aufgab2Form fehlt(imAufrufer(adresse), 999, 901, 5);
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(meldungen.shownTexts(), QStringList{s("Datensatz nicht gefunden")});
}

TEST_P(TaetigkeitUndMessmittelTest, ArticlePageAndFormRewriteTheMeasuringBlock) {
    t.insert(s("artikel"), {{s("art_nid"), 1}, {s("art_nnr"), s("M-1")}, {s("art_ckbez"), s("Schieblehre")}});
    t.insert(s("artikel"), {{s("art_nid"), 2}, {s("art_nnr"), s("M-2")}, {s("art_ckbez"), s("Waage")}});
    // Memo 10 names an instrument but no link row backs it, while task 11 has both the block and
    // the link to article 2. The memo is free text, a blank line, the heading and one line per
    // instrument.
    t.insert(s("aufgaben"), {{s("auf_nid"), 10}, {s("auf_ntyp"), 1}, {s("auf_mmemo"), s("Kalibrieren\r\n\r\nMessmittel:\r\nM-1 Schieblehre")}});
    t.insert(s("aufgaben"), {{s("auf_nid"), 11}, {s("auf_ntyp"), 1}, {s("auf_mmemo"), s("Messmittel:\r\nM-2 Waage")}});
    t.insert(s("artikel_aufgaben"), {{s("ara_nid"), 1}, {s("ara_nartid"), 2}, {s("ara_naufid"), 11}});

    // The article page dropped task 10's only link and tells the tasks.
    office::registerTaskServices();
    ASSERT_TRUE(articles::artikelDienste().messmittel);
    // With no links left for task 10 the whole block goes, including the blank line before it; the
    // user's own text stays.
    articles::artikelDienste().messmittel(10);
    EXPECT_EQ(t.value(s("aufgaben"), 10, s("auf_mmemo")).toString(), s("Kalibrieren"));

    // The form links both instruments to task 10: the scale moves away from task 11.
    ui::FormSetup setup;
    setup.database = &t.db();
    office::forms::MessmittelForm f(setup, 10);
    ASSERT_TRUE(f.geoeffnet());
    f.artikelHinzufuegen(1);
    f.artikelHinzufuegen(2);
    EXPECT_EQ(f.liste->count(), 2);
    // OK rewrites both memos: task 10 gets its block back with two lines, and task 11, which loses
    // its instrument, is updated although the form was opened for task 10.
    ASSERT_TRUE(f.okClick());
    EXPECT_EQ(t.value(s("aufgaben"), 10, s("auf_mmemo")).toString(), s("Kalibrieren\r\n\r\nMessmittel:\r\nM-1 Schieblehre\r\nM-2 Waage"));
    // This memo consisted of the block alone, so nothing remains; a null QString compares equal to
    // an empty one.
    EXPECT_EQ(t.value(s("aufgaben"), 11, s("auf_mmemo")).toString(), QString());
    EXPECT_EQ(t.count(s("artikel_aufgaben"), s("ara_naufid = 11")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TaetigkeitUndMessmittelTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
