// The registry row with `showform` "kapaview" as the program registers it: choosing the node
// embeds the week's load chart `auslastung` in place of the list, and a week step draws the
// chart for the new week.
#include "app/MainWindow.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/navigator/ListWindowSteps.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/PeriodBox.h"
#include "navigator/views/forms/ListView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The planned hours of the drawn days and the days' captions.
struct KapaviewBalken {
    // Both values stay 0 when no chart is found, so the check for 7 days also proves that the
    // chart is there.
    double geplant = 0;
    int tage = 0;
};

// Looks the chart up by its object name at every call, so a view rebuilt by a week step is read as
// it stands then. Series that are not bars and sets with another label are passed over.
KapaviewBalken balken(QWidget* view) {
    KapaviewBalken out;
    auto* diagramm = view->findChild<QChartView*>(s("auslastung"));
    if (!diagramm || !diagramm->chart())
        return out;
    for (QAbstractSeries* reihe : diagramm->chart()->series())
        if (auto* bars = qobject_cast<QBarSeries*>(reihe))
            for (QBarSet* set : bars->barSets())
                if (set->label() == s("Geplant")) {
                    out.tage = set->count();
                    for (int i = 0; i < set->count(); ++i)
                        out.geplant += set->at(i);
                }
    return out;
}

class KapaviewCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // Has to be set before the main window is created in the test, as the registry row under
        // test comes from the source tree.
        context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);  // the shipped registry
    }
    frame::ScriptedMessageService messages;
};

TEST_P(KapaviewCallers, TheRowEmbedsTheChartAndAWeekStepDrawsTheNextWeek) {
    const QDate heute = QDate::currentDate();
    // `8 - dayOfWeek()` is the distance to next Monday, 7 days on a Monday and 1 on a Sunday; 2
    // more lead to Wednesday. On a Thursday it is 8 - 4 + 2 = 6 days. The result lies in the
    // following week whatever day the test runs.
    const QDate naechsterMittwoch = heute.addDays(8 - heute.dayOfWeek() + 2);
    const qint64 werker = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("W1")}});
    // The plan is stored in minutes while the chart shows hours, so 120 must come out as 2.
    insertKeyedRow(*db, s("tagplan"), s("tag_nid"), {{s("tag_dfert"), naechsterMittwoch}, {s("tag_nperid1"), werker}, {s("tag_nsoll2"), 120}});
    auto window = app::createMainWindow();
    // The cast is unchecked and relies on `createMainWindow` building a `Hauptfrm`.
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    test::clickNode(haupt->haupt(), s("Produktion"), s("KAPAW"));
    QWidget* view = navigator::ListArea::of(haupt->haupt()).embeddedForm();
    ASSERT_NE(view, nullptr) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(view->objectName(), s("kapaview"));
    EXPECT_TRUE(view->isVisible());
    // Seven days with a sum of 0 tell an empty week apart from a missing chart, which would give 0
    // days.
    const KapaviewBalken diese = balken(view);
    EXPECT_EQ(diese.tage, 7) << "Monday to Sunday of this week";
    EXPECT_DOUBLE_EQ(diese.geplant, 0) << "the day plan lies in the next week";
    QLineEdit* box = haupt->haupt().periodBox()->jahr();
    EXPECT_EQ(box->text(), QString::number(heute.weekNumber()));

    // The click is handled directly, so the box and the chart can be read right after it.
    haupt->haupt().periodBox()->rechts()->click();
    EXPECT_EQ(box->text(), QString::number(naechsterMittwoch.weekNumber()));
    const KapaviewBalken naechste = balken(view);
    EXPECT_EQ(naechste.tage, 7);
    EXPECT_DOUBLE_EQ(naechste.geplant, 2) << "120 minutes on Wednesday of the next week";
    // The year belonging to an ISO week can differ from the date's own year: Wednesday, 31
    // December 2025 lies in week 1 of 2026. That is why the year is taken from `weekNumber` and
    // not from the date.
    int jahr = 0;
    const int kw = naechsterMittwoch.weekNumber(&jahr);
    EXPECT_EQ(view->property("woche").toInt(), kw);
    EXPECT_EQ(view->property("jahr").toInt(), jahr);
}

INSTANTIATE_TEST_SUITE_P(Engines, KapaviewCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
