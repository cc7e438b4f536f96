// "Einkauf" of the sales document form, of the position editor, of the article form and of the
// main window's toolbar as the program registers them: each opens the purchasing launcher of
// its sales document, whose choice opens the documents of that kind.
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/WidgetMessageService.h"
#include "frame/nav/EntryForms.h"
#include "purchase/fromsales/forms/Bestell3Form.h"
#include "purchase/fromsales/forms/EinkaufAltForm.h"
#include "sales/documents/forms/BelegKnoepfe.h"
#include "sales/positions/editor/Editorbefehle.h"
#include "ui/base/BaseButton.h"
#include "tests/support/OffeneFenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTableWidget>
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
    test::alleSchliessen<Bestell3Form, EinkaufAltForm>();  // guarded: a deleted form takes its top-level children along
}

const QStringList kAlleWahlen = {QStringLiteral("Preisanfragen"), QStringLiteral("Bestellungen"), QStringLiteral("Materialanfragen"),
                                 QStringLiteral("Materialanforderungen"), QStringLiteral("Brennanfrage"), QStringLiteral("Brennauftrag")};

class EinkaufAusBeleg : public FormTenant {
protected:
    ui::FormSetup listDialogSetup() {
        ui::FormSetup setup;
        setup.database = db.get();
        return setup;
    }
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
// article; an article bound to no order buys its own bill of material.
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

    fensterSchliessen();

    const qint64 artikel = insert("artikel", "art_nid", {{s("art_cname"), s("Gestell")}});
    g = imStarter([&] { nav::openEntryForm({s("einkauf"), {0, 0, artikel}}); }, s("Materialanfragen"));
    ASSERT_TRUE(g.offen);
    EXPECT_EQ(g.knoepfe, (QStringList{s("Preisanfragen"), s("Bestellungen"), s("Materialanfragen"), s("Materialanforderungen")}));
    liste = offeneListe();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->aufruf().aufid, 0);
    EXPECT_EQ(liste->aufruf().artid, artikel);
    EXPECT_EQ(liste->aufruf().nart, 11);
    fensterSchliessen();

    frame::ScriptedMessageService m;
    EXPECT_FALSE(nav::openEntryForm({s("einkauf"), {0, 0, artikel + 1000}}));
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(m.shown()[0].text, s("Artikel nicht gefunden"));
    EXPECT_FALSE(nav::openEntryForm({s("einkauf"), {0, 0, 0}}));
    ASSERT_EQ(m.shown().size(), 2u);
    EXPECT_EQ(m.shown()[1].text, s("kein Vorgang gefunden"));
    EXPECT_EQ(m.shown()[1].title, s("kein Vorgang"));
}

// Pictures of the launcher, the question and the list (MIVO_PANEL_SHOT_EINKAUF names the file
// prefix; under Xvfb).
TEST_P(EinkaufAusBeleg, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_EINKAUF");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SOURCE_DIR "/shipped/tables");
    createSchemaTables(*db, {"aenderung_katzuordnung"});
    const qint64 auf = belegMitZusatz(11, {{s("auf_cfaufnr"), s("4711")}});
    const qint64 pos = position(auf, "10", "5");
    const qint64 lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahlhandel Nord")}});
    const qint64 kalk = insert("artikel", "art_nid", {{s("art_cname"), s("Kalkulation")}, {s("art_nadtid"), pos}});
    insert("stueckliste", "stu_nid", {{s("stu_nartid"), kalk}, {s("stu_lbeskz"), true}, {s("stu_nbmenge"), s("2")},
                                      {s("stu_nadrid"), lieferant}, {s("stu_cartbez"), s("Blech 5 mm")}});
    // Filed in the navigator's folder "Nord" and numbered from its range.
    insert("kategorien", "kat_nid", {{s("kat_ckey"), s("PA-NORD")}, {s("kat_ntyp"), 19}, {s("kat_nwerid"), 1}, {s("kat_ctext"), s("Nord")}});
    insert("nummern", "num_nid", {{s("num_ckey"), s("PA-NORD")}, {s("num_cmaske"), s("PA-#####")}, {s("num_nvon"), 1}, {s("num_nbis"), 99999},
                                  {s("num_ntyp"), 1}});
    const frame::NavContext gemerkt = frame::appContext().nav;
    frame::appContext().nav.akt_nwerid = 1;
    frame::appContext().nav.akt_ckategorie = s("Nord");
    const auto zurueck = qScopeGuard([&] { frame::appContext().nav = gemerkt; });
    {
        EinkaufAltForm starter(listDialogSetup(), auf, 0);
        starter.move(0, 0);
        starter.show();
        bildschirmfoto(datei + s("-starter.png"));
    }
    frame::WidgetMessageService widgets;
    frame::MessageService* vorher = &frame::messageService();
    frame::setMessageService(&widgets);
    // The question is taken, then answered; any further box (none expected) is closed and named.
    QStringList weitere;
    QTimer antworten;
    bool erste = true;
    QObject::connect(&antworten, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (erste)
            bildschirmfoto(datei + s("-frage.png"));
        else
            weitere << box->text();
        for (int code : {int(frame::ResultYes), int(frame::ResultOk)})
            if (auto* b = box->findChild<QAbstractButton*>(QStringLiteral("button%1").arg(code))) {
                erste = false;
                b->click();
                return;
            }
    });
    antworten.start(300);
    Bestell3Form liste(listDialogSetup(), {auf, 1, 0});
    frame::setMessageService(vorher);
    antworten.stop();
    EXPECT_TRUE(weitere.isEmpty()) << weitere.join(u'|').toStdString();
    ASSERT_TRUE(liste.geoeffnet());
    liste.move(0, 0);
    liste.show();
    liste.liste();
    bildschirmfoto(datei + s("-liste.png"));
    ASSERT_EQ(liste.grid->rowCount(), 1);
    EXPECT_EQ(liste.grid->item(0, 0)->text(), s("PA-00001"));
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
