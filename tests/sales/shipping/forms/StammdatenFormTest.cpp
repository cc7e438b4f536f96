// The shipping-method and delivery-terms masters: opened, edited, saved, reopened; their
// dependent rows (price steps, language texts) made by the form and taken back by Cancel.
#include "tests/sales/shipping/forms/ShippingTenant.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/shipping/forms/LieferbedingungenForm.h"
#include "sales/shipping/forms/VersandartForm.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace mivo::test {
namespace {

using sales::forms::LieferbedingungenForm;
using sales::forms::VersandartForm;

// Drives the two master forms through their widgets and then reads the tables by SQL, so that what
// the form holds and what is stored are checked apart. versand() and liefer() open a form through
// form(), where id 0 starts a new record. The tests then edit with the small input helpers and
// finish with okClick() or cancelClick(). Edits reach the tables on OK, so a count taken before it
// has to be 0. The answer to a question must be set in messages before the click that asks it.
class StammdatenForm : public ShippingTenant {
protected:
    // The form comes back even when it could not be opened, and is then not shown. Callers
    // therefore check geoeffnet() before they touch a widget, and the test with the unknown id
    // relies on getting an object to ask.
    template <class Form>
    std::unique_ptr<Form> form(const char* name, int typ, qint64 id, qint64 nkat = 0) {
        ui::FormSetup setup;
        setup.database = db.get();
        setup.formName = s(name);
        setup.typeCode = typ;
        auto f = std::make_unique<Form>(setup, id, nkat, [](const QString&, int) { return true; });
        if (f->geoeffnet())
            f->show();
        return f;
    }
    // 97 is also the type given to ordner() for the folder of a shipping method; the delivery
    // terms use 96 in both places.
    std::unique_ptr<VersandartForm> versand(qint64 id, qint64 nkat = 0) { return form<VersandartForm>("versandart", 97, id, nkat); }
    std::unique_ptr<LieferbedingungenForm> liefer(qint64 id, qint64 nkat = 0) {
        return form<LieferbedingungenForm>("lieferbedingungen", 96, id, nkat);
    }
    // ASSERT_TRUE needs a function returning void. Its failure ends this helper alone, and the
    // calling test goes on.
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    // Types into the current cell of a grid through its model, as the cell editor does.
    static void zelle(ui::BaseGrid* grid, int spalte, const QString& text) {
        // The row is the grid's current one, so a test has to add or select a step before it
        // types. The column counts from 0.
        const QModelIndex i = grid->model()->index(grid->currentIndex().row(), spalte);
        ASSERT_TRUE(grid->model()->setData(i, text, Qt::EditRole));
    }
    // A choice as the user makes it.
    static void waehlen(ui::BaseCombo* box, int index) {
        // In Qt setCurrentIndex() does not send activated(), which stands for a choice by the
        // user. It is emitted by hand so that whatever listens to it runs as well.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void runter(ui::BaseGrid* grid) {
        // sendEvent() delivers the key directly and returns once it is handled, so the grid needs
        // no focus and the event may live on the stack.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grid, &e);
    }
    // Steps marked as deleted are left out of this count. sprachzeilen() has no such condition and
    // counts whatever rows the table holds for the term.
    int stufen(qint64 vsd) { return count(s("SELECT COUNT(*) FROM transportkosten WHERE tra_nverid = ? AND row_deleted = ?"), {vsd, false}); }
    int sprachzeilen(qint64 lbd) { return count(s("SELECT COUNT(*) FROM lieferbdglng WHERE lgl_nlbdid = ?"), {lbd}); }
    void shot(QWidget& w, const char* name) {
        // Does nothing unless MIVO_SHOT_DIR names a folder. With one engine taking the pictures,
        // the runs on the others do not overwrite them.
        const QByteArray ordner = qgetenv("MIVO_SHOT_DIR");
        if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
            return;
        w.raise();
        w.activateWindow();
        // Handling one event can post further ones, so several rounds run to let layout and
        // painting settle before the picture is taken.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        w.grab().save(QDir(QString::fromLocal8Bit(ordner)).filePath(s(name)));
    }
};

TEST_P(StammdatenForm, AShippingMethodIsSavedWithItsPriceStepsAndReopened) {
    // The new method is opened in this folder; the count in katzuordnung after OK checks that the
    // link to it was stored.
    const qint64 ordnerId = ordner("Spediteure", 97);
    const qint64 spedition = kunde("SPEDITION");
    // This row supplies the text that anschriftWaehlen() puts into the block once the address is
    // picked.
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), spedition}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Spedition Rapid\nHafenweg 2\n20457 Hamburg")}});
    // Three template files are offered; the printers as the workstation has them.
    QTemporaryDir programm;
    // The folder has to exist first, as opening a file for writing creates the file but not its
    // directories.
    QDir(programm.path()).mkpath(s("vorlagen/versand/Spedition"));
    for (const char* datei : {"cmr.pdf", "frachtbrief.rtf", "lieferschein.doc"})
        QFile(programm.filePath(s("vorlagen/versand/Spedition/") + s(datei))).open(QIODevice::WriteOnly);
    // Set before the form is opened, because the list of templates is already expected to be
    // filled right after that.
    context->context().paths.cdefpath = programm.path();

    // Declared outside the block, since the stored rows are looked up by it after the form has
    // been destroyed.
    qint64 id = 0;
    {
        auto f = versand(0, ordnerId);
        ASSERT_TRUE(f->geoeffnet());
        // A new method has its id before anything is saved. The same id finds the stored row after
        // OK.
        id = f->vsdid();
        EXPECT_TRUE(f->nummer->locked()) << "the id is not to be edited";
        ASSERT_EQ(f->seiten->count(), 2);
        EXPECT_EQ(f->seiten->tabText(0), s("Allgemein"));
        EXPECT_EQ(f->seiten->tabText(1), s("Transportkosten"));
        EXPECT_EQ(f->versandpapiere->count(), 3);
        // Replaces the printers of the machine with two known names, so that index 1 below is
        // "Etiketten" wherever the test runs.
        f->setDrucker({s("Laser Versand"), s("Etiketten")});
        eingeben(f->bezeichnung, s("Spedition Rapid"));
        f->web->setPlainText(s("https://rapid.example/track?nr=<<trackno>>"));
        f->web->confirm();
        // Stands in for the address picker and answers with the address made above, so no dialog
        // waits for input.
        f->setAdressWahl([&](QWidget*) { return spedition; });
        f->anschriftWaehlen();
        EXPECT_EQ(f->anschrift->toPlainText(), s("Spedition Rapid\nHafenweg 2\n20457 Hamburg"));
        // Looked up by name, so the order in which the files were listed does not matter.
        waehlen(f->versandpapiere, f->versandpapiere->findText(s("frachtbrief.rtf")));
        waehlen(f->drucker, 1);
        f->selbstabholung->click();

        // Steps: "Hinzufügen", typed, the down arrow in the last step appends the next.
        f->seiten->setCurrentIndex(1);
        f->stufeHinzufuegen();
        zelle(f->stufen, 0, s("100"));
        zelle(f->stufen, 1, s("199"));
        zelle(f->stufen, 2, s("50"));
        zelle(f->stufen, 3, s("30"));
        zelle(f->stufen, 4, s("D"));
        // The key is pressed in the only step, which is the last one, so a second is appended and
        // becomes current. The next three cells go into it, while its columns 0 and 1 stay empty.
        runter(f->stufen);
        EXPECT_EQ(f->stufen->model()->rowCount(), 2);
        zelle(f->stufen, 2, s("100"));
        zelle(f->stufen, 3, s("60"));
        zelle(f->stufen, 4, s("D"));
        // In a step other than the last the arrow only moves down.
        f->stufen->setCurrentIndex(f->stufen->model()->index(0, 0));
        runter(f->stufen);
        EXPECT_EQ(f->stufen->model()->rowCount(), 2);
        EXPECT_EQ(f->stufen->currentIndex().row(), 1);
        // A third step, deleted again without a question.
        f->stufeHinzufuegen();
        EXPECT_EQ(f->stufen->model()->rowCount(), 3);
        // The step just added is current, so it is the one removed and the two typed steps remain.
        f->stufeLoeschen();
        EXPECT_EQ(f->stufen->model()->rowCount(), 2);
        EXPECT_EQ(stufen(id), 0) << "nothing stored before OK";
        shot(*f, "kwerte-versandart-bearbeitet.png");
        // If OK is refused, the failure prints the messages the form had shown, which tell the
        // reason.
        ASSERT_TRUE(f->okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    // Trimmed so that blanks padding the stored value do not matter. The address block further
    // down is compared exactly.
    EXPECT_EQ(field("versandart", "vsd_cbez", "vsd_nid", id).toString().trimmed(), s("Spedition Rapid"));
    EXPECT_EQ(field("versandart", "vsd_cfile", "vsd_nid", id).toString().trimmed(), s("frachtbrief.rtf"));
    EXPECT_EQ(field("versandart", "vsd_cdrucker", "vsd_nid", id).toString().trimmed(), s("Etiketten"));
    EXPECT_TRUE(field("versandart", "vsd_lselbstabholung", "vsd_nid", id).toBool());
    EXPECT_EQ(field("versandart", "vsd_mans", "vsd_nid", id).toString(), s("Spedition Rapid\nHafenweg 2\n20457 Hamburg"));
    EXPECT_EQ(stufen(id), 2);
    // Finds the second step: 60 was typed as its price and its first columns were left empty. The
    // first step has price 30 and does not match.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM transportkosten WHERE tra_nverid = ? AND tra_npreis = 60 AND tra_cvon = ''"), {id}), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?"), {id, ordnerId}), 1);

    // setDrucker() is not called this time, so the form shows the stored printer against the
    // machine's own list.
    auto wieder = versand(id);
    ASSERT_TRUE(wieder->geoeffnet());
    EXPECT_EQ(wieder->bezeichnung->text().trimmed(), s("Spedition Rapid"));
    EXPECT_EQ(wieder->versandpapiere->currentText(), s("frachtbrief.rtf"));
    EXPECT_EQ(wieder->drucker->currentText(), s("Etiketten")) << "kept although this workstation has no such printer";
    EXPECT_EQ(wieder->stufen, nullptr) << "the price steps are built with their tab";
    shot(*wieder, "kwerte-versandart-wieder.png");
    // Selecting the tab builds the grid; until then the pointer is null and must not be used.
    wieder->seiten->setCurrentIndex(1);
    ASSERT_NE(wieder->stufen, nullptr);
    EXPECT_EQ(wieder->stufen->model()->rowCount(), 2);
    shot(*wieder, "kwerte-versandart-stufen.png");
}

TEST_P(StammdatenForm, CancelTakesBackTheStepsAndAnUnknownIdIsNotOpened) {
    const qint64 id = insert("versandart", "vsd_nid", {{s("vsd_cbez"), s("DHL")}});
    {
        auto f = versand(id);
        ASSERT_TRUE(f->geoeffnet());
        EXPECT_EQ(f->versandpapiere->count(), 0) << "no template folder: an empty list";
        // The tab was never selected here, yet the grid can be typed into on the next line: adding
        // a step builds it too.
        f->stufeHinzufuegen();
        zelle(f->stufen, 3, s("9"));
        // Set beforehand, because cancelClick() asks about the unsaved step while it runs.
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(f->cancelClick());
    }
    EXPECT_EQ(stufen(id), 0);
    // Each of the two failed openings adds one message, so the count has to grow by exactly 2 and
    // the new ones start at this index.
    const std::size_t vorher = messages.shown().size();
    EXPECT_FALSE(versand(4711)->geoeffnet());
    EXPECT_FALSE(liefer(4711)->geoeffnet());
    ASSERT_EQ(messages.shown().size(), vorher + 2);
    for (std::size_t i = vorher; i < vorher + 2; ++i) {
        EXPECT_EQ(messages.shown()[i].text, s("nicht gefunden"));
        // Compares just the bits under 0xF0, which hold the icon; the other bits of the type are
        // left open.
        EXPECT_EQ(messages.shown()[i].type & 0xF0, frame::IconStop);
    }
}

// The price-step tab is built when first shown: its parts then follow the form's read-only
// state and stand in the focus chain where they stood when the tab was built with the form.
TEST_P(StammdatenForm, ThePriceStepTabBuiltLaterFollowsTheFormsStateAndFocusOrder) {
    const qint64 id = insert("versandart", "vsd_nid", {{s("vsd_cbez"), s("UPS")}});
    for (const bool lesend : {false, true}) {
        SCOPED_TRACE(lesend ? "read-only" : "editable");
        // The flag is needed only while the form opens. It is taken back at once, and the form
        // keeps the state it was opened with.
        context->context().nav.lreadonly = lesend;
        auto f = versand(id);
        context->context().nav.lreadonly = false;
        ASSERT_TRUE(f->geoeffnet());
        EXPECT_EQ(f->stufen, nullptr);
        f->seiten->setCurrentIndex(1);
        ASSERT_NE(f->stufen, nullptr);
        EXPECT_EQ(f->stufen->isReadOnly(), lesend);
        std::vector<QWidget*> kette;
        // Walks on from the last field of the first tab and collects the next three widgets that
        // Tab can reach. It also stops on coming back to the start, as the focus chain is a ring.
        for (QWidget* w = f->selbstabholung->nextInFocusChain(); w != f->selbstabholung && kette.size() < 3; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                kette.push_back(w);
        EXPECT_EQ(kette, (std::vector<QWidget*>{static_cast<QWidget*>(f->hinzufuegen), static_cast<QWidget*>(f->loeschen), static_cast<QWidget*>(f->stufen)}));
        f->stufeHinzufuegen();
        // In a read-only form the call adds nothing, so 0 rows are expected there and 1 in the
        // editable one.
        EXPECT_EQ(f->stufen->model()->rowCount(), lesend ? 0 : 1);
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(f->cancelClick());
    }
}

TEST_P(StammdatenForm, DeliveryTermsHaveOneTabPerLanguageAndOneRowEach) {
    // Adds a third language before the form opens, which gives the third tab after German and
    // English.
    const qint64 franz = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("FRA")}, {s("spr_clang"), s("Französisch")}});
    const qint64 ordnerId = ordner("Export", 96);
    qint64 id = 0;
    {
        auto f = liefer(0, ordnerId);
        ASSERT_TRUE(f->geoeffnet());
        id = f->lbdid();
        ASSERT_EQ(f->sprachseiten->count(), 3);
        EXPECT_EQ(f->sprachseiten->tabText(0), s("Deutsch"));
        EXPECT_EQ(f->sprachseiten->tabText(1), s("Englisch"));
        EXPECT_EQ(f->sprachseiten->tabText(2), s("Französisch"));
        eingeben(f->bezeichnung, s("frei Haus"));
        // One text box serves all the tabs. The German text belongs to the term itself and is
        // stored in lbd_mbez, so it makes no row in lieferbdglng.
        f->langtext->setPlainText(s("Lieferung frei Haus"));
        // Changing the tab must put the typed text away before the box is filled for the other
        // language; the two changes that follow check this in both directions.
        f->seiteWaehlen(1);
        f->langtext->setPlainText(s("delivered free"));
        f->seiteWaehlen(0);
        EXPECT_EQ(f->langtext->toPlainText(), s("Lieferung frei Haus"));
        // The English tab again: its row, not a second one.
        f->seiteWaehlen(1);
        EXPECT_EQ(f->langtext->toPlainText(), s("delivered free"));
        shot(*f, "kwerte-lieferbedingung-bearbeitet.png");
        f->seiteWaehlen(2);  // visited, left empty
        ASSERT_TRUE(f->okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(field("lieferbedingungen", "lbd_cbez", "lbd_nid", id).toString().trimmed(), s("frei Haus"));
    EXPECT_EQ(field("lieferbedingungen", "lbd_mbez", "lbd_nid", id).toString(), s("Lieferung frei Haus"));
    // One row for English and one for French, whose tab was visited but left empty. German adds
    // none.
    EXPECT_EQ(sprachzeilen(id), 2);
    EXPECT_EQ(scalar(s("SELECT lgl_mtxt FROM lieferbdglng WHERE lgl_nlbdid = ? AND lgl_nsprid = ?"), {id, englisch}).toString(),
              s("delivered free"));
    // The French text is empty; that its row exists is shown by the count of 2 above.
    EXPECT_EQ(scalar(s("SELECT lgl_mtxt FROM lieferbdglng WHERE lgl_nlbdid = ? AND lgl_nsprid = ?"), {id, franz}).toString(), QString());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?"), {id, ordnerId}), 1);

    // Reopened: the own text first; visiting the tabs makes no further row; Cancel takes back
    // a row made for a language not visited before.
    auto wieder = liefer(id);
    ASSERT_TRUE(wieder->geoeffnet());
    EXPECT_EQ(wieder->sprachseiten->currentIndex(), 0);
    EXPECT_EQ(wieder->langtext->toPlainText(), s("Lieferung frei Haus"));
    shot(*wieder, "kwerte-lieferbedingung-wieder.png");
    wieder->seiteWaehlen(1);
    EXPECT_EQ(wieder->langtext->toPlainText(), s("delivered free"));
    // Added while one form is open, so a further form is opened to get the new language, as the
    // tab at index 3.
    const qint64 spanisch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("SPA")}, {s("spr_clang"), s("Spanisch")}});
    auto dritte = liefer(id);
    dritte->seiteWaehlen(3);
    dritte->langtext->setPlainText(s("entrega"));
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(dritte->cancelClick());
    // The Spanish row existed in the cancelled form alone, so the table still holds the English
    // and French ones.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM lieferbdglng WHERE lgl_nlbdid = ? AND lgl_nsprid = ?"), {id, spanisch}), 0);
    EXPECT_EQ(sprachzeilen(id), 2);
}

// Runs the tests once for each engine in engines(); GetParam() tells them which one they are on.
INSTANTIATE_TEST_SUITE_P(Engines, StammdatenForm, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
