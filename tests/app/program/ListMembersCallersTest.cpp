// The list members of the toolbar and "Suche Adresse" as the program registers them, on a new
// tenant: the menu row opens the dialog, which opens the address form; the stock list's bar
// carries its members, whose clicks reach the registered import or say what is missing; the
// article list's DATANORM import takes record files only.
#include "app/MainWindow.h"
#include "articles/forms/Artikelimport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/AdresseSuchenDialog.h"
#include "stock/postings/forms/UmbuchungForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/navigator/ListWindowSteps.h"
#include "tests/support/OffeneFenster.h"
#include "ui/base/BaseComboText.h"
#include "navigator/Hauptfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ListMembersCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // Points the program folder at the source tree, so files shipped there can be read from
        // it.
        context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);
        // The one address the search can hit; its key is what the dialog must return.
        firma = insertKeyedRow(*db, s("adresse"), s("adr_nid"),
                               {{s("adr_cmatch"), s("WALZWERK")}, {s("adr_cname"), s("Walzwerk Süd")}, {s("adr_cort"), s("Ulm")}});
        // A number of kind 1, which the dialog must show in its first contact field.
        insertKeyedRow(*db, s("kommunikation"), s("kom_nid"),
                       {{s("kom_nadrid"), firma}, {s("kom_nart"), 1}, {s("kom_nartlfd"), 1}, {s("kom_cwert"), s("0731 4455")}});
    }
    void TearDown() override {
        // Closes the dialogs and forms a failed test may have left open, while their database
        // still exists.
        alleSchliessen<masters::AdresseSuchenDialog, masters::AdresseForm, articles::Artikelimport>();
        ProgramTenant::TearDown();
    }
    // A member, so it collects messages from set-up to the end of each test, and the failure texts
    // can quote them.
    frame::ScriptedMessageService messages;
    qint64 firma = 0;
};

TEST_P(ListMembersCallers, SucheAdresseFromTheMenuOpensTheAddressForm) {
    QFile menu(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    // Compares the shipped menu row literally, which ties the command name "adressesuchen" to the
    // form opened below.
    EXPECT_TRUE(QString::fromUtf8(menu.readAll()).contains(s(";Suche Adresse ...;stammdaten;;DO FORM adressesuchen;")));
    // The menu bar belongs to the main window, which registers the lookups.
    auto window = app::createMainWindow();
    ASSERT_TRUE(nav::openEntryForm({s("adressesuchen"), {}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    auto* d = offen<masters::AdresseSuchenDialog>();
    ASSERT_NE(d, nullptr);
    // Only the start of the match code is typed; "WALZ" has to find WALZWERK.
    d->suche->textBox()->setText(s("WALZ"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key directly and returns once it is handled, so the box needs no
    // keyboard focus. This one key must pick the address, fill the fields and confirm the dialog,
    // as no further input follows.
    QApplication::sendEvent(d->suche->textBox(), &enter);
    EXPECT_EQ(d->stand().nid, firma) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(d->wert[0]->text(), s("0731 4455"));
    auto* adresse = offen<masters::AdresseForm>();
    ASSERT_NE(adresse, nullptr) << "OK opens the address's form";
    EXPECT_EQ(offen<masters::AdresseSuchenDialog>(), nullptr);
}

TEST_P(ListMembersCallers, TheStockListsMembersAreOnTheBarAndReachTheirForms) {
    // A stock article, marked by art_llager, so that the stock list has a row.
    insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("RO-1")}, {s("art_ckbez"), s("Rohr")}, {s("art_llager"), true}});
    auto window = app::createMainWindow();
    // The cast is unchecked: it relies on createMainWindow building a Hauptfrm.
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    // Choosing the node switches the toolbar to the members of the stock list.
    test::clickNode(haupt->haupt(), s("Artikel"), s("LGB"));
    navigator::StdToolbar2& bar = haupt->toolbar();
    for (const char* name : {"Basebutton64", "preise", "Basebutton3", "Basebutton5"}) {
        QPushButton* b = bar.button(s(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(bar.shows(s(name))) << name;
    }
    EXPECT_EQ(bar.button(s("Basebutton64"))->text(), s("Lagerort umbuchen"));
    // Members that belong to other lists must stay off the bar here.
    for (const char* name : {"suchnotiz", "xml", "Basebutton72", "Basebutton63"})
        EXPECT_FALSE(bar.shows(s(name))) << name;
    // Enabled by hand, since click() does nothing on a disabled button. Refresh must follow to
    // carry the model's state over to the buttons.
    bar.model().setEnabled(s("Basebutton64"), true);
    bar.Refresh();
    bar.button(s("Basebutton64"))->click();
    // close() may already delete the form; the guarded pointer is then null, and deleting null has
    // no effect.
    QPointer<stock::postings::forms::UmbuchungForm> umbuchung = offen<stock::postings::forms::UmbuchungForm>();
    ASSERT_FALSE(umbuchung.isNull()) << "the button opens the stock transfer form; " << messages.shownTexts().join(u'|').toStdString();
    umbuchung->close();
    delete umbuchung.data();

    // The article list: the Excel import opens the registered import form; the construction
    // program's sync and the window calculation say what they lack.
    test::clickNode(haupt->haupt(), s("Artikel"), s("ART"));
    QPushButton* excel = bar.button(s("Basebutton9"));
    ASSERT_TRUE(excel && bar.shows(s("Basebutton9")));
    // The import form runs modally, so click() does not return until it is closed. The timer keeps
    // firing inside that inner event loop, notes that the form appeared and rejects it; without it
    // the test would hang.
    bool importGesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (auto* f = offen<articles::Artikelimport>(); f && !importGesehen) {
            importGesehen = true;
            f->done(QDialog::Rejected);
        }
    });
    uhr.start();
    excel->click();
    uhr.stop();
    EXPECT_TRUE(importGesehen);
    // "datanorm" opens the same form for record files only: a workbook is refused, the form stays.
    QPushButton* datanorm = bar.button(s("Basebutton16"));
    ASSERT_TRUE(datanorm && bar.shows(s("Basebutton16")));
    // These values are gathered while the modal form is open and checked only after the click has
    // returned.
    QString titel;
    bool bleibtOffen = false;
    QStringList meldungen;
    QTimer datanormUhr;
    datanormUhr.setInterval(20);
    QObject::connect(&datanormUhr, &QTimer::timeout, [&] {
        auto* f = offen<articles::Artikelimport>();
        // An empty title means that the form has not been handled yet, so the steps below run once
        // although the timer fires every 20 ms.
        if (!f || !titel.isEmpty())
            return;
        titel = f->windowTitle();
        // Finds a button of the form by its caption.
        const auto knopf = [&](const char* text) {
            for (QPushButton* b : f->findChildren<QPushButton*>())
                if (b->text() == s(text))
                    return b;
            return static_cast<QPushButton*>(nullptr);
        };
        QTest::keyClicks(f->dateiBox(), s("preise.xlsx"));
        // Tab leaves the box, so the typed file name is taken over before OK is pressed.
        QTest::keyClick(f->dateiBox(), Qt::Key_Tab);
        // Remembers how many messages there were, so that mid() afterwards yields only those
        // caused by OK.
        const qsizetype vorher = messages.shownTexts().size();
        knopf("OK")->click();
        meldungen = messages.shownTexts().mid(vorher);
        // Must be read before "Abbrechen", which ends the form in any case.
        bleibtOffen = f->isVisible();
        knopf("Abbrechen")->click();
    });
    datanormUhr.start();
    datanorm->click();
    datanormUhr.stop();
    EXPECT_EQ(titel, s("DATANORM-Import"));
    EXPECT_EQ(meldungen, QStringList{s("Format nicht unterstützt")});
    EXPECT_TRUE(bleibtOffen);
    QPushButton* logikal = bar.button(s("Basebutton68"));
    ASSERT_TRUE(logikal && bar.shows(s("Basebutton68")));
    logikal->click();
    // The newest message is the one this click caused.
    EXPECT_EQ(messages.shownTexts().back(), s("Logikal Klasse nicht registriert!")) << "the link says the program is missing";
    // Sets the list type to 11 directly instead of choosing another node; after the refresh the
    // bar shows Basebutton63, which the stock list did not have.
    bar.model().context.akt_typ = 11;
    bar.Refresh();
    QPushButton* schuecal = bar.button(s("Basebutton63"));
    ASSERT_TRUE(schuecal && bar.shows(s("Basebutton63")));
    schuecal->click();
    EXPECT_EQ(messages.shownTexts().back(), s("SchueCal bitte ausführen!"));
}

// Pictures under Xvfb (MIVO_SHOT_SUCHEADRESSE, MIVO_SHOT_LAGERLISTE name the files; the article
// list's bar goes beside the stock list's picture).
TEST_P(ListMembersCallers, Screenshots) {
    // Each picture can be asked for alone; the test is skipped if neither name is set or the
    // engine is not SQLite.
    const QString dialog = qEnvironmentVariable("MIVO_SHOT_SUCHEADRESSE"), liste = qEnvironmentVariable("MIVO_SHOT_LAGERLISTE");
    if ((dialog.isEmpty() && liste.isEmpty()) || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    if (!dialog.isEmpty()) {
        insertKeyedRow(*db, s("kommunikation"), s("kom_nid"),
                       {{s("kom_nadrid"), firma}, {s("kom_nart"), 5}, {s("kom_nartlfd"), 1}, {s("kom_cwert"), s("info@walzwerk.example")}});
        insertKeyedRow(*db, s("kommunikation"), s("kom_nid"),
                       {{s("kom_nadrid"), firma}, {s("kom_nart"), 6}, {s("kom_nartlfd"), 1}, {s("kom_cwert"), s("www.walzwerk.example")}});
        // Fills the remaining address fields so that the picture shows a complete dialog.
        db->exec(s("UPDATE adresse SET adr_cstrasse = 'Hafenstr. 12', adr_cplz = '89073', adr_cland = 'D', adr_cvname = 'Petra' WHERE adr_nid = ?"), {firma});
        auto window = app::createMainWindow();
        ASSERT_TRUE(nav::openEntryForm({s("adressesuchen"), {}, false, false}));
        auto* d = offen<masters::AdresseSuchenDialog>();
        ASSERT_NE(d, nullptr);
        // Sets the address by key instead of typing, then loads its data explicitly.
        d->suche->setValue(firma);
        d->laden();
        d->move(0, 0);
        // Several rounds of event handling let layout and painting settle before the picture is
        // taken.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        ASSERT_TRUE(d->grab().save(dialog));
        d->abbrechen->click();
    }
    if (!liste.isEmpty()) {
        const qint64 platz = insertKeyedRow(*db, s("lagerplatz"), s("lpl_nid"), {{s("lpl_cbez"), s("Halle 2")}});
        // Four articles from BL-1 to BL-4 with stocks of 10, 20, 30 and 40, all in the same
        // storage place.
        for (int i = 1; i <= 4; ++i) {
            const qint64 a = insertKeyedRow(*db, s("artikel"), s("art_nid"),
                                            {{s("art_nnr"), QStringLiteral("BL-%1").arg(i)}, {s("art_ckbez"), QStringLiteral("Blech %1 mm").arg(i)},
                                             {s("art_llager"), true}});
            insertKeyedRow(*db, s("artlager"), s("ala_nid"), {{s("ala_nartid"), a}, {s("ala_nlagid"), platz}, {s("ala_nbestand"), 10 * i}});
        }
        auto window = app::createMainWindow();
        auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
        window->show();
        window->setGeometry(0, 0, 1580, 900);
        test::clickNode(haupt->haupt(), s("Artikel"), s("LGB"));
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        ASSERT_TRUE(window->grab().save(liste));
        // The article list's bar beside it (the file name with "-artikel").
        test::clickNode(haupt->haupt(), s("Artikel"), s("ART"));
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        // "lager.png" becomes "lager-artikel.png". The given name has to contain ".png", or the
        // replacement changes nothing and this picture overwrites the first.
        ASSERT_TRUE(haupt->toolbar().grab().save(QString(liste).replace(s(".png"), s("-artikel.png"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ListMembersCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
