// "Einkauf" of the sales document form, of the position editor, of the article form and of the
// main window's toolbar as the program registers them: each opens the purchasing launcher of
// its sales document, whose choice opens the documents of that kind.
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "app/ProgramRegistration.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "purchase/fromsales/forms/Bestell3Form.h"
#include "purchase/fromsales/forms/EinkaufAltForm.h"
#include "sales/documents/forms/BelegKnoepfe.h"
#include "sales/positions/editor/Editorbefehle.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace mivo::test {
namespace {

using purchase::fromsales::forms::Bestell3Form;
using purchase::fromsales::forms::EinkaufAltForm;

// What the launcher showed when it came up.
struct Gesehen {
    bool offen = false;
    QString titel;
    QStringList knoepfe;  // visible choices
};

// Runs `ausloesen`, which opens the launcher modally; inside it the visible choices are read
// and `wahl` is clicked (empty: OK).
Gesehen imStarter(const std::function<void()>& ausloesen, const QString& wahl) {
    Gesehen g;
    QTimer::singleShot(0, [&] {
        auto* starter = qobject_cast<EinkaufAltForm*>(QApplication::activeModalWidget());
        if (!starter)
            return;
        g.offen = true;
        g.titel = starter->windowTitle();
        ui::BaseButton* gewaehlt = starter->okKnopf;
        for (ui::BaseButton* k : starter->knoepfe) {
            if (!k->isHidden())
                g.knoepfe << k->text();
            if (k->text() == wahl)
                gewaehlt = k;
        }
        gewaehlt->click();
    });
    ausloesen();
    QApplication::processEvents();
    return g;
}

Bestell3Form* offeneListe() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Bestell3Form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

void fensterSchliessen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Bestell3Form*>(w) || qobject_cast<EinkaufAltForm*>(w))
            delete w;
}

const QStringList kAlleWahlen = {QStringLiteral("Preisanfragen"), QStringLiteral("Bestellungen"), QStringLiteral("Materialanfragen"),
                                 QStringLiteral("Materialanforderungen"), QStringLiteral("Brennanfrage"), QStringLiteral("Brennauftrag")};

class EinkaufAusBeleg : public FormTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void TearDown() override {
        fensterSchliessen();
        FormTenant::TearDown();
    }
};

TEST_P(EinkaufAusBeleg, TheDocumentsButtonOpensTheLauncherAndItsChoiceTheList) {
    const qint64 auf = belegMitZusatz(11);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    ui::BaseButton* einkauf = f->knoepfe()->knopf(s("bestellung"));
    ASSERT_NE(einkauf, nullptr);
    const Gesehen g = imStarter([&] { einkauf->click(); }, s("Preisanfragen"));
    ASSERT_TRUE(g.offen);
    EXPECT_EQ(g.titel, s("Einkauf"));
    EXPECT_EQ(g.knoepfe, kAlleWahlen) << "an order offers every kind";
    Bestell3Form* liste = offeneListe();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->windowTitle(), s("Preisanfragen"));
    EXPECT_EQ(liste->aufruf().aufid, auf);
    EXPECT_EQ(liste->aufruf().adtid, 0);
    EXPECT_FALSE(liste->neuKnopf->isHidden());
}

// The toolbar member hands the current row's id; the article form its order, position and
// article; an article bound to no order finds no document.
TEST_P(EinkaufAusBeleg, ToolbarAndArticleCallersReachTheSameLauncher) {
    const qint64 angebot = belegMitZusatz(10);
    Gesehen g = imStarter([&] { nav::openEntryForm({s("einkauf"), {angebot}}); }, s("Brennanfrage"));
    EXPECT_EQ(g.knoepfe, (QStringList{s("Preisanfragen"), s("Materialanfragen"), s("Brennanfrage")}));
    Bestell3Form* liste = offeneListe();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->windowTitle(), s("Brennanfragen"));
    EXPECT_TRUE(liste->neuKnopf->isHidden()) << "burn documents are not made by hand";
    fensterSchliessen();

    const qint64 auf = belegMitZusatz(11);
    const qint64 pos = position(auf, "1", "1");
    g = imStarter([&] { nav::openEntryForm({s("einkauf"), {auf, pos, 0}}); }, s("Bestellungen"));
    ASSERT_TRUE(g.offen);
    liste = offeneListe();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->aufruf().adtid, pos);
    EXPECT_EQ(liste->aufruf().nart, 0);

    frame::ScriptedMessageService m;
    EXPECT_FALSE(nav::openEntryForm({s("einkauf"), {0, 0, 4711}}));
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(m.shown()[0].text, s("kein Vorgang gefunden"));
    EXPECT_EQ(m.shown()[0].title, s("kein Vorgang"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EinkaufAusBeleg, ::testing::ValuesIn(engines()), EngineParamName());

class EinkaufAusPosition : public EditorseitenTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        EditorseitenTenant::SetUp();
        createSchemaTables(*db, {"bestell", "bestelldetails"});
    }
    void TearDown() override {
        fensterSchliessen();
        EditorseitenTenant::TearDown();
    }
};

TEST_P(EinkaufAusPosition, ThePositionsButtonOpensTheLauncherForItsPosition) {
    const qint64 auf = dokument(13);
    const qint64 pos = position(auf, "1", "1");
    auto edit = oeffnen(pos);
    const Gesehen g = imStarter([&] { sales::einkaufOeffnen(*edit); }, s("Materialanfragen"));
    ASSERT_TRUE(g.offen);
    EXPECT_EQ(g.knoepfe, (QStringList{s("Preisanfragen"), s("Materialanfragen")})) << "an invoice offers requests and inquiries only";
    Bestell3Form* liste = offeneListe();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->windowTitle(), s("Materialanfragen"));
    EXPECT_EQ(liste->aufruf().aufid, auf);
    EXPECT_EQ(liste->aufruf().adtid, pos);
}

INSTANTIATE_TEST_SUITE_P(Engines, EinkaufAusPosition, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
