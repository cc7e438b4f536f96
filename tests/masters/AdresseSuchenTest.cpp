/*
 * Checks the address search at three levels: loading an address with its communication rows, the
 * helpers for web addresses and choice items, and the dialog driven by keys and clicks. SetUp
 * stores one firm with numbers and one address without, and both the load and the dialog read them
 * from the same test database. What the dialog does outward arrives in callbacks: the entry form
 * hook appends ids to a vector of the fixture, while dialling and opening addresses fill lists
 * local to the test. TearDown has to remove these callbacks, because they would outlive the test.
 */
#include "AdresseFormFixture.h"

#include "frame/nav/EntryForms.h"
#include "frame/procs/WebLinks.h"
#include "masters/AdressSeiteRegeln.h"
#include "masters/AdresseSuchen.h"
#include "masters/Anrufen.h"
#include "masters/forms/AdresseSuchenDialog.h"
#include "ui/base/BaseComboText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace mivo;
using namespace mivo::masters;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// A firm whose only business phone is its second, with a mail and a web address, and one
// address without any number.
class AdresseSuchenTest : public test::MastersTenant {
protected:
    // The tenant's set-up has to run first, since the table, the addresses and the numbers all go
    // into its database.
    void SetUp() override {
        MastersTenant::SetUp();
        test::createSchemaTables(*db, {"kommunikation"});
        test::setAdresseLookupTypen();
        firma = address({{t("adr_cmatch"), t("STAHLBAU")}, {t("adr_cname"), t("Stahlbau Nord")}, {t("adr_cvname"), t("Jens")},
                         {t("adr_cstrasse"), t("Kai 4")}, {t("adr_cplz"), t("20095")}, {t("adr_cort"), t("Hamburg")},
                         {t("adr_cland"), t("D")}, {t("adr_cpostf"), t("1122")}, {t("adr_cpplz"), t("20001")}});
        // Kind 1 gets sequence 2 but no sequence 1, and its value ends in two blanks that the load
        // is expected to drop.
        nummer(firma, 1, 2, "040 123456  ");
        nummer(firma, 5, 1, "info@stahlbau.example");
        nummer(firma, 6, 1, "WWW.stahlbau.example");
        nummer(firma, 4, 1, "0170 111");
        nummer(firma, 4, 2, "0170 222");
        leer = address({{t("adr_cmatch"), t("OHNE")}});
        nav::registerEntryForm(t("adresse"), [this](const nav::EntryFormCall& c) {
            geoeffnet.push_back(c.args.value(0).toLongLong());
            return true;
        });
    }
    // The form hook holds this, and the other callbacks hold references to locals of a finished
    // test body, so a later call through them would reach dead objects.
    void TearDown() override {
        nav::unregisterEntryForm(t("adresse"));
        setTelefonie({});
        frame::setUrlOpener({});
        ui::setLookupTypeSource({});
        MastersTenant::TearDown();
    }
    // art is the kind of number and lfd its sequence within that kind. Two rows of one kind, such
    // as 4 with 1 and 2, become two choices of the same combo box.
    void nummer(qint64 adresse, int art, int lfd, const char* wert) {
        insert(t("kommunikation"), t("kom_nid"),
               {{t("kom_nadrid"), adresse}, {t("kom_nart"), art}, {t("kom_nartlfd"), lfd}, {t("kom_cwert"), t(wert)}});
    }
    // The setup carries a plain pointer to the fixture's database. The tests hold the dialogs as
    // locals, so they are destroyed before TearDown runs.
    std::unique_ptr<AdresseSuchenDialog> dialog() {
        ui::FormSetup setup;
        setup.database = db.get();
        return std::make_unique<AdresseSuchenDialog>(setup);
    }
    qint64 firma = 0, leer = 0;
    std::vector<qint64> geoeffnet;
};

// After the load each kind shows its first row with the item of its sequence; a kind without
// rows shows one empty row; choosing a missing sequence shows it empty, the other comes back.
TEST_P(AdresseSuchenTest, EachKindShowsItsFirstRowAndAMissingSequenceIsEmpty) {
    AdresseSuchenStand s = adresseSuchenLaden(*db, firma);
    EXPECT_EQ(s.nid, firma);
    EXPECT_EQ(s.cmatch, t("STAHLBAU"));
    EXPECT_EQ(s.cpostf, t("1122"));
    const struct {
        int art, lfd;
        const char* wert;
    } gezeigt[] = {{1, 2, "040 123456"}, {2, 1, ""}, {3, 1, ""}, {4, 1, "0170 111"}, {5, 1, "info@stahlbau.example"}, {6, 1, "WWW.stahlbau.example"}};
    // Kinds count from 1 and the array from 0, so kind 4 is komm[3]. Kinds 2 and 3 have no rows
    // and still report sequence 1.
    for (const auto& g : gezeigt) {
        SCOPED_TRACE(g.art);
        const KommEintrag& e = s.komm[std::size_t(g.art - 1)].gezeigt();
        EXPECT_EQ(e.lfd, g.lfd);
        EXPECT_EQ(e.wert, t(g.wert));
    }
    // The row made up for a kind without data is not blank throughout: for kind 2 it already has
    // semail set and nstan 1.
    const KommEintrag& privat = s.komm[1].gezeigt();
    EXPECT_TRUE(privat.semail);
    EXPECT_EQ(privat.nstan, 1);
    kommFolgeWaehlen(s.komm[0], 1, 1);
    EXPECT_EQ(s.komm[0].gezeigt().wert, QString());
    kommFolgeWaehlen(s.komm[0], 1, 2);
    EXPECT_EQ(s.komm[0].gezeigt().wert, t("040 123456"));
    kommFolgeWaehlen(s.komm[4], 5, 2);
    EXPECT_TRUE(s.komm[4].gezeigt().semail) << "a new e-mail row";
    // An id that matches nothing gives a state with nid 0 instead of an error.
    EXPECT_EQ(adresseSuchenLaden(*db, -1).nid, 0);
    EXPECT_EQ(adresseSuchenLaden(*db, leer).komm[0].gezeigt().wert, QString());
}

TEST(AdresseSuchen, WebAddressesAndChoiceItems) {
    const struct {
        const char* in;
        const char* out;
    } web[] = {{"www.a.example", "http://www.a.example"}, {"HTTP://www.a.example", "HTTP://www.a.example"},
               {" http://b.example ", "http://b.example"},  {"https://c.example", "https://c.example"}};
    for (const auto& w : web)
        EXPECT_EQ(webAdresse(t(w.in)), t(w.out)) << w.in;
    EXPECT_EQ(kommAuswahl(1), (QStringList{t("Telefon gesch."), t("Telefon gesch.2")}));
    EXPECT_EQ(kommAuswahl(2), (QStringList{t("Telefon privat"), t("Telefon privat 2")}));
    EXPECT_EQ(kommAuswahl(6), (QStringList{t("Internetseite"), t("Internetseite2")}));
}

// The dialog: the term in the lookup box, Enter shows the address and opens its form; the
// buttons dial, mail and open the web address of the shown rows.
TEST_P(AdresseSuchenTest, TheDialogShowsTheFoundAddressAndOpensItsForm) {
    QStringList gewaehlt, urls;
    setTelefonie([&](const QString& n, const QString& name) { gewaehlt << n + u'|' + name; });
    frame::setUrlOpener([&](const QUrl& u) {
        urls << u.toString();
        return true;
    });
    auto d = dialog();
    d->show();
    EXPECT_EQ(d->windowTitle(), t("Suche Adresse"));
    EXPECT_TRUE(d->name->text().isEmpty()) << "no address at the start";
    // This means something only after show(), because isVisible() is false for every child of a
    // hidden window.
    EXPECT_FALSE(d->knopf[2]->isVisible()) << "the fax has no phone button";
    d->suche->textBox()->setText(t("STAHL"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the search, the opened form and the closed
    // dialog can be checked right away.
    QApplication::sendEvent(d->suche->textBox(), &enter);
    EXPECT_EQ(d->stand().nid, firma);
    EXPECT_EQ(d->name->text(), t("Stahlbau Nord"));
    EXPECT_EQ(d->plz->text(), t("20095"));
    EXPECT_EQ(d->auswahl[0]->currentText(), t("Telefon gesch.2"));
    EXPECT_EQ(d->wert[0]->text(), t("040 123456"));
    EXPECT_EQ(geoeffnet, (std::vector<qint64>{firma})) << "Enter opens the address form";
    EXPECT_FALSE(d->isVisible());

    auto zweiter = dialog();
    zweiter->show();
    zweiter->suche->setValue(firma);
    zweiter->laden();
    zweiter->knopf[0]->click();
    zweiter->auswahl[3]->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it itself to make the dialog change the row.
    emit zweiter->auswahl[3]->activated(1);
    EXPECT_EQ(zweiter->wert[3]->text(), t("0170 222"));
    zweiter->knopf[3]->click();
    zweiter->knopf[4]->click();
    zweiter->knopf[5]->click();
    EXPECT_EQ(gewaehlt, (QStringList{t("040 123456|STAHLBAU"), t("0170 222|STAHLBAU")}));
    EXPECT_EQ(urls, (QStringList{t("mailto:info@stahlbau.example"), t("http://www.stahlbau.example")}));
    zweiter->auswahl[0]->setCurrentIndex(0);
    emit zweiter->auswahl[0]->activated(0);
    EXPECT_TRUE(zweiter->wert[0]->text().isEmpty());
    zweiter->abbrechen->click();
    EXPECT_FALSE(zweiter->isVisible());

    // Without a chosen address "OK" opens the form of a new one; Escape asks first.
    auto dritter = dialog();
    dritter->show();
    // The answer is queued beforehand, because the question is asked while the Escape key is still
    // being delivered.
    messages.answerMessage(frame::ResultNo);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dritter.get(), &escape);
    EXPECT_TRUE(dritter->isVisible());
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    EXPECT_EQ(messages.shownTexts().back(), t("Abbrechen ?"));
    dritter->okKnopf->click();
    // The first dialog already recorded the firm's id, so the 0 at the end can only come from this
    // click.
    EXPECT_EQ(geoeffnet.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdresseSuchenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
