// The page "Versand" of the sales document form: the shipment made on the first showing, the
// packages with their totals through the page's buttons and grid, the shipping method's
// forwarder block and the tracking button; everything saved by OK and dropped by Cancel.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/WebLinks.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/forms/VersandPanel.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QToolButton>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// Runs the shipment page inside a real document form and compares three places: the widgets, the
// cursors of the document's session and the stored rows. A test makes a document with
// lieferschein(), opens it, builds the form over it, and calls seite() to bring up the page, which
// makes the shipment. Edits stay in the session until saveall() writes them or abbrechenClick()
// drops them. SetUp() registers the page and the lookup types before a form exists, and TearDown()
// takes the page's registration back.
class VersandPanelTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"versand", "versanddetail", "versandart", "lieferbedingungen"});
        // Tells the lookup boxes which table and id field belong to a type code, for example 97 to
        // versandart and vsd_nid. A code not in the map gives no row.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            // Static, so the map is built on the first call and the lambda needs no capture.
            static const std::map<int, std::pair<const char*, const char*>> typen = {
                {1, {"adresse", "adr_nid"}}, {97, {"versandart", "vsd_nid"}}, {96, {"lieferbedingungen", "lbd_nid"}},
                {1236, {"prioritäten", "pri_nid"}}};
            const auto it = typen.find(code);
            if (it == typen.end())
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R%1").arg(code);
            row.table = s(it->second.first);
            row.idField = s(it->second.second);
            return row;
        });
        // Must come before a form is built, so that the frame has a page to show under "Versand".
        forms::versandRegistrieren();
        // Has both a forwarder block and a tracking link, while the method below has neither.
        // Changing from one to the other therefore has to empty the block and disable the button.
        kurier = insert("versandart", "vsd_nid",
                        {{s("vsd_cbez"), s("Kurier Nord")}, {s("vsd_mans"), s("Kurier Nord GmbH\r\nHafenstr. 3\r\n20457 Hamburg")},
                         {s("vsd_mweb"), s("track.example/?id=<<trackno>>")}});
        abholung = insert("versandart", "vsd_nid", {{s("vsd_cbez"), s("Abholung")}});
        frei = insert("lieferbedingungen", "lbd_nid", {{s("lbd_cbez"), s("frei Haus")}});
    }
    void TearDown() override {
        // Registers an empty entry in place of the page, so that tests running later in the same
        // process do not get it.
        forms::registerBelegPanel(s("versand"), {});
        FormTenant::TearDown();
    }

public:
    // The two address blocks differ in their second line, so a test can tell which of them was
    // copied to the shipment.
    qint64 lieferschein() {
        return belegMitZusatz(sales::belegart::kLieferschein,
                              {{s("auf_nvsdid"), kurier}, {s("auf_nlbdid"), frei}, {s("auf_mrans"), s("MEYER GmbH\r\nRingstr. 1")},
                               {s("auf_mans"), s("MEYER GmbH\r\nWerk 2")}});
    }
    // Returns null when the page cannot be shown or holds no panel, so callers check the result
    // before using it. The panel belongs to the form and must not be used after it.
    forms::VersandPanel* seite(forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Versand")))
            return nullptr;
        // Lets work posted by the showing run before the panel is looked for.
        QApplication::processEvents();
        forms::BelegSeite* inhalt = f.seitenrahmen()->inhalt(s("Versand"));
        return inhalt ? inhalt->findChild<forms::VersandPanel*>() : nullptr;
    }
    // A cell typed into the package grid.
    static void tippen(forms::VersandPanel& p, int zeile, int spalte, const char* wert) {
        // The row is that of the cursor model, not that of the proxy the grid shows, so a sorted
        // view does not change which package is written.
        ui::CursorTableModel* m = p.pakete()->cursorModel();
        ASSERT_TRUE(m->setData(m->index(zeile, spalte), s(wert), Qt::EditRole));
    }
    // A block's lines as shown, whatever line ends the field stores.
    static QString zeilen(ui::BaseEdit* e) { return e->toPlainText().remove(u'\r'); }
    // Reads the database and so does not see what is still waiting in the session.
    int gespeichert(const char* table, const char* feld, qint64 auf) {
        return count(s("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ?").arg(s(table), s(feld)), {auf});
    }
    qint64 kurier = 0, abholung = 0, frei = 0;
};

// The first showing makes the shipment from the document; the page shows it; Cancel leaves
// nothing behind, OK stores one row; a second showing builds nothing anew.
TEST_P(VersandPanelTest, ShipmentMadeOnTheFirstShowing) {
    // Each pass makes its own document, so the row saved in one cannot be counted in the other.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        const qint64 auf = lieferschein();
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        forms::VersandPanel* p = seite(*f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->feld(s("ver_ddatum"))->text(), QDate::currentDate().toString(s("dd.MM.yyyy")));
        // The delivery block comes from the document's auf_mans, whose second line is "Werk 2";
        // the invoice block has the street there.
        EXPECT_EQ(zeilen(p->block(s("ver_mlans"))), s("MEYER GmbH\nWerk 2"));
        // Taken from the shipping method's vsd_mans, as the document holds just the id of the
        // method.
        EXPECT_EQ(zeilen(p->block(s("ver_msans"))), s("Kurier Nord GmbH\nHafenstr. 3\n20457 Hamburg"));
        EXPECT_EQ(p->auswahl(s("ver_nadrid"))->value(), kunde);
        EXPECT_EQ(p->auswahl(s("auf_nvsdid"))->value(), kurier);
        // The total weight is worked out from the packages and is not to be typed.
        EXPECT_FALSE(p->feld(s("ver_ngewicht"))->isEnabled());
        EXPECT_FALSE(p->trackingKnopf()->isEnabled()) << "no tracking number yet";
        // Leaves the page and comes back. The same pointer shows that the panel was kept, and the
        // one row in the cursor that no second shipment was made.
        ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Daten")));
        EXPECT_EQ(seite(*f), p) << "never built a second time";
        EXPECT_EQ(doc->session().cursor(s("versand"))->rowCount(), 1);
        EXPECT_EQ(gespeichert("versand", "ver_naufid", auf), 0);
        if (ok) {
            ASSERT_TRUE(f->saveall());
            EXPECT_EQ(gespeichert("versand", "ver_naufid", auf), 1);
        } else {
            // Cancelling asks about the unsaved shipment, so the answer has to be ready before the
            // call.
            messages.answerMessage(frame::ResultYes);
            f->abbrechenClick();
            EXPECT_EQ(gespeichert("versand", "ver_naufid", auf), 0);
        }
    }
}

// Packages through the buttons and the grid: 1, 2, 1 of 10, 20.5, 0 kg give 4 and 30.5;
// deleting the second after the question gives 2 and 10, No keeps it; nothing is written before
// OK, and OK writes the packages with the totals.
TEST_P(VersandPanelTest, PackagesAndTotals) {
    const qint64 auf = lieferschein();
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::VersandPanel* p = seite(*f);
    ASSERT_NE(p, nullptr);
    // Typed as a user would, with a decimal comma: "20,5" is 20.5 kg.
    const std::vector<std::pair<const char*, const char*>> pakete = {{"1", "10"}, {"2", "20,5"}, {"1", "0"}};
    for (std::size_t i = 0; i < pakete.size(); ++i) {
        p->hinzufuegenKnopf()->click();
        // Checked in each round with ASSERT, because the cells typed below need that row to exist.
        ASSERT_EQ(p->pakete()->cursorModel()->rowCount(), int(i + 1));
        EXPECT_EQ(p->pakete()->currentIndex().row(), int(i)) << "the new package is current";
        EXPECT_EQ(p->pakete()->currentIndex().column(), 0) << "in the column \"Referenznr.\"";
        // Column 1 is the quantity and column 4 the weight of the package.
        tippen(*p, int(i), 1, pakete[i].first);
        tippen(*p, int(i), 4, pakete[i].second);
    }
    // The quantities add up to 1 + 2 + 1 = 4. The weights are added as typed, 10 + 20.5 + 0 =
    // 30.5, and not multiplied by the quantity, which would give 51.
    EXPECT_EQ(p->feld(s("ver_ngesmng"))->text().trimmed(), s("4,00"));
    EXPECT_EQ(p->feld(s("ver_ngewicht"))->text().trimmed(), s("30,500"));

    // The grid works with indexes of its proxy, so the second package's index in the cursor model
    // has to be mapped before it can be made current.
    p->pakete()->setCurrentIndex(p->pakete()->proxy()->mapFromSource(p->pakete()->cursorModel()->index(1, 0)));
    // No is tried first: the same package must still be there and current for the second click,
    // which deletes it.
    messages.answerMessage(frame::ResultNo);
    p->loeschenKnopf()->click();
    EXPECT_EQ(messages.shown().back().text, s("Wirklich löschen"));
    EXPECT_EQ(messages.shown().back().title, s("Löschen"));
    EXPECT_EQ(p->pakete()->cursorModel()->rowCount(), 3);
    messages.answerMessage(frame::ResultYes);
    p->loeschenKnopf()->click();
    EXPECT_EQ(p->pakete()->cursorModel()->rowCount(), 2);
    // Without the second package 4 - 2 = 2 pieces and 30.5 - 20.5 = 10 kg are left.
    EXPECT_EQ(p->feld(s("ver_ngesmng"))->text().trimmed(), s("2,00"));
    EXPECT_EQ(p->feld(s("ver_ngewicht"))->text().trimmed(), s("10,000"));
    EXPECT_EQ(gespeichert("versanddetail", "vdt_naufid", auf), 0) << "packages wait for the form's OK";

    ASSERT_TRUE(f->saveall());
    EXPECT_EQ(gespeichert("versanddetail", "vdt_naufid", auf), 2);
    // Stored with two decimals, where the field on the page shows three.
    EXPECT_EQ(amount("versand", "ver_ngewicht", "ver_naufid", auf), s("10.00"));
    EXPECT_EQ(amount("versand", "ver_ngesmng", "ver_naufid", auf), s("2.00"));
}

// A changed shipping method replaces the forwarder block and resets the printout; leaving the
// box unchanged touches nothing; the tracking button needs a number and the method's link.
TEST_P(VersandPanelTest, MethodChangeAndTrackingButton) {
    QList<QUrl> geoeffnet;
    // Collects the links instead of opening a browser. The lambda refers to the local list, so the
    // opener is reset further down, before the list goes out of scope.
    frame::setUrlOpener([&](const QUrl& u) {
        geoeffnet << u;
        return true;
    });
    // Written with this-> because the local list of the same name hides the method.
    auto doc = this->geoeffnet(lieferschein());
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::VersandPanel* p = seite(*f);
    ASSERT_NE(p, nullptr);
    db::Cursor& v = *doc->session().cursor(s("versand"));
    ui::BaseTextBox* nummer = p->feld(s("ver_ctrack"));
    // Qualified, since the fixture's own tippen() for grid cells hides the helper that types into
    // a box.
    test::tippen(nummer, s("4711"));
    ASSERT_FALSE(nummer->hasFocus()) << "a refused entry keeps the focus";
    EXPECT_TRUE(p->trackingKnopf()->isEnabled());
    p->trackingKnopf()->click();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.front().toString(), s("http://track.example/?id=4711"));

    // Any value other than 0 would do; it makes visible whether the printout was reset.
    v.setValue(s("ver_nausdruckid"), db::Value(5));
    ui::BaseComboText* methode = p->auswahl(s("auf_nvsdid"));
    // Entering the box and leaving it with Tab must not count as a change, so the 5 has to
    // survive.
    ASSERT_TRUE(fokussieren(methode->textBox()));  // left without a change
    QTest::keyClick(methode->textBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(v.value(s("ver_nausdruckid")).toInt(), 5);
    methode->setValue(abholung);
    // Emitted by hand after setValue(), so that the page handles the new value as a change made in
    // the box.
    emit methode->changeRaised();
    // The method is kept in the document's row, while the printout and the forwarder block belong
    // to the shipment.
    EXPECT_EQ(doc->auftrag().value(s("auf_nvsdid")).toInt(), abholung);
    EXPECT_EQ(v.value(s("ver_nausdruckid")).toInt(), 0);
    EXPECT_EQ(zeilen(p->block(s("ver_msans"))), QString());
    // The number 4711 is still entered, so it is the missing link alone that disables the button.
    EXPECT_FALSE(p->trackingKnopf()->isEnabled()) << "the new method has no tracking link";
    frame::setUrlOpener({});
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// The delivery block from the address picker: the picked address's postal block.
TEST_P(VersandPanelTest, DeliveryBlockFromThePicker) {
    const qint64 lager = adresse("LAGER");
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), lager}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Lager Süd\r\nAm Hafen 1")}});
    auto doc = geoeffnet(lieferschein());
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::VersandPanel* p = seite(*f);
    ASSERT_NE(p, nullptr);
    // No picker is set yet, so the click ends in a message and the block keeps its text.
    p->lieferanschriftKnopf()->click();
    EXPECT_EQ(messages.shown().back().text, s("Adressauswahl nicht verfügbar"));
    // Answers with the new address in place of a dialog. It refers to a local variable and is
    // reset right after the click.
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        // Type 1 stands for addresses, as in the lookup types of SetUp(). EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(r.ntype, 1);
        return ui::LookupPick{lager, 0};
    });
    p->lieferanschriftKnopf()->click();
    ui::setLookupPicker({});
    EXPECT_EQ(zeilen(p->block(s("ver_mlans"))), s("Lager Süd\nAm Hafen 1"));
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// A read-only document shows the page without letting it change, and makes no shipment.
TEST_P(VersandPanelTest, ReadOnlyDocument) {
    auto doc = geoeffnet(lieferschein());
    // Set before the form is built, which is when the form and its page are to find it.
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::VersandPanel* p = seite(*f);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->hinzufuegenKnopf()->isEnabled());
    EXPECT_FALSE(p->loeschenKnopf()->isEnabled());
    EXPECT_TRUE(p->feld(s("ver_ddatum"))->isReadOnly());
    EXPECT_TRUE(p->pakete()->isReadOnly());
    // Called directly, as a click on the disabled button would do nothing and so would not test
    // the method itself.
    p->paketHinzufuegen();
    EXPECT_EQ(p->pakete()->cursorModel()->rowCount(), 0);
    EXPECT_FALSE(doc->session().hasPendingChanges()) << "no shipment made that could not be saved";
}

// A picture of the page (MIVO_PANEL_SHOT_VERSAND names the file; under Xvfb).
TEST_P(VersandPanelTest, Screenshot) {
    // Skipped unless the variable names a file, and run on one engine so that the others do not
    // overwrite the picture.
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_VERSAND");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto doc = geoeffnet(lieferschein());
    auto f = form(*doc);
    f->move(0, 0);
    f->show();
    forms::VersandPanel* p = seite(*f);
    ASSERT_NE(p, nullptr);
    for (const auto& [ref, menge, verpack, inhalt, gewicht] :
         {std::tuple{"K-1", "1", "Europalette", "Rahmen, geschweißt", "120,5"}, std::tuple{"K-2", "2", "Karton", "Schrauben M8", "4,2"}}) {
        p->hinzufuegenKnopf()->click();
        // The new package is the last row of the cursor model.
        const int z = p->pakete()->cursorModel()->rowCount() - 1;
        tippen(*p, z, 0, ref);
        tippen(*p, z, 1, menge);
        tippen(*p, z, 2, verpack);
        tippen(*p, z, 3, inhalt);
        tippen(*p, z, 4, gewicht);
    }
    p->auffrischen();
    // Nothing on the page is cut.
    for (QLabel* l : p->findChildren<QLabel*>()) {
        // Hidden labels are passed over, because their size need not have been laid out.
        if (l->isVisible()) {
            // A widget narrower than its size hint would cut its text; the message names the label
            // concerned.
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
    }
    for (QAbstractButton* b : p->findChildren<QAbstractButton*>()) {
        if (b->isVisible()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
    }
    bildschirmfoto(datei);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// Runs each of these tests on each engine, which is why the screenshot test asks GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, VersandPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
