// The cost-type editor as the navigator opens it, the sort dialog and the price area.
#include "tests/articles/bom/BomTenant.h"

#include "app/BomForms.h"
#include "articles/bom/Zeilenregeln.h"
#include "articles/bom/forms/AnpassungForm.h"
#include "articles/bom/forms/Preisbereich.h"
#include "articles/bom/forms/Sortieren.h"
#include "articles/bom/forms/Stugrp.h"
#include "frame/rights/Rights.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseList.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/StartForm.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace mivo::test {
namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// The registry row the navigator shows under "Kostenarten".
nav::MenuBaumRow kostenarten() {
    // The menu table is read from the source tree named by MIVO_SOURCE_DIR, so the test opens the
    // editor with the form name and parent registered there, not with values repeated in the test.
    QFile f(t(MIVO_SOURCE_DIR "/menu/menubaum.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const auto load = nav::parseMenuBaum(QString::fromUtf8(f.readAll()), t("menubaum.csv"));
    for (const nav::MenuBaumRow& r : load.rows)
        if (r.text == t("Kostenarten"))
            return r;
    // This failure does not stop the caller. It goes on with a default row, and its own
    // expectations about status and parent then report as well.
    ADD_FAILURE() << "no row \"Kostenarten\"";
    return {};
}

// Finds an open window by object name. Hidden windows are passed over, so a form that was closed
// but not yet destroyed does not count as open. A visible window with the right name but another
// type gives null, because the search ends at the first match.
template <class W>
W* offen(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<W*>(w);
    return nullptr;
}

// Under Xvfb (MIVO_BOM_SCREENSHOTS = folder) the shown window is photographed from the screen.
void bild(QWidget* w, const QString& name) {
    // Without the variable nothing is moved, shown or waited for, so ordinary runs lose no time
    // here.
    const QString ordner = qEnvironmentVariable("MIVO_BOM_SCREENSHOTS");
    if (ordner.isEmpty())
        return;
    w->move(20, 20);
    w->show();
    w->raise();
    w->activateWindow();
    if (!QTest::qWaitForWindowExposed(w))
        return;
    // Exposed only means that the window system has mapped the window; the pause gives the widgets
    // time to finish painting.
    QTest::qWait(400);
    // The command photographs the root window, that is the whole screen, which is why the form was
    // moved to a fixed place and raised first.
    QProcess::execute(t("import"), {t("-window"), t("root"), ordner + t("/") + name + t(".png")});
}

// Shared ground for the form tests: the tenant database with the extra tables the forms read, an
// administrator as user, one lookup type, the registered forms, and one folder and one cost centre
// to refer to.
class Formen : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"kostst", "uiconfig", "berechtigungen"});
        // The administrator holds every right the folder tree asks.
        context->context().user.nuserlogin = 1;
        // Comes after the user number is set, so that rights worked out for an earlier user do not
        // linger into this test.
        frame::invalidateRights();
        // Stands in for the table of lookup types. Only code 25 is answered, which leads to the
        // table kostst with the key kos_nid; for other codes the source reports that there is no
        // such type.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code != 25)
                return std::nullopt;
            ui::LookupTypeRow r;
            r.nstatus = 25;
            r.key = t("KOS");
            r.text = t("Kostenstellen");
            r.table = t("kostst");
            r.idField = t("kos_nid");
            return r;
        });
        app::registerBomForms();
        // The folder in which the first test files its new cost type. Its type 99 matches the
        // status the test expects in the menu row and in katzuordnung.
        ordner = insert("kategorien", "kat_nid", {{"kat_ckey", "KA1"}, {"kat_cparent", "KOA"}, {"kat_ctext", "Fertigung"}, {"kat_ntyp", 99}});
        werkstatt = insert("kostst", "kos_nid", {{"kos_cbez", "Werkstatt"}, {"kos_nr", 410}});
    }
    void TearDown() override {
        // The windows go first, while the lookup source, the form registry and the database still
        // exist. The base class takes the tenant down last for the same reason.
        test::alleSchliessen<ui::StandardForm>();  // guarded: a deleted form takes its top-level children along
        nav::unregisterEntryForm(t("stugrp"));
        nav::unregisterEntryForm(t("anpassung"));
        ui::setLookupTypeSource({});
        BomTenant::TearDown();
    }
    // Types into a box and confirms it, as setting the text alone does not run the box's check.
    // ASSERT_TRUE needs a function returning void, and its failure leaves only this helper, not
    // the calling test.
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    qint64 ordner = 0, werkstatt = 0;
};

TEST_P(Formen, TheCostTypeEditorOpensFromKostenartenAndKeepsWhatWasSaved) {
    const nav::MenuBaumRow row = kostenarten();
    EXPECT_EQ(row.nstatus, 99);
    EXPECT_EQ(row.parent, t("ARTIKEL"));
    // The first key is the cost type and the second the folder. Key 0 asks for a new record, to be
    // filed in ordner; the second opening further down passes the saved id and folder 0 instead.
    ASSERT_TRUE(nav::openEntryForm({row.formular, {0, ordner}, false, false}));
    auto* form = offen<articles::bom::Stugrp>(t("stugrp"));
    ASSERT_NE(form, nullptr);
    // A new record has its id before it is saved. It is remembered here because the database
    // checks and the second opening need it after the form has been confirmed.
    const qint64 id = form->session().cursor(t("stugrp"))->id();
    EXPECT_GT(id, 0);
    EXPECT_EQ(form->art->value(), 0) << "a new cost type has no kind chosen";
    eingeben(form->nummer, t("M1"));
    eingeben(form->bezeichnung, t("Material Stahl"));
    eingeben(form->satz, t("15"));
    form->kostenstelle->setValue(werkstatt);
    // The list of buttons counts from 0 and the stored kinds from 1, so button 1 stands for kind
    // 2, and button 2, clicked after reopening, for kind 3.
    form->art->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(form->art->value(), 2);
    bild(form, t("stugrp"));
    ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(" | ").toStdString();
    QApplication::processEvents();
    // Text read from the database is trimmed before it is compared, because fixed-width character
    // columns may come back padded with blanks.
    EXPECT_EQ(scalar("SELECT grp_cbez FROM stugrp WHERE grp_nid = ?", {id}).toString().trimmed(), t("Material Stahl"));
    EXPECT_EQ(scalar("SELECT grp_cnr FROM stugrp WHERE grp_nid = ?", {id}).toString().trimmed(), t("M1"));
    EXPECT_DOUBLE_EQ(scalar("SELECT grp_nsatz FROM stugrp WHERE grp_nid = ?", {id}).toDouble(), 15.0);
    EXPECT_EQ(scalar("SELECT grp_nart FROM stugrp WHERE grp_nid = ?", {id}).toInt(), 2);
    EXPECT_EQ(scalar("SELECT grp_nkosid FROM stugrp WHERE grp_nid = ?", {id}).toLongLong(), werkstatt);
    // Saving must also file the new cost type in the folder it was opened from, exactly once.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND akt_nstatus = 99",
                     {id, ordner})
                  .toInt(),
              1);
    // The rate becomes the overhead factor of a line that takes the cost type.
    EXPECT_EQ(articles::bom::zuschlagFaktor(dec("15")).normalized().toString(), t("1.15"));

    // The same form name with an existing id must load the record instead of creating another. The
    // kind is then changed once more to prove that an update is stored, not only an insert.
    ASSERT_TRUE(nav::openEntryForm({row.formular, {id, 0}, false, false}));
    auto* wieder = offen<articles::bom::Stugrp>(t("stugrp"));
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->bezeichnung->text().trimmed(), t("Material Stahl"));
    EXPECT_EQ(wieder->art->value(), 2);
    wieder->art->findChildren<QRadioButton*>().at(2)->click();
    ASSERT_TRUE(wieder->okClick());
    EXPECT_EQ(scalar("SELECT grp_nart FROM stugrp WHERE grp_nid = ?", {id}).toInt(), 3);
}

TEST_P(Formen, ACostTypeOfKindOneShowsNoOptionAndAMissingOneIsNotOpened) {
    const qint64 lohn = insert("stugrp", "grp_nid", {{"grp_cbez", "Lohn"}, {"grp_nart", 1}});
    ui::FormSetup setup;
    setup.database = db.get();
    // The form is built directly here, because the test needs a record of kind 1 on screen and its
    // buttons at hand. The callback agrees to whatever it is asked.
    articles::bom::Stugrp form(setup, lohn, 0, [](const QString&, int) { return true; });
    ASSERT_TRUE(form.geoeffnet());
    form.show();
    // A hidden button may be checked, and a visible one may be unchecked; only the two together
    // would show the user a choice that does not describe kind 1.
    for (QRadioButton* b : form.art->findChildren<QRadioButton*>())
        EXPECT_FALSE(b->isVisible() && b->isChecked()) << b->text().toStdString();
    EXPECT_FALSE(form.art->findChildren<QRadioButton*>().at(0)->isVisible()) << "\"Lohn\" is not offered";

    // The form must be out of sight before the last check, since offen() looks for visible windows
    // and could otherwise find this one instead of proving that no new one was opened.
    form.hide();
    // The messages accumulate over the test, so the count beforehand is what shows that the
    // refusal speaks exactly once.
    const std::size_t vorher = messages.shown().size();
    // No cost type has the id 4711 in this database, so opening must fail with a message and leave
    // no window behind.
    EXPECT_FALSE(nav::openEntryForm({t("stugrp"), {4711, 0}, false, false}));
    ASSERT_EQ(messages.shown().size(), vorher + 1);
    EXPECT_EQ(messages.shown().back().text, t("nicht gefunden"));
    // The mask cuts the icon out of the message type; the remaining bits, such as the choice of
    // buttons, are not tested.
    EXPECT_EQ(messages.shown().back().type & 0xF0, frame::IconStop);
    EXPECT_EQ(offen<articles::bom::Stugrp>(t("stugrp")), nullptr);
}

// The page's list as the pages build it, over three lines of the article.
class Seite : public Formen {
protected:
    // Builds what the page would have open: three stored lines of article P-1, a host form whose
    // session holds them, and the display list that the sort dialog reads.
    void SetUp() override {
        Formen::SetUp();
        owner = artikel("P-1");
        // The purchase price 100 with the surcharge 10 gives the 110 that the price update later
        // puts into the line.
        const qint64 k = artikel("K-1", {{"art_nek", 100}, {"art_nekzu", 10}});
        stk = unit("Stk", 4);
        // The only line with a component and a price. Quantity 3, price 10, factor 1.25 and 5 %
        // waste are the figures behind the roll-up expected in the price area.
        l1 = zeile(owner, k, 3, "010", {{"stu_cartbez", "Rahmen"}, {"stu_nsort", 1}, {"stu_nek", 10}, {"stu_neinid", stk},
                                         {"stu_neinid2", stk}, {"stu_nkalk1", 1.25}, {"stu_nkalk4", 5}});
        // This line and the next have component 0 and no price, so a price update passes them by
        // and a percentage leaves them at 0.
        l2 = zeile(owner, 0, 1, "020", {{"stu_cartbez", "Blech"}, {"stu_nsort", 2}});
        l3 = zeile(owner, 0, 1, "030", {{"stu_cartbez", "Schraube"}, {"stu_nsort", 3}});
        ui::FormSetup setup;
        setup.database = db.get();
        host = std::make_unique<ui::StandardForm2>(setup);
        seiteOeffnen(host->session(), owner);
        // The display list is a cursor filled by hand, not a query result. It has to stand in the
        // host's session under this name before a dialog is created.
        db::Cursor& liste = host->session().createCursor(
            t("curstueckliste"), {feld("pos"), feld("nr"), feld("bezeichnung"), feld("zgnr"), {t("stu_nid"), db::FieldType::Integer}});
        for (const auto& [id, pos, bez] : {std::tuple{l1, "010", "Rahmen"}, {l2, "020", "Blech"}, {l3, "030", "Schraube"}}) {
            liste.append();
            liste.setValue("pos", db::Value(t(pos)));
            liste.setValue("nr", db::Value(t("")));
            liste.setValue("bezeichnung", db::Value(t(bez)));
            liste.setValue("zgnr", db::Value(t("")));
            // The id ties the displayed row to its stored line; the dialog returns its order as
            // these ids.
            liste.setValue("stu_nid", db::Value(id));
        }
    }
    void TearDown() override {
        // The host and its session work on the tenant's database, so they must be gone before the
        // base class takes it down.
        host.reset();
        Formen::TearDown();
    }
    static db::FieldMeta feld(const char* name) { return {t(name), db::FieldType::Character, 40}; }
    // The dialog shares the host's session instead of opening its own, and so finds the display
    // list there. The host must outlive it.
    std::unique_ptr<articles::bom::Sortieren> dialog() {
        ui::FormSetup setup;
        setup.database = db.get();
        setup.sharedSession = &host->session();
        return std::make_unique<articles::bom::Sortieren>(setup);
    }
    // Asks the database, not the session's buffer, so a position counts as changed only once it is
    // stored.
    QString pos(qint64 id) { return scalar("SELECT stu_cpos FROM stueckliste WHERE stu_nid = ?", {id}).toString().trimmed(); }
    std::unique_ptr<ui::StandardForm2> host;
    qint64 owner = 0, stk = 0, l1 = 0, l2 = 0, l3 = 0;
};

TEST_P(Seite, DraggedIntoThirdFirstSecondTheLinesAreNumberedAfresh) {
    auto d = dialog();
    ASSERT_EQ(d->liste->topLevelItemCount(), 3);
    EXPECT_EQ(d->liste->topLevelItem(0)->text(2), t("Rahmen"));
    EXPECT_FALSE(d->ok->isDefault() || d->ok->autoDefault()) << "Enter does not confirm";
    d->show();
    bild(d.get(), t("sortieren"));
    d->liste->setCurrentItem(d->liste->topLevelItem(2));
    // The third row moves up by two: from l1, l2, l3 the order becomes l3, l1, l2.
    ASSERT_TRUE(d->liste->moveCurrent(-2));
    EXPECT_EQ(d->reihenfolge(), (std::vector<qint64>{l3, l1, l2}));

    // The answer is laid ready before the click, because the question is asked and answered inside
    // okClick().
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(d->okClick());
    EXPECT_EQ(messages.shown().back().text, t("Sortieren ändert die Positions-Nrn. in der Stückliste, trotzdem sortieren"));
    EXPECT_EQ(messages.shown().back().title, t("Sortieren"));
    EXPECT_EQ(pos(l3), t("030")) << "No changes nothing";

    // A second dialog starts from the untouched display list, so the same move has to be made
    // again before it is confirmed with Yes.
    auto e = dialog();
    e->liste->setCurrentItem(e->liste->topLevelItem(2));
    e->liste->moveCurrent(-2);
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(e->okClick());
    // The numbering starts afresh at 001 in steps of one with three digits. The old numbers 010,
    // 020 and 030 are not handed round among the lines.
    EXPECT_EQ(pos(l3), t("001"));
    EXPECT_EQ(pos(l1), t("002"));
    EXPECT_EQ(pos(l2), t("003"));
    // The sort number changes together with the printed position, so both give the same order.
    EXPECT_EQ(scalar("SELECT stu_nsort FROM stueckliste WHERE stu_nid = ?", {l2}).toInt(), 3);

    auto f = dialog();
    const std::size_t vorher = messages.shown().size();
    f->cancelClick();
    EXPECT_EQ(messages.shown().size(), vorher) << "cancel asks nothing";
}

// Amounts read with the German decimal comma.
TEST_P(Seite, ThePriceAreaRollsUpTheCurrentLineAndUpdatesPrices) {
    // The price area shows the session's current line, so the cursor has to stand on l1 before the
    // area is built.
    host->session().cursor(t("stueckliste"))->locateById(l1);
    articles::bom::Preisbereich bereich(*host, owner);
    // Each step is rounded to cents before the next: 5 % waste on 10.00 is 0.50, 25 % overhead on
    // 10.50 is 2.625 and shows as 2.63, the sum is 13.13, and three pieces cost 39.39. Rounding
    // only at the end would give 39.38.
    EXPECT_EQ(bereich.einzelEk->text(), t("10,00"));
    EXPECT_EQ(bereich.verschnitt->text(), t("0,50"));
    EXPECT_EQ(bereich.gk->text(), t("2,63"));
    EXPECT_EQ(bereich.einzel->text(), t("13,13"));
    EXPECT_EQ(bereich.gesamt->text(), t("39,39"));
    // This is the price in the article master, which differs from the line's own 10.00 until the
    // update is run.
    EXPECT_EQ(bereich.stammEk->text(), t("100,00"));
    EXPECT_EQ(bereich.aktualisieren->toolTip(), t("Aktualisiert die Preis der Stücklistenartikel aus den Stammdaten"));

    messages.answerMessage(frame::ResultYes);
    bereich.ekPreiseAktualisieren();
    // One price out of three lines: only l1 refers to an article. Its price goes from 10 to 110.
    EXPECT_EQ(messages.shown().back().text, t("Es wurde ein Preis angepasst"));
    EXPECT_EQ(bereich.einzelEk->text(), t("110,00"));

    // "Editieren" saves the lines, then the adjustment works in the page's buffer: 10 % more
    // on every price, OK; back on the page the line is rolled up with its new price.
    double vorher = 0;
    QStringList neu;
    bool gefahren = false;
    // editieren() does not return while the adjustment is open, so the steps are queued beforehand
    // and run inside the dialog's own event loop. If no such dialog is active, gefahren stays
    // false and the test fails after the call.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<articles::bom::AnpassungForm*>(QApplication::activeModalWidget());
        if (!f)
            return;
        gefahren = true;
        // Read from the database while the dialog is still open, which shows that the page's
        // unsaved 110 was stored before the adjustment began.
        vorher = scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {l1}).toDouble();
        tippen(f->prozent, t("10"));
        for (int r = 0; r < f->grid->rowCount(); ++r)
            neu << f->grid->item(r, articles::bom::AnpassungForm::kNeu)->text();
        QTest::mouseClick(f->ok, Qt::LeftButton);
        // A form that refuses OK would keep its event loop running and the test would never come
        // back, so it is closed here by force.
        if (f->isVisible())
            f->reject();
    });
    bereich.editieren();
    ASSERT_TRUE(gefahren) << "\"Editieren\" opens the adjustment";
    EXPECT_DOUBLE_EQ(vorher, 110.0) << "\"Editieren\" commits the lines first";
    // 110 plus 10 % is 121; the two lines without a price stay at 0.
    EXPECT_EQ(neu, (QStringList{t("121,00"), t("0,00"), t("0,00")}));
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {l1}).toDouble(), 121.0);
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_npreis FROM stueckliste WHERE stu_nid = ?", {l1}).toDouble(), 121.0)
        << "the line's unit price follows its purchase price";
    EXPECT_FALSE(host->session().cursor(t("stueckliste"))->hasPendingChanges()) << "the page's buffer holds what was saved";
    EXPECT_EQ(bereich.einzelEk->text(), t("121,00"));
}

// The adjustment opened for an owner alone reads its lines itself. A percentage fills the
// column of new prices, a line is overtyped after it, OK saves both and recalculates; what
// is no price is refused with the form left open; Cancel keeps the saved prices.
TEST_P(Seite, TheAdjustmentChangesPricesByPercentageOrLineByLine) {
    // With the host gone there is no page buffer to share, and the form must read the lines from
    // the owner's id. The later reset in TearDown() finds an empty pointer and does nothing.
    host.reset();
    const qint64 k2 = artikel("K-2", {{"art_nek", 4}});
    const qint64 l4 = zeile(owner, k2, 2, "040", {{"stu_nsort", 4}, {"stu_nek", 19.99}, {"stu_neinid", stk}, {"stu_neinid2", stk}});
    const auto ek = [this](qint64 id) { return scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {id}).toDouble(); };
    struct Fall {
        const char* name;
        const char* prozent;
        const char* zeile4;  // typed into the new price of line 040 afterwards; null: left
        bool ok;             // OK (else Cancel)
        const char* meldung;  // shown on OK; null: none, the form closes
        double ek1, ek4;        // saved afterwards
    };
    const Fall faelle[] = {
        {"5 % less on every line", "-5", nullptr, true, nullptr, 9.5, 18.99},
        {"a line overtyped after the percentage", "10", "17,5", true, nullptr, 10.45, 17.5},
        {"no price", "", "zwölf", true, "Der EK-Preis \"zwölf\" der Position 040 ist keine Zahl.", 10.45, 17.5},
        {"a negative price", "", "-1", true, "Der EK-Preis der Position 040 darf nicht negativ sein.", 10.45, 17.5},
        {"cancelled", "50", nullptr, false, nullptr, 10.45, 17.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList gesagt;
        bool offenNachOk = false;
        // Queued before the form opens, as the opening blocks. The lambda writes into variables of
        // this loop pass by reference, so it has to run before the pass ends.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<articles::bom::AnpassungForm*>(QApplication::activeModalWidget());
            if (!form)
                return;
            if (*f.prozent)
                tippen(form->prozent, t(f.prozent));
            if (f.zeile4) {
                // Row 3 is the fourth line, position 040, since the grid counts from 0.
                form->grid->setCurrentCell(3, articles::bom::AnpassungForm::kNeu);
                form->grid->editItem(form->grid->item(3, articles::bom::AnpassungForm::kNeu));
                // The cell's line edit exists only while the cell is being edited, so it can be
                // looked up only after editItem().
                auto* editor = form->grid->findChild<QLineEdit*>();
                ASSERT_TRUE(editor);
                // Return closes the cell editor and hands the text to the grid before OK is
                // clicked.
                tippen(editor, t(f.zeile4), Qt::Key_Return);
            }
            const std::size_t vorher = messages.shown().size();
            QTest::mouseClick(f.ok ? form->ok : form->abbrechen, Qt::LeftButton);
            for (std::size_t i = vorher; i < messages.shown().size(); ++i)
                gesagt << messages.shown()[i].text;
            // Noted before the form is closed by force, because afterwards a refused form and an
            // accepted one look alike.
            offenNachOk = form->isVisible();
            if (offenNachOk)
                form->reject();
        });
        ASSERT_TRUE(nav::openEntryForm({t("anpassung"), {owner}, true, false}));
        EXPECT_EQ(gesagt, f.meldung ? QStringList{t(f.meldung)} : QStringList{});
        EXPECT_EQ(offenNachOk, f.meldung != nullptr) << "a refused price keeps the form open";
        EXPECT_DOUBLE_EQ(ek(l1), f.ek1);
        EXPECT_DOUBLE_EQ(ek(l4), f.ek4);
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_npreis FROM stueckliste WHERE stu_nid = ?", {l4}).toDouble(), 17.5) << "recalculated with its price";

    // An article without lines gives the form nothing to adjust, so opening is refused with a
    // message instead of showing an empty grid.
    const qint64 leer = artikel("P-2");
    EXPECT_FALSE(nav::openEntryForm({t("anpassung"), {leer}, true, false}));
    EXPECT_EQ(messages.shown().back().text, t("Die Stückliste hat keine Positionen."));
}

TEST(Preisanpassung, APercentageMovesThePriceToTwoDecimals) {
    // 19.99 less 5 % is 18.9905 and becomes 18.99; 0.05 plus 50 % is 0.075 and goes up to 0.08. A
    // reduction by 100 % ends at zero.
    const struct {
        const char *ek, *prozent, *neu;
    } faelle[] = {{"100", "10", "110.00"}, {"19.99", "-5", "18.99"}, {"0.05", "50", "0.08"}, {"12.34", "0", "12.34"}, {"8", "-100", "0.00"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ek);
        // Compared as text on purpose: the result must carry exactly two decimals, 110.00 and not
        // 110.
        EXPECT_EQ(articles::bom::umProzent(dec(f.ek), dec(f.prozent)).toString(), t(f.neu));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Formen, ::testing::ValuesIn(engines()), EngineParamName());
// Seite inherits from Formen but is a suite of its own, and its tests would not run on the engines
// without this second instantiation.
INSTANTIATE_TEST_SUITE_P(Engines, Seite, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
