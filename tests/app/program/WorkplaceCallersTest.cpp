// The workplace's bill-of-material window as the program registers it: bound to F9 and F7 by
// the main window's minute tick, it shows the order BOM lines of the day plans that plan today
// on the workplace's work steps, read only; F7 (0 and 2) only the lines still open.
#include "app/MainWindow.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "production/workplace/Arbeitsplatzstueckliste.h"
#include "production/workplace/forms/St2ArbeitsplatzForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "navigator/Hauptfrm.h"
#include "navigator/MainTimers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QShortcut>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace pa = production::workplace;
QString s(const char* t) { return QString::fromUtf8(t); }

class WorkplaceCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        laser = insertKeyedRow(*db, s("arbeitsplatz"), s("apl_nid"), {{s("apl_cbez"), s("Laser")}, {s("apl_nsort"), 1}});
        biegen = insertKeyedRow(*db, s("arbeitsplatz"), s("apl_nid"), {{s("apl_cbez"), s("Biegen")}, {s("apl_nsort"), 2}});
        const qint64 schneiden = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_ckbez"), s("Schneiden")}, {s("arb_naplid"), laser}});
        const qint64 kanten = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_ckbez"), s("Kanten")}, {s("arb_naplid"), biegen}});
        const qint64 auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-7")}});
        const qint64 pos1 = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("1")}});
        const qint64 pos2 = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("2")}});
        const auto stueckliste = [&](qint64 pos, std::initializer_list<std::tuple<const char*, const char*, int, bool>> zeilen) {
            const qint64 kopf = insertKeyedRow(*db, s("stueckliste2"), s("st2_nid"), {{s("st2_nadtid"), pos}, {s("st2_naufid"), auftrag}});
            int sort = 0;
            for (const auto& [teil, bez, menge, erledigt] : zeilen)
                insertKeyedRow(*db, s("stueckliste"), s("stu_nid"),
                               {{s("stu_nst2id"), kopf}, {s("stu_cteil"), s(teil)}, {s("stu_cartbez"), s(bez)}, {s("stu_nmenge"), menge},
                                {s("stu_lerledigt"), erledigt}, {s("stu_nsort"), ++sort}});
        };
        stueckliste(pos1, {{"Z-1", "Seitenblech", 2, false}, {"Z-2", "Deckel", 1, true}});
        stueckliste(pos2, {{"Z-9", "Winkel", 4, false}});
        const QDate heute = QDate::currentDate();
        const auto plan = [&](qint64 pos, qint64 schritt, const QDate& tag) {
            insertKeyedRow(*db, s("tagplan"), s("tag_nid"),
                           {{s("tag_nadtid"), pos}, {s("tag_naufid"), auftrag}, {s("tag_narbid"), schritt}, {s("tag_dfert"), tag}});
        };
        plan(pos1, schneiden, heute);
        plan(pos2, schneiden, heute.addDays(-1));  // yesterday's plan is not today's work
        plan(pos2, kanten, heute);
        werker = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cnachname"), s("Berg")}, {s("per_naplid"), laser}});
        context->context().user.nuserlogin = static_cast<int>(werker);
    }
    void TearDown() override {
        alleSchliessen<pa::forms::St2ArbeitsplatzForm>();
        ProgramTenant::TearDown();
    }
    static QStringList spalte(const QTableWidget& t, int c) {
        QStringList r;
        for (int i = 0; i < t.rowCount(); ++i)
            r << t.item(i, c)->text();
        return r;
    }
    frame::ScriptedMessageService messages;
    qint64 laser = 0, biegen = 0, werker = 0;
};

TEST_P(WorkplaceCallers, TodaysPlansOfTheWorkplaceGiveTheirBomLines) {
    const QDate heute = QDate::currentDate();
    const std::vector<pa::Arbeitsplatzzeile> alle = pa::arbeitsplatzZeilen(*db, laser, heute, false);
    ASSERT_EQ(alle.size(), 2u);
    EXPECT_EQ(alle[0].auftrag, s("A-7"));
    EXPECT_EQ(alle[0].position, s("1"));
    EXPECT_EQ(alle[0].arbeitsschritt, s("Schneiden"));
    EXPECT_EQ(alle[0].teil, s("Z-1"));
    EXPECT_DOUBLE_EQ(alle[0].menge, 2);
    EXPECT_TRUE(alle[1].erledigt);
    const std::vector<pa::Arbeitsplatzzeile> offen = pa::arbeitsplatzZeilen(*db, laser, heute, true);
    ASSERT_EQ(offen.size(), 1u);
    EXPECT_EQ(offen[0].teil, s("Z-1"));
    const std::vector<pa::Arbeitsplatzzeile> gestern = pa::arbeitsplatzZeilen(*db, laser, heute.addDays(-1), false);
    ASSERT_EQ(gestern.size(), 1u);
    EXPECT_EQ(gestern[0].teil, s("Z-9"));
    EXPECT_EQ(pa::arbeitsplatzVon(*db, werker), laser);
}

TEST_P(WorkplaceCallers, TheMinuteTickBindsF9AndF7WhichOpenTheWindow) {
    auto window = app::createMainWindow();
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    const auto taste = [&](Qt::Key key) -> QShortcut* {
        for (QShortcut* k : haupt->findChildren<QShortcut*>())
            if (k->key() == QKeySequence(key))
                return k;
        return nullptr;
    };
    ASSERT_NE(haupt->timers(), nullptr);
    haupt->timers()->minuteTick();
    // Bound anew at each tick: a second binding of the same key would make both ambiguous.
    haupt->timers()->minuteTick();
    QShortcut* f9 = taste(Qt::Key_F9);
    QShortcut* f7 = taste(Qt::Key_F7);
    ASSERT_NE(f9, nullptr);
    ASSERT_NE(f7, nullptr);
    int f9s = 0;
    for (QShortcut* k : haupt->findChildren<QShortcut*>())
        f9s += k->key() == QKeySequence(Qt::Key_F9);
    EXPECT_EQ(f9s, 1);

    emit f9->activated();
    auto* form = offen<pa::forms::St2ArbeitsplatzForm>();
    ASSERT_NE(form, nullptr) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(form->auswahl().currentText(), s("Laser")) << "the user's workplace";
    EXPECT_FALSE(form->nurOffene().isChecked());
    EXPECT_EQ(spalte(form->tabelle(), 3), (QStringList{s("Z-1"), s("Z-2")}));
    EXPECT_EQ(form->tabelle().editTriggers(), QAbstractItemView::NoEditTriggers);
    // Another workplace in the box: its plans of today.
    form->auswahl().setCurrentIndex(form->auswahl().findText(s("Biegen")));
    EXPECT_EQ(spalte(form->tabelle(), 3), QStringList{s("Z-9")});
    delete form;

    emit f7->activated();
    form = offen<pa::forms::St2ArbeitsplatzForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->auswahl().currentText(), s("Laser"));
    EXPECT_TRUE(form->nurOffene().isChecked()) << "F7's second value 2";
    EXPECT_EQ(spalte(form->tabelle(), 3), QStringList{s("Z-1")});
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkplaceCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
