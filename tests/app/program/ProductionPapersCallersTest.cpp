// The production papers as the program registers them: the print definitions of orders open
// `fertbestimmungen` (its "Abbrechen" ends the print run), the document form's "Fertigung"
// opens the production-order kind, and the navigator opens a production order.
#include "tests/sales/documents/forms/FormTenant.h"

#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "production/papers/Fertigungsbestimmung.h"
#include "production/papers/forms/FertigungsauftragForm.h"
#include "production/papers/forms/FertigungsbestimmungForm.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace mivo::test {
namespace {

using production::papers::forms::FertigungsbestimmungForm;

// Each test works on one order, 4711, with the positions 1 to 3. The forms open modally, so they
// are operated by a timer while the call under test is still waiting.
class PapersCallers : public FormTenant {
protected:
    // Once per suite and before the first SetUp; without it the entry forms and services called
    // here would not be registered.
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        FormTenant::SetUp();
        // Collects just the tables that the form tenant has not set up yet, so existing ones are
        // not created a second time.
        QStringList fehlen;
        for (const char* t : {"artikel", "artzusatz", "stugrp", "sollzeit", "arbeitsschritte", "fertauftrag", "fertauftrag2", "person", "nummern"})
            if (!db->tableExists(QString::fromUtf8(t)))
                fehlen << QString::fromUtf8(t);
        if (!fehlen.isEmpty())
            createSchemaTables(*db, fehlen);
        // Number and positions come back in the checks: 4711 in the number field, three rows in
        // the grid, and "4711/1" as the link of the production order.
        auf = dokument(11, {{s("auf_cfaufnr"), s("4711")}});
        for (const char* p : {"1", "2", "3"})
            insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s(p)}, {s("adt_nmenge"), 2},
                                                {s("adt_cprodukt"), QString(s("Tor ") + s(p))}});
    }
    // Runs `was` while a timer acts on the papers form once it shows.
    static int mitFormular(const std::function<void()>& was, const std::function<void(FertigungsbestimmungForm&)>& tun) {
        // Becomes 1 at the first form and stays there, as the timer is stopped then. A result of 0
        // means that the call ended without showing the form.
        int gesehen = 0;
        QTimer uhr;
        uhr.setInterval(20);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            // Other dialogs are left alone; the cast also gives null while no modal window is
            // open.
            if (auto* f = qobject_cast<FertigungsbestimmungForm*>(QApplication::activeModalWidget())) {
                ++gesehen;
                // Stopped before the action, because that may let events run, for example for a
                // picture, and another tick would then start it again.
                uhr.stop();
                tun(*f);
            }
        });
        uhr.start();
        was();
        // Covers the case that the form did not come up; stopping a timer twice does no harm.
        uhr.stop();
        return gesehen;
    }
    qint64 auf = 0;
};

TEST_P(PapersCallers, PrintDefinitionsOfOrdersOpenThePapers) {
    // Read from the program's own definition file, so the commands tested are the ones the print
    // dialog offers.
    const auto definitionen = output::ladeStandarddefinitionen(QStringLiteral(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"));
    // Two definitions with different texts have to lead to the same form class.
    for (const char* text : {"Fertigungsbestimmungen", "Fertigungsauftrag"}) {
        SCOPED_TRACE(text);
        const auto it = std::find_if(definitionen.begin(), definitionen.end(),
                                     [&](const auto& d) { return d.status == 11 && d.text == QString::fromUtf8(text); });
        // Checked before `it` is read; an entry missing from the file fails here under the text
        // named in the trace.
        ASSERT_NE(it, definitionen.end());
        db::DataSession session(*db);
        // Put together as the print dialog would leave it: the order, its status and the chosen
        // entry with text and command taken from the definition.
        sales::print::DruckDialogStand dialog;
        dialog.nstatus = 11;
        dialog.nid = auf;
        sales::print::Druckeintrag e;
        e.text = it->text;
        e.befehl = it->befehl;
        e.status = it->status;
        e.standard = true;
        dialog.gewaehlt = e;
        sales::print::DruckKontext kontext;
        kontext.nuserlogin = frame::appContext().user.nuserlogin;
        bool gedruckt = true;
        // Returns after the form is closed, so the flag in `kontext` can be checked afterwards.
        const int gesehen = mitFormular([&] { gedruckt = sales::print::drucken(session, dialog, kontext, 0, 0, nullptr); },
                                        [&](FertigungsbestimmungForm& f) {
                                            // One row for each of the three positions from SetUp.
                                            EXPECT_EQ(f.raster->rowCount(), 3);
                                            EXPECT_EQ(f.nummer->text(), s("4711"));
                                            // Takes a picture when the variable names a folder;
                                            // the checks do not depend on it.
                                            if (const QString ordner = qEnvironmentVariable("MIVO_PAPERS_SHOTS"); !ordner.isEmpty())
                                                bildschirmfoto(QDir(ordner).filePath(s("fertbestimmungen.png")));
                                            f.abbrechen->click();
                                        });
        // Counts the forms for this definition alone, as the helper starts again from 0 each time.
        EXPECT_EQ(gesehen, 1) << messages.shownTexts().join(u'\n').toStdString();
        EXPECT_TRUE(kontext.labort) << gedruckt;  // "Abbrechen" reports the cancel to the run
    }
}

// Both kinds share one form class, so the window title is what tells them apart. It is copied
// while the form is open.
TEST_P(PapersCallers, TheDocumentFormsFertigungOpensTheProductionOrderKind) {
    QString titel;
    const int gesehen = mitFormular([&] { nav::openEntryForm({s("fertigung2"), {auf}}); },
                                    [&](FertigungsbestimmungForm& f) {
                                        titel = f.windowTitle();
                                        f.abbrechen->click();
                                    });
    EXPECT_EQ(gesehen, 1);
    EXPECT_EQ(titel, s("Fertigungsauftrag"));
}

// The navigator opens a production order of type 9501 by its form name with (id, folder).
TEST_P(PapersCallers, TheNavigatorOpensTheProductionOrder) {
    // The lowest key is the position inserted first, number 1, on which the expected "4711/1"
    // rests.
    const qint64 adt = db->scalar(s("SELECT MIN(adt_nid) FROM auftragdetail")).toLongLong();
    // The number shown in the form is `far_nextid`; the row's own key is used just to open it.
    const qint64 far = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("20260117")}, {s("far_nadtid"), adt}, {s("far_cbez"), s("Tor 1")},
                                                         {s("far_nmenge"), 2}, {s("far_ngmenge"), 2}});
    // Gives the production order a work step to load, with 30 and 15 as its times.
    insert("sollzeit", "sol_nid", {{s("sol_nfarid"), far}, {s("sol_nmenge"), 2}, {s("sol_nte"), 30}, {s("sol_ntr"), 15}});
    QString nummer, verknuepfung;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (auto* f = qobject_cast<production::papers::forms::FertigungsauftragForm*>(QApplication::activeModalWidget())) {
            // Stopped first for the same reason as in the helper: taking the picture may let
            // events run.
            uhr.stop();
            nummer = f->nummer->text();
            verknuepfung = f->verknuepfung->text();
            if (const QString ordner = qEnvironmentVariable("MIVO_PAPERS_SHOTS"); !ordner.isEmpty())
                bildschirmfoto(QDir(ordner).filePath(s("fertauftrag.png")));
            // Leaves by the form's own button, which ends the modal call below.
            f->cancelButton()->click();
        }
    });
    uhr.start();
    EXPECT_TRUE(nav::openEntryForm({s("fertauftrag"), {far, 0}, true}));
    uhr.stop();
    EXPECT_EQ(nummer, s("20260117"));
    // Put together from the order number and the position number, so the form has to follow
    // `far_nadtid` to the position and on to its order.
    EXPECT_EQ(verknuepfung, s("4711/1"));
}

// "Kalkulation zurücksetzen ?" answered with Yes: the position is opened unseen in its close mode
// with the recalculation; its stale calculation goes and the position is saved.
TEST_P(PapersCallers, ResettingTheCalculationOpensThePositionInItsCloseModeAndSaves) {
    // The slot is filled by the registration; the test asserts it before use, as calling an empty
    // function throws.
    const auto& zuruecksetzen = production::papers::papierdienste().kalkulationZuruecksetzen;
    ASSERT_TRUE(zuruecksetzen);
    // What the position editor reads besides the documents.
    QStringList fehlen;
    for (const char* t : {"artpreis", "masartikel", "preisgrp", "artlief", "mengeneinheit", "oberfläche", "poszuordnung", "postexte", "kdfelder",
                          "fertgrp", "fertigungsstufe", "fertstufe_pos", "posschritte", "tagplan", "zeichnungen", "positionstyp", "texte",
                          "bearbeitungsteam", "zpositionen", "istzeit", "planung", "lagerbewegungen", "artikellng", "sprachen", "seriennr",
                          "aufparam", "bestell", "bestelldetails", "artlager", "lagerplatz", "lagerpl2", "fehlerprotokoll", "schluesselmarke",
                          "aenderung_katzuordnung", "merkmale", "felder", "stueckliste2", "zfelder", "zwerte", "stueckliste", "uausdrucke"})
        if (!db->tableExists(QString::fromUtf8(t)))
            fehlen << QString::fromUtf8(t);
    if (!fehlen.isEmpty())
        createSchemaTables(*db, fehlen);
    // The article the position refers to. It differs from the calculation below in `art_nfert` and
    // has no link back to the position, and it must survive the reset.
    const qint64 stamm = insert("artikel", "art_nid", {{s("art_nnr"), s("TOR")}, {s("art_nfert"), 1}, {s("art_ckbez"), s("Tor")}});
    const qint64 adt = insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s("4")}, {s("adt_nmenge"), 1},
                                                          {s("adt_nartid2"), stamm}});
    // The stale calculation: `art_nfert` 4 and bound to the position by `art_nadtid`.
    const qint64 alt = insert("artikel", "art_nid", {{s("art_nfert"), 4}, {s("art_nadtid"), adt}});
    // Deleting marks the row and leaves it in the table, so the flag can still be queried.
    // `fromVariant` levels out how the engines return a boolean.
    const auto geloescht = [&](qint64 id) {
        return db::fromVariant(db->scalar(s("SELECT row_deleted FROM artikel WHERE art_nid = ?"), {id})).toBool();
    };
    // Shows that the row starts undeleted, so the later check proves the effect of the reset.
    ASSERT_FALSE(geloescht(alt));
    // Runs with no timer armed: a form shown modally would hold the call here.
    EXPECT_TRUE(zuruecksetzen(adt)) << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_TRUE(geloescht(alt)) << "the stale calculation is gone";
    // The reset removes the calculation but keeps the position's reference to its article.
    EXPECT_EQ(db->scalar(s("SELECT adt_nartid2 FROM auftragdetail WHERE adt_nid = ?"), {adt}).toLongLong(), stamm);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "never shown";
    // Id 0 belongs to no position and is answered with false.
    EXPECT_FALSE(zuruecksetzen(0));
}

// Runs the tests once per engine; the tables are checked and filled in again by each SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, PapersCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
