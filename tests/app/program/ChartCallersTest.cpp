// The statistics' chart and figure forms as the program registers them: each opens by its name
// on a new tenant, and a key-figure list opens in the result grid, which keeps its rows when
// the figures' form is closed first.
#include "app/LookupServices.h"
#include "exchange/forms/KennzahlenForm.h"
#include "exchange/forms/LiquiditaetForm.h"
#include "exchange/forms/StatistikForm.h"
#include "frame/nav/EntryForms.h"
#include "production/dayplan/forms/UebersichtForm.h"
#include "ui/base/BaseComboText.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"

#include <QApplication>
#include <QPointer>
#include <QTableWidget>

namespace mivo::test {
namespace {

// The test opens three statistics forms by name on a tenant with two documents of the current
// month, then has the key-figure form produce a list and deletes that form while the list is still
// open. Windows are found by class among the visible top-level widgets, and the first match is
// returned, or null if there is none. They are held in QPointers, since they belong to the
// application and can vanish during the test. The document rows must be stored before the forms
// open and the lookups registered before the customer box is used.
template <class Form>
Form* offen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class ChartCallers : public ProgramTenant {
protected:
    // The lookups need the tenant's database, so the base class runs first. Without them the
    // customer box would have nothing to look up.
    void SetUp() override {
        ProgramTenant::SetUp();
        app::registerLookupServices(*db, QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
    }
};

TEST_P(ChartCallers, FormsOpenByNameAndTheFigureListOutlivesItsForm) {
    const QString t = QStringLiteral("auftrag");
    // This document names no customer, while the next one does. The two values, 80 and 15, are
    // different so that the chart figure tells which documents were counted.
    insertKeyedRow(*db, t, QStringLiteral("auf_nid"),
                   {{QStringLiteral("auf_nstatus"), 13}, {QStringLiteral("auf_cfaufnr"), QStringLiteral("RE-9")},
                    {QStringLiteral("auf_dbudat"), QDate::currentDate()}, {QStringLiteral("auf_lfestpreis"), true},
                    {QStringLiteral("auf_nwert"), 80}});
    const qint64 kunde = insertKeyedRow(*db, QStringLiteral("adresse"), QStringLiteral("adr_nid"),
                                        {{QStringLiteral("adr_cmatch"), QStringLiteral("MEYER")}, {QStringLiteral("adr_nadrid"), 0}});
    insertKeyedRow(*db, t, QStringLiteral("auf_nid"),
                   {{QStringLiteral("auf_nstatus"), 13}, {QStringLiteral("auf_nadrid"), kunde}, {QStringLiteral("auf_nwertv"), 15},
                    {QStringLiteral("auf_dbudat"), QDate::currentDate()}});
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("stats"), {}, false, false}));
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("lq"), {}, false, false}));
    ASSERT_TRUE(nav::openEntryForm({QStringLiteral("stats2"), {}, false, false}));
    QPointer<exchange::forms::StatistikForm> stats = offen<exchange::forms::StatistikForm>();
    QPointer<exchange::forms::LiquiditaetForm> lq = offen<exchange::forms::LiquiditaetForm>();
    QPointer<exchange::forms::KennzahlenForm> zahlen = offen<exchange::forms::KennzahlenForm>();
    ASSERT_TRUE(stats && lq && zahlen);
    EXPECT_EQ(stats->windowTitle(), QStringLiteral("Umsatzstatistik"));
    // The customer lookup of the program narrows the figures to that customer's documents.
    const int monat = QDate::currentDate().month() - 1;
    ASSERT_TRUE(stats->kunde->isEnabled());
    stats->kunde->setValue(kunde);
    // Called by hand because setting the value in code doesn't move the focus, and the form takes
    // over the customer when the field is left.
    stats->kundeVerlassen();
    EXPECT_EQ(stats->kundeId(), kunde);
    // The months count from 0, so January is index 0. Only the 15 of the customer's own document
    // may remain; with the other one included the figure would be higher.
    EXPECT_DOUBLE_EQ(stats->letztesDiagramm().reihen.at(0).werte.value(monat), 15.0);
    EXPECT_EQ(zahlen->detailsAnzeigen(3, 4), 13);
    QPointer<production::dayplan::forms::UebersichtForm> liste = offen<production::dayplan::forms::UebersichtForm>();
    ASSERT_TRUE(liste);
    // Deleted before the list is read, so the checks below would fail if its rows still depended
    // on this form.
    delete zahlen.data();
    ASSERT_EQ(liste->liste->rowCount(), 2);
    EXPECT_EQ(liste->liste->item(0, 1)->text().trimmed(), QStringLiteral("RE-9"));
    EXPECT_EQ(liste->summen->item(0, 3)->text(), QStringLiteral("Summen"));
    // The windows are removed before the tenant goes. The casts give the three different classes
    // one common pointer type, which the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(liste.data()), static_cast<QWidget*>(stats.data()), static_cast<QWidget*>(lq.data())})
        delete w;
}

INSTANTIATE_TEST_SUITE_P(Engines, ChartCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
