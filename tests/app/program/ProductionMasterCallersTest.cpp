// The planning masters as the program registers them, on a new tenant: each navigator node of
// the production group bar opens its form for a new entry, which is named, saved and opened
// again; the rough-planning page's weekly dialog and the rate history open by their names.
#include "app/LookupServices.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Needed for literals with umlauts, which also occur in table names such as `persontätig`.
QString s(const char* t) { return QString::fromUtf8(t); }

// Forms are told apart by object name, because they are all handled as `StandardForm2` here.
// Hidden ones are passed over; null means that no such form is open.
ui::StandardForm2* offenesFormular(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::StandardForm2*>(w); f && f->isVisible() && f->objectName() == name)
            return f;
    return nullptr;
}

// Deletes the forms at once, with no save question and no waiting for the event loop, so a
// following search cannot find an old one.
void alleSchliessen() {
    // Deleting one form may take other windows with it. The guarded pointers turn null in that
    // case, where plain ones would be left dangling.
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    // Windows that are not standard forms stay untouched.
    for (const QPointer<QWidget>& w : fenster)
        if (w && qobject_cast<ui::StandardForm*>(w.data()))
            delete w.data();
}

class ProductionMasterCallers : public ProgramTenant {
protected:
    // The base comes first because the lookup services are registered on the database it opens.
    void SetUp() override {
        ProgramTenant::SetUp();
        app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
    }
    // Open forms hold sessions on the tenant's database, so they go before the tenant does.
    void TearDown() override {
        alleSchliessen();
        ProgramTenant::TearDown();
    }
    std::unique_ptr<frame::LocalSettings> settings;
};

// Each case makes the full round: open with id 0, name, save, compare by SQL, then open again with
// the key that the new row was given.
TEST_P(ProductionMasterCallers, EachNodeOpensItsFormForANewEntryThatIsNamedSavedAndOpenedAgain) {
    // Has to outlive the loop: `findType` returns a pointer to one of these rows, and the start
    // context keeps a pointer to the whole list.
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    // `namensfeld` serves twice, as the object name of the text box and as the column in the query
    // after the save.
    struct Fall {
        int typ;
        const char* form;
        const char* namensfeld;
    };
    const Fall faelle[] = {{4, "arbeits", "arb_ckbez"},    {24, "maschinen", "mas_cbez"},      {33, "fertgrp", "fgr_cbez"},
                           {30, "fertstufe", "fer_cbez"}, {23, "arbeitsplatz", "apl_cbez"}, {39, "kapagrp", "kgr_cbez"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.form);
        const nav::MenuBaumRow* row = nav::findType(registry, fall.typ);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->parent, s("PRODUKTION"));
        EXPECT_EQ(row->formular, s(fall.form));
        // A new one per round, so the texts checked at its end belong to this case alone.
        frame::ScriptedMessageService m;
        navigator::StartFormContext ctx;
        ctx.db = db.get();
        ctx.registry = &registry;
        ctx.akt_typ = fall.typ;
        ctx.akt_key = row->key;
        ctx.nuser = 1;
        // Grants every right asked for, so a form that stays closed or read-only is not down to
        // permissions.
        ctx.berechtigung = [](const QString&, int) { return true; };
        // Id 0 asks for a new entry. The call returns with the form still open, so no timer is
        // needed to work on it.
        ASSERT_TRUE(navigator::startform(ctx, 0, false).opened);
        ui::StandardForm2* f = offenesFormular(s(fall.form));
        ASSERT_NE(f, nullptr);
        // The new row has its key before it is saved. It is fetched now because the form may be
        // gone after OK.
        const qint64 id = f->session().cursor(f->mainCursor())->id();
        auto* name = f->findChild<ui::BaseTextBox*>(s(fall.namensfeld));
        ASSERT_NE(name, nullptr);
        // The type number makes the name distinct per case; "Neu 33" is looked up again after the
        // loop.
        name->setText(s("Neu %1").arg(fall.typ));
        // Setting the text does not stand for finished input; confirming the field completes it,
        // and a refusal stops the test before the save.
        ASSERT_TRUE(name->confirm());
        ASSERT_TRUE(f->okClick());
        // Table and key column come from the menu row, so the menu entry is tested along with the
        // form. Names cannot be bound as parameters, hence `arg`; trimming removes the padding of
        // fixed-width columns.
        EXPECT_EQ(db->scalar(s("SELECT %1 FROM %2 WHERE %3 = ?").arg(s(fall.namensfeld), row->table, row->katfield), {id})
                      .toString()
                      .trimmed(),
                  s("Neu %1").arg(fall.typ));
        // Without this the search below could return the first form instead of the reopened one.
        alleSchliessen();
        ASSERT_TRUE(navigator::startform(ctx, id, false).opened);
        ui::StandardForm2* wieder = offenesFormular(s(fall.form));
        ASSERT_NE(wieder, nullptr);
        EXPECT_EQ(wieder->findChild<ui::BaseTextBox*>(s(fall.namensfeld))->text().trimmed(), s("Neu %1").arg(fall.typ));
        EXPECT_FALSE(wieder->lreadonly());
        wieder->cancelClick();
        alleSchliessen();
        for (const QString& t : m.shownTexts())
            EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
    }
    // The production group's save made its planning folder.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM kategorien WHERE kat_ntyp = 40 AND kat_ctext = ?"), {s("Neu 33")}).toInt(), 1);
}

TEST_P(ProductionMasterCallers, TheWeeklyDialogAndTheRateHistoryOpenByName) {
    const qint64 gruppe = insertKeyedRow(*db, s("kapagrp"), s("kgr_nid"), {{s("kgr_cbez"), s("Montage")}});
    const qint64 p = insertKeyedRow(*db, s("person"), s("per_nid"),
                                    {{s("per_cname"), s("wolf")}, {s("per_cnachname"), s("Wolf")}, {s("per_cvorname"), s("Willi")}});
    frame::ScriptedMessageService m;
    bool gesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        // Searches by name among the visible forms. Ticks that come before the dialog is up find
        // null and return.
        ui::StandardForm2* f = offenesFormular(s("kapaman"));
        if (!f || gesehen)
            return;
        // The cancel follows 50 ms later, so the 20 ms timer fires again while the dialog is still
        // open; this mark keeps the node from being handled twice.
        gesehen = true;
        auto* baum = f->findChild<QTreeWidget*>();
        ASSERT_NE(baum, nullptr);
        QTreeWidgetItem* knoten = nullptr;
        // The tree shows people as surname and first name joined by a comma, which makes
        // "Wolf,Willi" of the row inserted above.
        for (int i = 0; i < baum->topLevelItemCount(); ++i)
            if (baum->topLevelItem(i)->text(0) == s("Wolf,Willi"))
                knoten = baum->topLevelItem(i);
        ASSERT_NE(knoten, nullptr);
        // Ticking the person is the whole edit. The row has to be written by this alone, since the
        // dialog is cancelled, not confirmed.
        knoten->setCheckState(0, Qt::Checked);
        // Deferred so that the handling of the tick is finished first. With `f` as context the
        // call is dropped if the form is destroyed earlier.
        QTimer::singleShot(50, f, [f] { f->cancelClick(); });
    });
    uhr.start();
    // Group, week and year, the same three values the stored row is searched by and compared with.
    ASSERT_TRUE(nav::openEntryForm({s("kapaman"), {gruppe, 12, 2025}, true}));
    uhr.stop();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(db->scalar(s("SELECT kpm_nkgrid FROM kapaman WHERE kpm_nperid = ? AND kpm_nkw = 12 AND kpm_njahr = 2025"), {p}).toLongLong(),
              gruppe)
        << "stored at once, kept by the cancel";
    EXPECT_TRUE(nav::entryFormRegistered(s("arblohn")));
}

// Pictures of the work-step, production-group and capacity-group forms when MIVO_PRODUKTION_SHOTS
// names a folder (under Xvfb).
TEST_P(ProductionMasterCallers, Screenshots) {
    // Pictures are taken on request and on one engine, as they would look the same on the others.
    const QString ordner = qEnvironmentVariable("MIVO_PRODUKTION_SHOTS");
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto zeile = [&](const char* table, const char* key, QVariantMap werte) { return insertKeyedRow(*db, s(table), s(key), werte); };
    const qint64 kg = zeile("kapagrp", "kgr_nid", {{s("kgr_cbez"), s("Schweißerei")}, {s("kgr_ncolor"), 0x3060C0}});
    const qint64 stufe = zeile("fertigungsstufe", "fer_nid", {{s("fer_cbez"), s("Fertigung")}});
    const qint64 platz = zeile("arbeitsplatz", "apl_nid", {{s("apl_cbez"), s("Halle 2")}});
    // Refers to the stage, workplace and capacity group, so those three are inserted before it.
    const qint64 arb = zeile("arbeitsschritte", "arb_nid",
                             {{s("arb_ckbez"), s("Schweißen")}, {s("arb_cbez"), s("MAG-Schweißen Stahl")}, {s("arb_ckz"), s("SW")},
                              {s("arb_nferid"), stufe}, {s("arb_naplid"), platz}, {s("arb_nkgrid"), kg}, {s("arb_nsort"), 30},
                              {s("arb_nanzper"), 2}, {s("arb_npuffer"), 1}, {s("arb_nstdsatz"), 68.5}, {s("arb_nstdsatz2"), 41},
                              {s("arb_nstdsatza"), 72}, {s("arb_nstdsatz2a"), 43.5}, {s("arb_lanzeig"), true}, {s("arb_lqsarbs"), true}});
    zeile("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("Schleifen")}, {s("arb_cbez"), s("Nahtschleifen")}, {s("arb_nkgrid"), kg}});
    zeile("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("Sägen")}, {s("arb_cbez"), s("Zuschnitt Säge")}});
    const qint64 fg = zeile("fertgrp", "fgr_nid", {{s("fgr_cbez"), s("Schlosserei")}, {s("fgr_nanzeige"), 2}});
    // Written by hand because the group is inserted directly: the folder is otherwise made by the
    // form's save, as the first test shows.
    zeile("kategorien", "kat_nid", {{s("kat_ntyp"), 40}, {s("kat_nfgrid"), fg}, {s("kat_ctext"), s("Schlosserei")}});
    const char* namen[][2] = {{"Wolf", "Willi"}, {"Bauer", "Anna"}, {"Kranz", "Kurt"}, {"Peters", "Paul"}};
    int i = 0;
    for (const auto& n : namen) {
        const qint64 p = zeile("person", "per_nid", {{s("per_cname"), s(n[0])}, {s("per_cnachname"), s(n[0])}, {s("per_cvorname"), s(n[1])}});
        // Every second person is assigned to both groups: index 0 and 2, Wolf and Kranz. Bauer and
        // Peters stay free, so the pictures show both states.
        if (i++ % 2 == 0) {
            zeile("persontätig", "pet_nid", {{s("pet_nperid"), p}, {s("pet_ntatid"), kg}});
            db->exec(s("UPDATE person SET per_nfgrid = ? WHERE per_nid = ?"), {fg, p});
        }
    }
    frame::ScriptedMessageService m;
    const struct {
        const char* form;
        qint64 id;
    } faelle[] = {{"arbeits", arb}, {"fertgrp", fg}, {"kapagrp", kg}};
    for (const auto& f : faelle) {
        // With false as the last value the call returns while the form is open, so it can be
        // photographed from here; the weekly dialog above is opened with true and needs a timer.
        ASSERT_TRUE(nav::openEntryForm({s(f.form), {f.id, 0}, false}));
        ui::StandardForm2* form = offenesFormular(s(f.form));
        ASSERT_NE(form, nullptr);
        form->move(0, 0);
        bildschirmfoto(QDir(ordner).filePath(s("%1.png").arg(s(f.form))));
        form->cancelClick();
        // The next form is then photographed without this one on the screen.
        alleSchliessen();
    }
}

// Each engine gets its own run; the screenshot test skips itself on those other than SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, ProductionMasterCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
