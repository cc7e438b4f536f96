// The week planning as the program registers it, reached the way its callers reach it: a drop
// of ticked planning rows on a week folder, the toolbar's "Wochenplanung", the navigator's
// node 40 for `planung` (entered, saved and opened again), the document form's "Zeit schätzen",
// the position editor's "Fertigungsstand " and the position's production dates.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "production/weekplan/forms/FertigungForm.h"
#include "production/weekplan/forms/PlanDialog.h"
#include "production/weekplan/forms/PlanungForm.h"
#include "production/weekplan/forms/SchaetzzeitDialog.h"
#include "production/weekplan/forms/Zeitenliste.h"
#include "sales/documents/editor/Baumwerkzeuge.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/editor/PositionDienste.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/Tippen.h"
#include "tests/support/OffeneFenster.h"
#include "navigator/Hauptfrm.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/StartForm.h"
#include "navigator/services/TreeDrop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace wpf = production::weekplan::forms;
QString s(const char* t) { return QString::fromUtf8(t); }

template <class Form>
void alleSchliessen() {
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        if (w && qobject_cast<Form*>(w.data()))
            delete w.data();
}

class WeekPlanningCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-7")}});
        gruppe = insertKeyedRow(*db, s("fertgrp"), s("fgr_nid"), {{s("fgr_cbez"), s("Montage")}});
        insertKeyedRow(*db, s("kategorien"), s("kat_nid"), {{s("kat_nfgrid"), gruppe}, {s("kat_ntyp"), 40}, {s("kat_ctext"), s("Montage")}});
    }
    void TearDown() override {
        alleSchliessen<wpf::PlanungForm>();
        alleSchliessen<wpf::FertigungForm>();
        navigator::clearHauptliste(this);
        ProgramTenant::TearDown();
    }
    qint64 position(const char* menge, const char* vk = "100.00") {
        return insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                              {{s("adt_naufid"), auftrag}, {s("adt_nmenge"), s(menge)}, {s("adt_nvk"), s(vk)}, {s("adt_npos"), s("1")}});
    }
    // The main window's planning list with the positions ticked.
    void liste(const std::vector<qint64>& positionen) {
        listenSitzung = std::make_unique<db::DataSession>(*db);
        db::Cursor& c = listenSitzung->createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical},
                                                                  {s("interne_adtid"), db::FieldType::Integer},
                                                                  {s("interne_id"), db::FieldType::Integer},
                                                                  {s("gesamt"), db::FieldType::Numeric, 15, 3},
                                                                  {s("vkpreis"), db::FieldType::Numeric, 12, 2},
                                                                  {s("auftragpos"), db::FieldType::Character, 30}});
        for (qint64 p : positionen) {
            c.append();
            c.setValue(s("auswahl"), true);
            c.setValue(s("interne_adtid"), p);
            c.setValue(s("gesamt"), *db::Decimal::parse(s("2")));
            c.setValue(s("vkpreis"), *db::Decimal::parse(s("100.00")));
            c.setValue(s("auftragpos"), s("A-7/1"));
        }
        navigator::setHauptliste(this, [this] { return listenSitzung->cursor(s("curerg")); });
    }
    QString wochen(qint64 adt) {
        return db->scalar(s("SELECT COUNT(*) || ':' || MIN(pla_nkw) || '/' || MIN(pla_njahr) || ' g' || MIN(pla_nfgrid) FROM planung WHERE "
                            "pla_nadtid = ? AND row_deleted = ?"),
                          {adt, false})
            .toString();
    }

    std::unique_ptr<db::DataSession> listenSitzung;
    qint64 auftrag = 0, gruppe = 0;
};

// A drop on the folder of week 12 of 2025 under the group: the dialog opens with them and its
// OK plans the ticked rows; the toolbar's "Wochenplanung" opens the same dialog.
TEST_P(WeekPlanningCallers, DropOnAWeekFolderAndTheToolbarRunPlan) {
    const qint64 a = position("2"), b = position("3");
    liste({a, b});
    frame::ScriptedMessageService m;
    navigator::DropDecision d;
    d.kind = navigator::DropDecision::Plan;
    d.week = 12;
    d.year = 2025;
    d.group = int(gruppe);
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    EXPECT_TRUE(modalGesehen<wpf::PlanDialog>([&] { navigator::runDrop(*db, registry, d, 40, 0, {}, 1); },
                                       [](wpf::PlanDialog& f) {
                                           EXPECT_EQ(f.woche->text(), s("12"));
                                           EXPECT_EQ(f.jahr->text(), s("2025"));
                                           EXPECT_TRUE(f.okClick());
                                       }));
    EXPECT_EQ(wochen(a), s("1:12/2025 g%1").arg(gruppe));
    EXPECT_EQ(wochen(b), s("1:12/2025 g%1").arg(gruppe));
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();

    navigator::StdToolbar2 leiste;
    QPushButton* knopf = leiste.button(s("plan"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), s("Wochenplanung"));
    QVariantMap antwort;
    EXPECT_TRUE(modalGesehen<wpf::PlanDialog>([&] { nav::runSubsystem(s("plan"), {}, antwort); },
                                       [](wpf::PlanDialog& f) { EXPECT_FALSE(f.woche->text().isEmpty()); }));
}

// Node 40 opens `planung` for the list's position; entered, saved and opened again.
TEST_P(WeekPlanningCallers, TheNavigatorOpensPlanungEnteredSavedAndReopened) {
    const qint64 a = position("3");
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    const nav::MenuBaumRow* row = nav::findType(registry, 40);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->formular, s("planung"));
    frame::ScriptedMessageService m;
    navigator::StartFormContext ctx;
    ctx.db = db.get();
    ctx.registry = &registry;
    ctx.akt_typ = 40;
    ctx.akt_key = row->key;
    ctx.nuser = 1;
    ctx.berechtigung = [](const QString&, int) { return true; };
    ctx.currentRow = {{s("interne_adtid"), a}};
    ASSERT_TRUE(navigator::startform(ctx, 0, false).opened);
    wpf::PlanungForm* f = offen<wpf::PlanungForm>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Auftrag A-7"));
    tippen(f->woche, s("12"));
    tippen(f->menge, s("1"));
    EXPECT_EQ(f->anteil->text(), s("33"));
    EXPECT_EQ(f->wert->text(), s("99,00"));
    ASSERT_TRUE(f->okClick());
    const qint64 id = db->scalar(s("SELECT pla_nid FROM planung WHERE pla_nadtid = ?"), {a}).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(db->scalar(s("SELECT pla_nproz FROM planung WHERE pla_nid = ?"), {id}).toInt(), 33);
    alleSchliessen<wpf::PlanungForm>();
    ASSERT_TRUE(navigator::startform(ctx, id, false).opened);
    wpf::PlanungForm* wieder = offen<wpf::PlanungForm>();
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->woche->text(), s("12"));
    EXPECT_EQ(wieder->menge->text(), s("1,000"));
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// "Zeit schätzen" opens the estimate; its OK spreads the minutes over the positions.
TEST_P(WeekPlanningCallers, ZeitSchaetzenOpensTheEstimateAndItsOkSpreads) {
    const qint64 a = position("30"), b = position("10");
    insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_cbez"), s("Schweißen")}});
    frame::ScriptedMessageService m;
    sales::SalesDocument doc(*db);
    doc.aufnid = auftrag;
    EXPECT_TRUE(modalGesehen<wpf::SchaetzzeitDialog>([&] { sales::zeitSchaetzen(doc); },
                                              [](wpf::SchaetzzeitDialog& f) {
                                                  f.liste->hinzufuegen();
                                                  f.liste->liste->item(0, 1)->setText(s("600"));
                                                  EXPECT_TRUE(f.okClick());
                                              }));
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT adt_nsoll_te FROM auftragdetail WHERE adt_nid = ?"), {a}).toDouble(), 15);
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT adt_nsoll_te FROM auftragdetail WHERE adt_nid = ?"), {b}).toDouble(), 15);
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// "Fertigungsstand " opens `fertigung` for the position; the production dates are there.
TEST_P(WeekPlanningCallers, FertigungsstandAndProductionDatesAreThere) {
    const qint64 a = position("1");
    frame::ScriptedMessageService m;
    ASSERT_TRUE(nav::openEntryForm({s("fertigung"), {a}, false, false}));
    wpf::FertigungForm* f = offen<wpf::FertigungForm>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Fertigungsstand"));
    EXPECT_EQ(f->liste->rowCount(), 0);
    EXPECT_TRUE(f->gesamtzeit->text().isEmpty());
    EXPECT_TRUE(m.shownTexts().isEmpty());
    // The position editor's `soldfert_berechnen`: the last step gets the delivery date less its
    // buffer, the one before that date less its own.
    const qint64 art = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nadtid"), a}});
    const qint64 erster = insertKeyedRow(*db, s("sollzeit"), s("sol_nid"), {{s("sol_nartid"), art}, {s("sol_npos"), 1}, {s("sol_npuffer"), 1}});
    const qint64 letzter = insertKeyedRow(*db, s("sollzeit"), s("sol_nid"), {{s("sol_nartid"), art}, {s("sol_npos"), 2}, {s("sol_npuffer"), 2}});
    ASSERT_TRUE(sales::positionDienste().soldfertBerechnen);
    db::DataSession ses(*db);
    sales::positionDienste().soldfertBerechnen(ses, a, QDate(2025, 3, 14));
    ses.commitAll();
    const auto termin = [&](qint64 id) {
        return QDate::fromString(db->scalar(s("SELECT sol_dfert FROM sollzeit WHERE sol_nid = ?"), {id}).toString().left(10), Qt::ISODate);
    };
    EXPECT_EQ(termin(letzter), QDate(2025, 3, 12));
    EXPECT_EQ(termin(erster), QDate(2025, 3, 11));
}

INSTANTIATE_TEST_SUITE_P(Engines, WeekPlanningCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
