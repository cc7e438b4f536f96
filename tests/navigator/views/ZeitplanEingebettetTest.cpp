// The registry row with `showform` "zeitplan": choosing it embeds the week's time plan in place
// of the list, the year box holds the week, and a week step redraws the plan for the new week.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/PeriodBox.h"
#include "navigator/views/forms/ZeitenplanView.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace mivo;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class ZeitplanEingebettet : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "adrmatch", "person", "tagplan", "istzeit", "arbeitsschritte",
                                       "sollzeit", "mengeneinheit", "columnsort", "kennzeichen", "papierkorb", "berechtigungen"});
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        navigator::views::registerListViews();
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid) VALUES (1, 11, 'AU-1', 0)"));
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (100, 1, '1', 2)"));
        db->exec(u("INSERT INTO person (per_nid, per_cname, per_cnachname) VALUES (12, 'W12', 'Werker 12')"));
        db->exec(u("INSERT INTO tagplan (tag_nid, tag_nadtid, tag_dfert, tag_nperid1, tag_nsoll2) VALUES (900, 100, ?, 12, 60)"),
                 {QDate::currentDate()});
    }
    void TearDown() override {
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
};

TEST_P(ZeitplanEingebettet, TheRowEmbedsThePlanAndAWeekStepRedrawsIt) {
    const std::vector<nav::MenuBaumRow> registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    test::clickNode(form, u("Produktion"), u("WZEITP"));
    auto* view = qobject_cast<navigator::views::ZeitenplanView*>(navigator::ListArea::of(form).embeddedForm());
    ASSERT_TRUE(view) << "the row's showform names the embedded form";
    EXPECT_EQ(view->objectName(), u("zeitplan"));
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(form.listGrid()->isVisible());
    const QDate today = QDate::currentDate();
    ASSERT_EQ(view->plan().zeilen.size(), 1u) << "today's day plan is drawn";
    // The period control holds the week with its arrows, not the date picker.
    QLineEdit* box = form.periodBox()->jahr();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(form.periodBox()->datumswahl()->isVisible());
    EXPECT_EQ(box->text(), QString::number(today.weekNumber()));

    form.periodBox()->rechts()->click();
    const QDate nextMonday = today.addDays(8 - today.dayOfWeek());
    EXPECT_EQ(box->text(), QString::number(nextMonday.weekNumber()));
    EXPECT_EQ(form.period().akt_datum, nextMonday);
    EXPECT_EQ(view->plan().erster, nextMonday) << "the plan is drawn from the new week";
    EXPECT_TRUE(view->plan().zeilen.empty()) << "today's day plan lies before the new week";
    EXPECT_EQ(navigator::ListArea::of(form).embeddedForm(), view) << "the step keeps the form embedded";

    form.periodBox()->links()->click();
    EXPECT_EQ(view->plan().erster, today.addDays(1 - today.dayOfWeek()));
    EXPECT_EQ(view->plan().zeilen.size(), 1u);
}

TEST_P(ZeitplanEingebettet, AnotherNodeDropsTheEmbeddedForm) {
    const std::vector<nav::MenuBaumRow> registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    test::clickNode(form, u("Produktion"), u("WZEITP"));
    ASSERT_TRUE(navigator::ListArea::of(form).embeddedForm());
    test::clickNode(form, u("Produktion"), u("ZEITP"));
    EXPECT_EQ(navigator::ListArea::of(form).embeddedForm(), nullptr) << "the plain time plan is a view, no embedded form";
    EXPECT_TRUE(form.periodBox()->datumswahl()->isVisible());
}

// A form that keeps the arguments it was embedded with.
class ArgumenteView : public navigator::views::ListView {
public:
    using ListView::ListView;
    void refresh(const navigator::views::ViewRequest& request) override { argumente = request.formArgs; }
    std::vector<expr::Value> argumente;
};

TEST_P(ZeitplanEingebettet, FormparaIsEvaluatedAsTheFormsArgumentList) {
    navigator::views::registerView({u("argumente"), [](const navigator::views::ViewRequest&) { return false; },
                              [](QWidget* parent) -> navigator::views::ListView* { return new ArgumenteView(parent); }});
    std::vector<nav::MenuBaumRow> registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
    nav::MenuBaumRow* row = nullptr;
    for (nav::MenuBaumRow& r : registry)
        if (r.key == u("WZEITP"))
            row = &r;
    ASSERT_TRUE(row);
    row->showform = u("argumente");
    struct Fall {
        const char* formpara;
        std::vector<expr::Value> argumente;
        bool meldung;
    };
    const std::vector<Fall> faelle = {
        {"4 * 3, 'Halle, Nord', .T.", {expr::Value(12), expr::Value("Halle, Nord"), expr::Value(true)}, false},
        {"", {}, false},
        {"12 13", {}, true},  // named once, the form runs without arguments
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.formpara);
        row->formpara = u(f.formpara);
        const qsizetype vorher = messages.shownTexts().size();
        navigator::MainForm form(*db, registry, 0);
        form.show();
        test::clickNode(form, u("Produktion"), u("WZEITP"));
        auto* view = dynamic_cast<ArgumenteView*>(navigator::ListArea::of(form).embeddedForm());
        ASSERT_TRUE(view);
        EXPECT_EQ(view->argumente, f.argumente);
        const QStringList neu = messages.shownTexts().mid(vorher);
        EXPECT_EQ(neu.size(), f.meldung ? 1 : 0) << neu.join(u'|').toStdString();
        if (f.meldung && !neu.isEmpty()) {
            EXPECT_TRUE(neu.front().contains(u("Die Parameter \"12 13\" des Formulars argumente sind ungültig."))) << neu.front().toStdString();
        }
    }
    navigator::views::unregisterView(u("argumente"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitplanEingebettet, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
