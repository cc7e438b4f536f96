#include "tests/articles/prices/PriceTenant.h"

#include "app/LookupServices.h"
#include "app/PriceForms.h"
#include "articles/prices/forms/ListenTabelle.h"
#include "articles/prices/forms/Preisanpassung2Form.h"
#include "purchase/forms/PreisanpassungForm.h"
#include "articles/prices/forms/PreisReiter.h"
#include "articles/prices/forms/PreiseErfassenDialog.h"
#include "articles/prices/forms/PreisevkDialog.h"
#include "articles/prices/forms/PreisverlaufDialog.h"
#include "articles/prices/forms/PreisvglDialog.h"
#include "frame/core/AppEvents.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "platform/expr/Commands.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace mivo;
using namespace mivo::articles::prices;
using mivo::purchase::forms::PreisanpassungForm;

namespace {

template <class W>
W* offen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

void schliessenAlle() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void foto(const char* variable, QWidget& w) {
    if (const QString datei = qEnvironmentVariable(variable); !datei.isEmpty()) {
        w.resize(w.size().expandedTo(w.sizeHint()).expandedTo(QSize(640, 420)));
        w.show();
        test::bildschirmfoto(datei);
    }
}

class PreisForms : public test::PriceTenant {
protected:
    void SetUp() override {
        PriceTenant::SetUp();
        context->context().tenant.database = db.get();
        app::registerPriceForms();
        app::registerLookupServices(*db, s(MIVO_SOURCE_ROOT "/menu/menubaum.csv"), nullptr);
        a = artikel("4711", {{s("art_nek"), 50}, {s("art_nvk"), 19.99}});
        b = artikel("4712", {{s("art_nek"), 20}, {s("art_nvk"), 10}});
        za = zeile(a, lieferantA, {{s("arl_npreis2"), 50}, {s("arl_lkz"), true}, {s("arl_cartnr"), s("ST-50")}});
        zb = zeile(b, lieferantB, {{s("arl_npreis2"), 20}, {s("arl_lkz"), true}});
    }
    void TearDown() override {
        schliessenAlle();
        ui::setLookupTypeSource({});
        ui::setLookupPicker({});
        ui::setLookupEntryOpener({});
        PriceTenant::TearDown();
    }
    // An address filed in a folder of the kind (2: suppliers).
    qint64 abgelegt(const char* name, int art) {
        const qint64 adresse = lieferant(name);
        const qint64 ordner = insert(s("kategorien"), s("kat_nid"), {{s("kat_ntyp"), 1}, {s("kat_nart"), art}, {s("kat_ctext"), s(name)}});
        insert(s("katzuordnung"), s("akt_nid"), {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), adresse}, {s("akt_nstatus"), 1}});
        return adresse;
    }
    Artikelliste liste() const { return {{true, a}, {false, b}}; }
    qint64 a = 0, b = 0, za = 0, zb = 0;
};

TEST_P(PreisForms, PurchasePriceAdjustmentFromTheToolbarList) {
    ASSERT_TRUE(nav::openEntryForm({s("preisanpassung"), {alsArgument(liste())}, false, false}));
    PreisanpassungForm* f = offen<PreisanpassungForm>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), s("Preisanpassung"));
    EXPECT_EQ(f->reiter->currentIndex(), 0);
    EXPECT_TRUE(f->nurAusgewaehlte->isChecked());
    // A value box follows its tick; the take-over mode disables the options but keeps their ticks.
    EXPECT_FALSE(f->aenderung.wert->isEnabled());
    f->aenderung.haken->setChecked(true);
    EXPECT_TRUE(f->aenderung.wert->isEnabled());
    EXPECT_TRUE(f->art->isEnabled());
    f->letzteBestellung->setChecked(true);
    EXPECT_FALSE(f->aenderung.haken->isEnabled());
    EXPECT_FALSE(f->aenderung.wert->isEnabled());
    EXPECT_FALSE(f->standard->isEnabled());
    EXPECT_TRUE(f->aenderung.haken->isChecked());
    EXPECT_TRUE(f->kalkulation.haken->isEnabled() == false);
    f->letzteBestellung->setChecked(false);
    EXPECT_TRUE(f->aenderung.wert->isEnabled());

    // A value outside the mask is refused, nothing changes, the form stays.
    f->aenderung.wert->setText(s("150"));
    EXPECT_FALSE(f->ok());
    EXPECT_EQ(arl("arl_npreis2", za), s("50.00"));

    // Without a supplier it asks first; No keeps the form open and changes nothing.
    f->aenderung.wert->setText(s("10"));
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(f->ok());
    EXPECT_EQ(messages.shown().back().text, s("Möchten Sie wirklich alle Lieferanten anpassen"));
    EXPECT_EQ(messages.shown().back().title, s("Alle Lieferant"));
    EXPECT_EQ(arl("arl_npreis2", za), s("50.00"));
    foto("MIVO_PREISANPASSUNG_SHOT", *f);

    QStringList status;
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& t) { status << t; });
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(f->ok()) << messages.shownTexts().join(s(" | ")).toStdString();
    QObject::disconnect(verbindung);
    EXPECT_EQ(status.value(0), s("Es wurden      1 Artikel angepasst"));
    EXPECT_EQ(arl("arl_npreis2", za), s("55.00"));
    EXPECT_EQ(arl("arl_npreis3", za), s("50.00"));
    EXPECT_EQ(arl("arl_npreis2", zb), s("20.00"));  // not marked
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
}

TEST_P(PreisForms, TabsHandTheListOn) {
    ASSERT_TRUE(nav::openEntryForm({s("preisanpassung"), reiterArgumente(liste(), QPoint(40, 30)), false, false}));
    PreisanpassungForm* ek = offen<PreisanpassungForm>();
    ASSERT_TRUE(ek);
    ek->reiter->setCurrentIndex(PreisReiter::Verkauf);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(offen<PreisanpassungForm>());
    Preisanpassung2Form* vk = offen<Preisanpassung2Form>();
    ASSERT_TRUE(vk);
    EXPECT_EQ(vk->reiter->currentIndex(), PreisReiter::Verkauf);
    EXPECT_EQ(vk->liste().size(), 2u);
    EXPECT_TRUE(vk->liste()[0].auswahl);
    EXPECT_FALSE(vk->liste()[1].auswahl);

    // "sonstiges" has no form: it says so and the form stays on its tab.
    vk->reiter->setCurrentIndex(PreisReiter::Sonstiges);
    EXPECT_EQ(offen<Preisanpassung2Form>(), vk);
    EXPECT_EQ(vk->reiter->currentIndex(), PreisReiter::Verkauf);
    EXPECT_EQ(messages.shown().back().text, s("Die sonstige Preisanpassung ist noch nicht verfügbar."));

    // Sales prices: 19.99 + 10 % on the marked article only.
    vk->aenderung.haken->setChecked(true);
    vk->aenderung.wert->setText(s("10"));
    foto("MIVO_PREISANPASSUNG2_SHOT", *vk);
    ASSERT_TRUE(vk->ok());
    EXPECT_EQ(art("art_nvk", a), s("21.99"));
    EXPECT_EQ(art("art_nvk", b), s("10.00"));

    // And back to the purchase prices.
    ASSERT_TRUE(nav::openEntryForm({s("preisanpassung2"), {alsArgument(liste())}, false, false}));
    offen<Preisanpassung2Form>()->reiter->setCurrentIndex(PreisReiter::Einkauf);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(offen<PreisanpassungForm>());
    EXPECT_EQ(offen<PreisanpassungForm>()->liste().size(), 2u);
}

TEST_P(PreisForms, EntryListsSaveTypedRows) {
    {
        PreiseErfassenDialog d(*db, liste());
        EXPECT_EQ(d.windowTitle(), s("Preise erfassen"));
        ASSERT_EQ(d.grid->rowCount(), 2);
        EXPECT_EQ(d.grid->item(0, 2)->text(), s("ST-50"));
        EXPECT_EQ(d.grid->currentColumn(), PreiseErfassenDialog::kErsteEingabe);
        EXPECT_FALSE(d.grid->item(0, 9)->flags() & Qt::ItemIsEditable);  // "Teuerung"
        d.grid->item(0, 5)->setText(s("60,5"));
        EXPECT_TRUE(d.zeilen()[0].geaendert);
        EXPECT_TRUE(d.grid->item(0, 0)->font().bold());
        EXPECT_FALSE(d.zeilen()[1].geaendert);
        d.grid->item(1, 8)->setText(s("zehn"));
        EXPECT_FALSE(d.speichern());  // no number: nothing saved
        EXPECT_EQ(arl("arl_npreis2", za), s("50.00"));
        d.grid->item(1, 8)->setText(s("10"));
        ASSERT_TRUE(d.speichern()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    EXPECT_EQ(arl("arl_npreis2", za), s("60.50"));
    EXPECT_EQ(arl("arl_nrab", zb), s("10.00"));
    EXPECT_EQ(art("art_nek", b), s("18.00"));
    {
        PreiseErfassenDialog wieder(*db, liste());
        EXPECT_EQ(wieder.grid->item(0, 5)->text(), s("60,5"));
    }
    {
        PreisevkDialog abgebrochen(*db, liste());
        abgebrochen.grid->item(0, 3)->setText(s("99"));
        abgebrochen.reject();  // "Abbrechen" writes nothing
    }
    EXPECT_EQ(art("art_nvk", a), s("19.99"));
    {
        PreisevkDialog d(*db, liste());
        EXPECT_EQ(d.windowTitle(), s("VK-Preise erfassen"));
        ASSERT_EQ(d.grid->rowCount(), 2);
        d.grid->item(1, 3)->setText(s("12,40"));
        ASSERT_TRUE(d.speichern());
    }
    EXPECT_EQ(art("art_nvk", b), s("12.40"));
    EXPECT_EQ(art("art_nvk", a), s("19.99"));
}

TEST_P(PreisForms, PriceHistoryAndComparison) {
    const auto beleg = [&](qint64 lief, const char* nr, int art) {
        return insert(s("bestell"), s("bes_nid"),
                      {{s("bes_nadrid"), lief}, {s("bes_nextid"), s(nr)}, {s("bes_nstatus"), art}, {s("bes_nrab"), 10},
                       {s("bes_dbdate"), QDate(2025, 1, 2)}});
    };
    const qint64 p1 = insert(s("bestelldetails"), s("bdt_nid"),
                             {{s("bdt_nbesid"), beleg(lieferantA, "AB-100", 0)}, {s("bdt_nartid"), a}, {s("bdt_npreis"), 50},
                              {s("bdt_npreis2"), 100}, {s("bdt_ngew"), 8}, {s("bdt_dldate2"), QDate(2025, 2, 1)}});
    const qint64 p2 = insert(s("bestelldetails"), s("bdt_nid"),
                             {{s("bdt_nbesid"), beleg(lieferantB, "PA-7", 1)}, {s("bdt_nartid"), a}, {s("bdt_npreis"), 10},
                              {s("bdt_ngew"), 3}, {s("bdt_dldate2"), QDate(2025, 3, 1)}});
    {
        PreisverlaufDialog d(*db, a);
        d.anzeigen = {};
        EXPECT_EQ(d.windowTitle(), s("Preisverlauf"));
        EXPECT_EQ(d.ueberschrift->text(), s("Kurz 4711"));
        ASSERT_EQ(d.grid->rowCount(), 2);
        EXPECT_EQ(d.grid->horizontalHeaderItem(11)->text(), s("Preis per Kg"));
        EXPECT_EQ(d.grid->item(0, 11)->text(), s("3,33"));
        EXPECT_EQ(d.grid->item(1, 11)->text(), s("6,25"));
        EXPECT_EQ(d.btnSchliessen->text(), s("Schließen"));
        d.grid->setCurrentCell(1, 0);
        d.aufbauen();
        EXPECT_EQ(d.aktuellePosition(), p1);  // back on the position after a rebuild
        d.suche->setText(s("ab"));
        ASSERT_EQ(d.grid->rowCount(), 1);
        EXPECT_EQ(d.grid->item(0, 0)->text(), s("AB-100"));
        d.suche->setText(QString());
        d.sortierenNach(0);
        EXPECT_EQ(d.grid->item(0, 0)->text(), s("AB-100"));
        d.sortierenNach(0);
        EXPECT_EQ(d.grid->item(0, 0)->text(), s("PA-7"));
        d.sortierenNach(0);
        EXPECT_EQ(d.grid->item(0, 0)->text(), s("AB-100"));
        const QString datei = folder.filePath(s("verlauf.xlsx"));
        EXPECT_TRUE(d.exportieren(datei));
        EXPECT_GT(QFileInfo(datei).size(), 0);
        foto("MIVO_PREISVERLAUF_SHOT", d);
    }
    // One supplier, as the supplier page opens it.
    EXPECT_EQ(PreisverlaufDialog(*db, a, lieferantB).grid->rowCount(), 1);

    const qint64 line = insert(s("stueckliste"), s("stu_nid"), {{s("stu_nuartid"), a}, {s("stu_nbdtid"), p2}});
    db->exec(s("UPDATE bestelldetails SET bdt_nstuid = ? WHERE bdt_nid = ?"), {line, p1});
    {
        PreisvglDialog fehlt(*db, 4711, 0, nullptr);
        EXPECT_FALSE(fehlt.geoeffnet());
        EXPECT_EQ(messages.shown().back().text, s("Stücklistenpos. nicht gefunden"));
    }
    context->context().user.ldarfnichtekpreis = true;
    PreisvglDialog d(*db, line, p2, nullptr);
    ASSERT_TRUE(d.geoeffnet());
    EXPECT_EQ(d.windowTitle(), s("Preisvergleich"));
    ASSERT_EQ(d.grid->rowCount(), 2);
    EXPECT_EQ(d.grid->item(1, 6)->text(), s("0"));  // hidden prices
    EXPECT_EQ(d.oeffnenBeleg->text(), s("Preisanfrage öffnen"));
    d.grid->setCurrentCell(1, 0);
    EXPECT_EQ(d.oeffnenBeleg->text(), s("Bestellung öffnen"));
    ASSERT_TRUE(d.preisUebernehmen());
    EXPECT_EQ(feld("stueckliste", "stu_nid", "stu_npreis", line), s("45.00"));
    EXPECT_EQ(feld("stueckliste", "stu_nid", "stu_nek", line), s("90.00"));
    d.alle->click();
    EXPECT_EQ(d.grid->rowCount(), 2);
}

// "Lieferant" looks up the addresses of the supplier folders, also one without a supplier price
// row or purchase document: made the standard supplier, it gets its row on the marked article.
TEST_P(PreisForms, ASupplierOfTheSupplierFoldersWithoutRowsBecomesTheStandardSupplier) {
    const qint64 neu = abgelegt("Neustahl KG", 2);
    abgelegt("Meyer Kunde", 1);
    ASSERT_TRUE(nav::openEntryForm({s("preisanpassung"), {alsArgument(liste())}, false, false}));
    PreisanpassungForm* f = offen<PreisanpassungForm>();
    ASSERT_TRUE(f);
    struct Fall {
        const char* getippt;
        qint64 erwartet;  // 0: "ungültige Eingabe"
    };
    // An address of a customer folder, or of no folder (though it has supplier prices), is none.
    for (const Fall& c : {Fall{"Meyer", 0}, Fall{"Stahl AG", 0}, Fall{"neust", neu}}) {
        SCOPED_TRACE(c.getippt);
        if (!c.erwartet)
            messages.answerMessage(frame::ResultOk);
        const std::size_t vorher = messages.shown().size();
        test::tippen(f->lieferant->textBox(), s(c.getippt));
        EXPECT_EQ(f->lieferant->value(), c.erwartet);
        EXPECT_EQ(messages.shown().size(), vorher + (c.erwartet ? 0 : 1));
    }
    EXPECT_EQ(f->lieferant->displayValue(), s("Neustahl KG"));
    QTest::mouseClick(f->standard, Qt::LeftButton, {}, QPoint(8, f->standard->height() / 2));
    ASSERT_TRUE(f->standard->isChecked());
    QTest::mouseClick(f->btnOk, Qt::LeftButton);
    EXPECT_FALSE(offen<PreisanpassungForm>()) << messages.shownTexts().join(s(" | ")).toStdString();
    const qint64 zeileNeu =
        db->scalar(s("SELECT arl_nid FROM artlief WHERE arl_nartid = ? AND arl_nadrid = ?"), {a, neu}).toLongLong();
    ASSERT_NE(zeileNeu, 0) << "no supplier price row of the new standard supplier";
    EXPECT_TRUE(db->scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {zeileNeu}).toBool());
    EXPECT_FALSE(db->scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {za}).toBool()) << "the former standard row";
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM artlief WHERE arl_nartid = ?"), {b}).toLongLong(), 1) << "not marked";
    EXPECT_TRUE(db->scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {zb}).toBool());
}

// The group and price-group lookups of the two bulk forms, typed as a user types them: the
// group leaves the articles of other groups alone; the price group changes the group's price
// instead of the general one; left empty, every group and the general price.
TEST_P(PreisForms, TheGroupLookupsTypedLimitWhatOkChanges) {
    const qint64 bleche = insert(s("artgrp"), s("agr_nid"), {{s("agr_cbez"), s("Bleche")}});
    const qint64 rohre = insert(s("artgrp"), s("agr_nid"), {{s("agr_cbez"), s("Rohre")}});
    db->exec(s("UPDATE artikel SET art_nagrid = ? WHERE art_nid = ?"), {bleche, a});
    db->exec(s("UPDATE artikel SET art_nagrid = ? WHERE art_nid = ?"), {rohre, b});
    const qint64 haendler = insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Händler")}});
    const qint64 preisA = insert(s("artpreis"), s("apr_nid"), {{s("apr_nartid"), a}, {s("apr_npgpid"), haendler}, {s("apr_nvk"), 10}});
    const Artikelliste beide{{true, a}, {true, b}};
    const auto ankreuzen = [](QCheckBox* haken) {
        QTest::mouseClick(haken, Qt::LeftButton, {}, QPoint(8, haken->height() / 2));
        ASSERT_TRUE(haken->isChecked());
    };

    struct Fall {
        const char* gruppe;  // typed into "Nur Artikel aus Artikelgruppe"
        qint64 gewaehlt;
        const char* preisA;
        const char* preisB;
    };
    for (const Fall& c : {Fall{"", 0, "55.00", "22.00"}, Fall{"ble", bleche, "60.50", "22.00"}, Fall{"Rohr", rohre, "60.50", "24.20"}}) {
        SCOPED_TRACE(c.gruppe);
        ASSERT_TRUE(nav::openEntryForm({s("preisanpassung"), {alsArgument(beide)}, false, false}));
        PreisanpassungForm* f = offen<PreisanpassungForm>();
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->artikelgruppe->isEnabled());
        test::tippen(f->artikelgruppe->textBox(), s(c.gruppe));
        EXPECT_EQ(f->artikelgruppe->value(), c.gewaehlt);
        ankreuzen(f->aenderung.haken);
        test::tippen(f->aenderung.wert, s("10"));
        messages.answerMessage(frame::ResultYes);  // every supplier
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        EXPECT_FALSE(offen<PreisanpassungForm>()) << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_EQ(arl("arl_npreis2", za), s(c.preisA));
        EXPECT_EQ(arl("arl_npreis2", zb), s(c.preisB));
    }

    struct VkFall {
        const char* preisgruppe;
        const char* gruppenpreis;
        const char* allgemein;
    };
    for (const VkFall& c : {VkFall{"händ", "11.00", "19.99"}, VkFall{"", "11.00", "21.99"}}) {
        SCOPED_TRACE(c.preisgruppe);
        ASSERT_TRUE(nav::openEntryForm({s("preisanpassung2"), {alsArgument(liste())}, false, false}));
        Preisanpassung2Form* f = offen<Preisanpassung2Form>();
        ASSERT_TRUE(f);
        test::tippen(f->preisgruppe->textBox(), s(c.preisgruppe));
        EXPECT_EQ(f->preisgruppe->value(), *c.preisgruppe ? haendler : 0);
        ankreuzen(f->aenderung.haken);
        test::tippen(f->aenderung.wert, s("10"));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        EXPECT_FALSE(offen<Preisanpassung2Form>()) << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_EQ(feld("artpreis", "apr_nid", "apr_nvk", preisA), s(c.gruppenpreis));
        EXPECT_EQ(art("art_nvk", a), s(c.allgemein));
    }
}

// The menu bar's rows "Artikel" open the two bulk forms.
// Both bulk forms stand over the window they were opened from, not in the screen's corner over
// the menu bar, and Esc closes them as "Abbrechen" does, changing nothing.
TEST_P(PreisForms, TheBulkFormsOpenOverTheirParentAndEscCancels) {
    const auto pruefen = [&](auto& f, QWidget& haupt) {
        // A parent window a little larger than the form, away from the screen's corner.
        const QSize gross = f.sizeHint();
        haupt.setGeometry(30, 40, gross.width() + 60, gross.height() + 60);
        haupt.show();
        f.show();
        ASSERT_TRUE(f.isVisible());
        EXPECT_GT(f.y(), 40) << "not at the top over the menu bar";
        EXPECT_LE((f.frameGeometry().center() - haupt.frameGeometry().center()).manhattanLength(), 2);
        f.aenderung.haken->setChecked(true);
        QTest::keyClicks(f.aenderung.wert, s("10"));
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(arl("arl_npreis2", za), s("50.00"));
        EXPECT_EQ(art("art_nvk", a), s("19.99"));
    };
    {
        SCOPED_TRACE("Einkaufspreise");
        QWidget haupt;
        PreisanpassungForm f(*db, liste(), &haupt);
        pruefen(f, haupt);
    }
    {
        SCOPED_TRACE("Verkaufspreise");
        QWidget haupt;
        Preisanpassung2Form f(*db, liste(), &haupt);
        pruefen(f, haupt);
    }
}

TEST_P(PreisForms, MenuBarRowsOpenTheBulkForms) {
    expr::CommandRegistry commands;
    app::registerPriceCommands(commands);
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(s(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    for (const char* form : {"preisanpassung", "preisanpassung2"}) {
        SCOPED_TRACE(form);
        const QString befehl = s("DO FORM ") + s(form);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const frame::MenuTableRow& r) { return r.befehl == befehl; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->name1, s("artikel"));
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, row->befehl, nullptr, &fehler)) << fehler.toStdString();
        bool offenGefunden = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            offenGefunden = offenGefunden || (w->isVisible() && w->objectName() == s(form));
        EXPECT_TRUE(offenGefunden);
        schliessenAlle();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PreisForms, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
