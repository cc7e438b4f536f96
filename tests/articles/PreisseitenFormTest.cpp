// The article form's price pages offscreen on both engines: supplier prices, the inner page
// "VK-Preise" with the group prices and the quantity-break block, each opened, edited, saved
// and reopened. Screenshots under Xvfb when MIVO_SHOTS names a folder.
#include "ArticleTenant.h"
#include "ArtikelFormSetup.h"

#include "articles/forms/ArtikelBeschreibungSeiten.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/forms/LieferantenSeite.h"
#include "articles/forms/PreisSeitenRegistrierung.h"
#include "articles/forms/Staffelpreisblock.h"
#include "articles/forms/StaffelpreiseSeite.h"
#include "articles/forms/VkPreiseSeite.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "tests/support/Tippen.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest/QTest>

namespace mivo {
namespace {

using articles::ArtikelAufruf;
using articles::ArtikelForm;

QString s(const char* t) { return QString::fromUtf8(t); }
db::Decimal d(const char* t) { return *db::Decimal::parse(s(t)); }

void aufnehmen(QWidget& w, const char* name) {
    const QString ordner = qEnvironmentVariable("MIVO_SHOTS");
    if (ordner.isEmpty())
        return;
    w.resize(1560, 960);
    w.move(0, 0);
    w.show();
    w.raise();
    w.activateWindow();
    (void)QTest::qWaitForWindowExposed(&w);
    QTest::qWait(400);
    QProcess::execute(s("import"), {s("-window"), s("root"), QDir(ordner).filePath(s(name) + s(".png"))});
}

class KeinSperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

class Preisseiten : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste", "sollzeit", "artzusatz", "kategorie2", "auftrag", "auftragdetail",
                                       "adtzusatz", "artpreis", "artlager", "lagerplatz", "artikel_vpe", "stugrp", "ntabelle",
                                       "artikellng", "postexte", "kalkpara", "artikel_aufgaben", "sprachen", "uiconfig",
                                       "masartikel", "adresse", "bestell", "feiertag"});
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(s("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        articles::registerArtikelPreisSeiten();
        stueck = unit(s("Stk"), 4);
    }
    void TearDown() override {
        for (const char* k : {"lieferanten", "staffelpreise", "VK-Preise"})
            articles::registerArtikelSeite(s(k), {});
        frame::setArticlePriceCalculator({});
        locks.reset();
        lockService.reset();
        ArticleTenant::TearDown();
    }
    std::unique_ptr<ArtikelForm> oeffnen(qint64 id) {
        ArtikelAufruf aufruf;
        aufruf.nid = id;
        auto form = std::make_unique<ArtikelForm>(test::artikelFormSetup(*db, locks.get(), &sperrdialog), aufruf, false,
                                                  [](const QString&, int) { return true; });
        if (form->geoeffnet()) {
            form->resize(1200, 800);
            form->show();
        }
        return form;
    }
    qint64 artikel(QVariantMap v = {}) {
        v.insert(s("art_nfert"), v.value(s("art_nfert"), 1));
        v.insert(s("art_nnr"), s("P-%1").arg(++nummer));
        v.insert(s("art_ckbez"), s("Produkt"));
        v.insert(s("art_neinid"), stueck);
        return insert(s("artikel"), s("art_nid"), v);
    }
    static articles::LieferantenSeite* lieferanten(ArtikelForm& form) {
        if (!form.seiten->zeigen(s("Lieferanten")))
            return nullptr;
        return form.seiten->findChild<articles::LieferantenSeite*>();
    }
    static articles::VkPreiseSeite* vkSeite(ArtikelForm& form) {
        if (!form.seiten->zeigen(s("Beschreibung")))
            return nullptr;
        auto* innen = form.seiten->findChild<articles::ArtikelBeschreibungSeiten*>();
        if (!innen)
            return nullptr;
        innen->setCurrentIndex(innen->seite(s("VK-Preise")));
        return innen->findChild<articles::VkPreiseSeite*>();
    }
    db::Decimal gespeichert(const char* sql, qint64 id) { return db::Value(scalar(s(sql), {id}).toString()).toDecimal(); }
    int zeilen(qint64 art) {
        return scalar(s("SELECT COUNT(*) FROM artlief WHERE arl_nartid = ? AND row_deleted = ") + db->falseLiteral(), {art}).toInt();
    }
    QStringList texte() const { return messages.shownTexts(); }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    KeinSperrdialog sperrdialog;
    qint64 stueck = 0;
    int nummer = 0;
};

// The supplier page's main road: the first row is the standard supplier priced 0, a supplier
// with another currency switches the fields, a copy keeps its price unit, unticking the mark
// still writes the price; everything is committed as it goes and shown again on reopening.
TEST_P(Preisseiten, SupplierPageAddsPricesCopiesAndMarksTheStandardSupplier) {
    const qint64 usd = insert(s("waehrung"), s("wae_nid"), {{s("wae_ckbez"), s("USD")}, {s("wae_nfaktor"), 1.25}});
    const qint64 amerika = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("US Steel")}, {s("adr_nwaeid"), usd}});
    const qint64 id = artikel({{s("art_nek"), 9}});
    {
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet()) << texte().join(s(" | ")).toStdString();
        articles::LieferantenSeite* p = lieferanten(*form);
        ASSERT_NE(p, nullptr) << "the page itself, not the placeholder";
        EXPECT_FALSE(p->kopierenKnopf->isEnabled()) << "no row: nothing to copy";
        p->hinzufuegen();
        ASSERT_EQ(p->liste->rowCount(), 1);
        EXPECT_TRUE(p->standard->isChecked()) << "the first row is the standard supplier";
        EXPECT_EQ(gespeichert("SELECT art_nek FROM artikel WHERE art_nid = ?", id), d("0"))
            << "its price 0 reaches the stored article under ekpreis_auto 0";
        EXPECT_EQ(zeilen(id), 1) << "committed at once";

        db::Cursor& arl = *form->session().cursor(s("artlief"));
        arl.setValue(s("arl_nadrid"), amerika);
        p->lieferantGeaendert();
        EXPECT_TRUE(p->listenpreisLabel->isVisible());
        EXPECT_EQ(p->listenpreisLabel->text(), s("Listenpreis (USD)"));
        EXPECT_FALSE(p->felder.value(s("arl_npreis2"))->isEnabled()) << "the euro list price follows the foreign one";
        EXPECT_EQ(p->liste->item(0, 0)->text(), s("US Steel"));
        arl.setValue(s("arl_npreisw"), db::Value(d("50")));
        arl.setValue(s("arl_nvpe"), db::Value(d("10")));
        p->auffrischen();
        EXPECT_EQ(gespeichert("SELECT arl_npreis FROM artlief WHERE arl_nid = ?", arl.id()), d("4"));
        EXPECT_EQ(p->einheit->text(), s("Stk"));

        p->kopieren();
        ASSERT_EQ(p->liste->rowCount(), 2);
        EXPECT_FALSE(p->standard->isChecked());
        EXPECT_EQ(arl.value(s("arl_nvpe")).toDecimal(), d("10")) << "the copy keeps price unit 10";
        EXPECT_EQ(arl.value(s("arl_npreis")).toDecimal(), d("4")) << "and the unit price of the original";

        // Ticking the copy and unticking it again: its price stays in the article, no standard row.
        arl.setValue(s("arl_npreisw"), db::Value(d("75")));
        p->auffrischen();
        p->standardGeklickt(true);
        p->standardGeklickt(false);
        EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_nek")).toDecimal(), d("6.00"));
        EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artlief WHERE arl_nartid = ? AND arl_lkz = ") + db->trueLiteral(), {id}).toInt(), 0);
        p->liste->setCurrentCell(0, 0);
        p->standardGeklickt(true);
        aufnehmen(*form, "lieferanten");
        EXPECT_TRUE(form->okClick()) << texte().join(s(" | ")).toStdString();
    }
    EXPECT_EQ(gespeichert("SELECT art_nek FROM artikel WHERE art_nid = ?", id), d("4.00"));
    auto wieder = oeffnen(id);
    articles::LieferantenSeite* p = lieferanten(*wieder);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->liste->rowCount(), 2);
    EXPECT_TRUE(p->liste->item(0, 0)->font().bold()) << "the standard row is drawn bold";
    EXPECT_FALSE(p->liste->item(1, 0)->font().bold());
    wieder->cancelClick();
}

// A user who may not change purchase prices sees the page with nothing usable; the rows of a
// new article are not left behind by its Cancel.
TEST_P(Preisseiten, SupplierPageRightsAndTheCancelOfANewArticle) {
    const qint64 id = artikel();
    context->context().user.ldarfnichtekaendern = true;
    {
        auto form = oeffnen(id);
        articles::LieferantenSeite* p = lieferanten(*form);
        ASSERT_NE(p, nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{p->hinzufuegenKnopf, p->standard, p->einkaufKnopf, p->verlaufKnopf,
                                                          p->felder.value(s("arl_npreis2")), p->liste})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        form->cancelClick();
    }
    context->context().user.ldarfnichtekaendern = false;
    ArtikelAufruf neu;
    neu.nsubtype = 1;
    auto form = std::make_unique<ArtikelForm>(test::artikelFormSetup(*db, locks.get(), &sperrdialog), neu, false,
                                              [](const QString&, int) { return true; });
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    const int vorher = scalar(s("SELECT COUNT(*) FROM artlief")).toInt();
    articles::LieferantenSeite* p = lieferanten(*form);
    ASSERT_NE(p, nullptr);
    p->hinzufuegen();
    p->kopieren();
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artlief")).toInt(), vorher) << "buffered while the article is not stored";
    messages.answerMessage(frame::ResultYes);
    form->cancelClick();
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artlief")).toInt(), vorher) << "the Cancel leaves no supplier row";
}

// "Einkauf" stores a new article with its supplier rows before the purchase-document choice,
// which is not built yet and says so.
TEST_P(Preisseiten, PurchaseButtonStoresTheArticleFirst) {
    ArtikelAufruf neu;
    neu.nsubtype = 1;
    auto form = std::make_unique<ArtikelForm>(test::artikelFormSetup(*db, locks.get(), &sperrdialog), neu, false,
                                              [](const QString&, int) { return true; });
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    articles::LieferantenSeite* p = lieferanten(*form);
    ASSERT_NE(p, nullptr);
    p->hinzufuegen();
    EXPECT_EQ(zeilen(form->artnid()), 0);
    const std::size_t vorher = messages.shown().size();
    p->einkauf();
    EXPECT_TRUE(form->stand().lsaved) << texte().join(s(" | ")).toStdString();
    EXPECT_EQ(zeilen(form->artnid()), 1) << "the row is stored with the article";
    ASSERT_GT(messages.shown().size(), vorher);
    EXPECT_EQ(messages.shown().back().text, s("nicht verfügbar"));
    form->session().cursor(s("artlief"))->setValue(s("arl_npreis2"), 12);
    p->auffrischen();
    EXPECT_EQ(gespeichert("SELECT arl_npreis2 FROM artlief WHERE arl_nartid = ?", form->artnid()), d("12"))
        << "once stored, the rows are committed as they go";
    form->okClick();
}

// Group prices, tier columns, the target price and the quantity-break block of the inner page;
// a typed manual group price is saved into the article's price-group row.
TEST_P(Preisseiten, SalesPricesPageGroupsTiersAndTargetPrice) {
    const qint64 rabatt = insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Händler")}, {s("pgp_nrab"), s("12.5")}});
    insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Beides")}, {s("pgp_nrab"), s("10")}, {s("pgp_nzu"), s("25")}});
    const qint64 manuell = insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Sonder")}});
    const qint64 id = artikel({{s("art_nvk"), 100}, {s("art_nek"), 0}, {s("art_nmeng1"), 10}, {s("art_nmeng3"), 50},
                               {s("art_nvk1"), s("9.99")}, {s("art_nrab1"), 15}, {s("art_nvk2"), 5}, {s("art_nrab2"), 100}});
    {
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet());
        articles::VkPreiseSeite* vk = vkSeite(*form);
        ASSERT_NE(vk, nullptr);
        ASSERT_EQ(vk->gruppen->columnCount(), 5) << "tiers 10, 0, 50: group, price and three tier columns";
        EXPECT_EQ(vk->gruppen->horizontalHeaderItem(3)->text(), s("Preis für 0 Stk"));
        EXPECT_EQ(vk->gruppen->item(0, 1)->text(), s("87,50")) << "12.5 % on 100.00 at the first showing";
        EXPECT_EQ(vk->gruppen->item(1, 1)->text(), s("90,00")) << "the discount wins over the surcharge";
        vk->vkVerlassen();
        EXPECT_EQ(vk->gruppen->item(0, 1)->text(), s("87,50")) << "and the same after leaving the price box";
        test::tippen(vk->vkPreis, s("200"));
        ASSERT_FALSE(vk->vkPreis->hasFocus()) << "accepted: the focus moves on";
        EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_nvk")).toDecimal(), d("200"));
        EXPECT_EQ(vk->gruppen->item(0, 1)->text(), s("175,00")) << "the typed general price re-derives the discount groups";
        form->session().cursor(s("artikel"))->setValue(s("art_nvk"), 100);
        vk->vkVerlassen();
        EXPECT_FALSE(vk->gruppen->item(0, 1)->flags() & Qt::ItemIsEditable) << "a computed group is not typed into";
        ASSERT_TRUE(vk->gruppen->item(2, 1)->flags() & Qt::ItemIsEditable);
        vk->gruppen->item(2, 1)->setText(s("77,7"));
        vk->gruppen->item(2, 2)->setText(s("keine Zahl"));
        EXPECT_EQ(vk->gruppen->item(2, 2)->text(), s("0,00")) << "no number: told, the price stays";

        // The block inside the page: net prices of the tiers.
        EXPECT_EQ(vk->Staffelpreise1->summe[0]->text(), s("8,49"));
        EXPECT_EQ(vk->Staffelpreise1->summe[1]->text(), s("0,00"));

        const std::size_t vorher = messages.shown().size();
        vk->zielpreisFrage = [](const QString&) { return std::optional<QString>(s("120")); };
        vk->zielpreis();
        ASSERT_GT(messages.shown().size(), vorher);
        EXPECT_EQ(messages.shown().back().text, s("Der EK-Preis darf nicht 0 sein!"));
        form->session().cursor(s("artikel"))->setValue(s("art_nek"), 80);
        vk->zielpreis();
        EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_nkalk")).toDecimal(), d("50")) << "120 from 80";
        vk->zielpreisFrage = [](const QString&) { return std::optional<QString>(); };
        vk->zielpreis();
        EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_nkalk")).toDecimal(), d("25"))
            << "a cancelled prompt keeps the general price 100";
        vk->berechnen();
        EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_nvk")).toDecimal(), d("100.00"));
        if (auto* rolle = vk->findChild<QScrollArea*>())
            rolle->ensureWidgetVisible(vk->Staffelpreise1);
        aufnehmen(*form, "vkpreise");
        EXPECT_TRUE(form->okClick()) << texte().join(s(" | ")).toStdString();
    }
    EXPECT_EQ(gespeichert("SELECT apr_nvk FROM artpreis WHERE apr_nartid = ? AND apr_npgpid = " + QByteArray::number(manuell), id), d("77.70"));
    EXPECT_EQ(gespeichert("SELECT apr_nvk FROM artpreis WHERE apr_nartid = ? AND apr_npgpid = " + QByteArray::number(rabatt), id), d("87.50"));
    auto wieder = oeffnen(id);
    articles::VkPreiseSeite* vk = vkSeite(*wieder);
    ASSERT_NE(vk, nullptr);
    EXPECT_EQ(vk->gruppen->item(2, 1)->text(), s("77,70")) << "reopened with the typed price";
    wieder->cancelClick();
}

// Who may do what on the sales prices page.
TEST_P(Preisseiten, SalesPricesPageRights) {
    insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Sonder")}});
    const struct {
        const char* name;
        bool keinVk;
        bool flag;
        bool vkBox, zuschlag, berechnen, zielpreis, zelle, block;
    } faelle[] = {
        {"all rights, no rule", false, false, true, true, true, true, true, true},
        {"price follows the purchase price", false, true, false, true, false, true, true, true},
        {"may not change sales prices", true, false, false, false, false, false, false, false},
    };
    for (const auto& f : faelle) {
        context->context().user.ldarfnichtvkaendern = f.keinVk;
        const qint64 id = artikel({{s("art_nvk"), 10}, {s("art_nek"), 8}, {s("art_nkalk"), 25}, {s("art_lvk2"), f.flag}});
        auto form = oeffnen(id);
        articles::VkPreiseSeite* vk = vkSeite(*form);
        ASSERT_NE(vk, nullptr) << f.name;
        EXPECT_EQ(vk->vkPreis->isEnabled(), f.vkBox) << f.name;
        EXPECT_EQ(vk->zuschlag->isEnabled(), f.zuschlag) << f.name;
        EXPECT_EQ(vk->minPreis->isEnabled(), f.zuschlag) << f.name;
        EXPECT_EQ(vk->berechnenKnopf->isEnabled(), f.berechnen) << f.name;
        EXPECT_EQ(vk->zielpreisKnopf->isEnabled(), f.zielpreis) << f.name;
        EXPECT_EQ(bool(vk->gruppen->item(0, 1)->flags() & Qt::ItemIsEditable), f.zelle) << f.name;
        EXPECT_EQ(vk->Staffelpreise1->preis[0]->isEnabled(), f.block) << f.name;
        EXPECT_EQ(vk->Staffelpreise1->neuBerechnen->isEnabled(), f.block) << f.name;
        EXPECT_TRUE(vk->kalkOk->isVisible()) << f.name << ": right 68 held";
        form->cancelClick();
    }
    context->context().user.ldarfnichtvkaendern = false;
}

// Without the costing the block tells so and writes nothing.
TEST_P(Preisseiten, TierPriceWithoutTheCostingChangesNothing) {
    const qint64 id = artikel({{s("art_nmeng1"), 10}, {s("art_nvk1"), s("4.50")}});
    auto form = oeffnen(id);
    articles::VkPreiseSeite* vk = vkSeite(*form);
    ASSERT_NE(vk, nullptr);
    db::Cursor& a = *form->session().cursor(s("artikel"));
    a.setValue(s("art_nmeng1"), 20);
    vk->Staffelpreise1->mengeGeaendert(1);
    EXPECT_EQ(a.value(s("art_nvk1")).toDecimal(), d("4.50"));
    EXPECT_TRUE(texte().contains(s("Die Kalkulation der Staffelpreise ist nicht verfügbar."))) << texte().join(s(" | ")).toStdString();
    EXPECT_EQ(vk->gruppen->isVisible(), false) << "no price groups: no grid";
    insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Sonder")}});
    form->session().close(s("curpreise"));
    vk->aktivieren(false);
    ASSERT_EQ(vk->gruppen->columnCount(), 3);
    a.setValue(s("art_nmeng2"), 40);
    vk->Staffelpreise1->mengeGeaendert(2);
    ASSERT_EQ(vk->gruppen->columnCount(), 4);
    EXPECT_EQ(vk->gruppen->horizontalHeaderItem(3)->text(), s("Preis für 40 Stk")) << "the header follows the changed quantity";
    form->cancelClick();
}

// The page "Staffelpreise" of a laser part: net prices shown, usable only while the article is
// not locked.
TEST_P(Preisseiten, QuantityBreakPageOfALaserPart) {
    for (const bool gesperrt : {false, true}) {
        const qint64 id = artikel({{s("art_nfert"), 5}, {s("art_nmeng1"), 10}, {s("art_nvk1"), s("9.99")}, {s("art_nrab1"), 15},
                                   {s("art_nmeng2"), 100}, {s("art_nvk2"), s("8.50")}});
        insert(s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), id}, {s("arz_lsperre"), gesperrt}});
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet());
        ASSERT_TRUE(form->seiten->zeigen(s("Staffelpreise")));
        auto* seite = form->seiten->findChild<articles::StaffelpreiseSeite*>();
        ASSERT_NE(seite, nullptr);
        EXPECT_EQ(seite->block->summe[0]->text(), s("8,49"));
        EXPECT_EQ(seite->block->summe[1]->text(), s("8,50"));
        EXPECT_EQ(seite->block->menge[0]->isEnabled(), !gesperrt);
        EXPECT_EQ(seite->block->neuBerechnen->isEnabled(), !gesperrt);
        if (!gesperrt)
            aufnehmen(*form, "staffelpreise");
        form->cancelClick();
    }
}

// In a sales position the block shows the document's quantities read-only, no recalculation,
// and a changed tier price or discount of the position updates that tier's net price.
TEST_P(Preisseiten, QuantityBreaksInASalesPosition) {
    auto sitzung = session();
    db::Cursor& beleg = sitzung->createCursor(s("auftrag"), {db::FieldMeta{s("auf_nmenge1"), db::FieldType::Numeric, 10, 3}});
    beleg.append();
    beleg.setValue(s("auf_nmenge1"), 25);
    std::vector<db::FieldMeta> felder;
    for (int i = 1; i <= 9; ++i) {
        felder.push_back(db::FieldMeta{s("adt_nvk%1").arg(i), db::FieldType::Numeric, 10, 2});
        felder.push_back(db::FieldMeta{s("adt_nproz%1").arg(i), db::FieldType::Numeric, 6, 2});
    }
    db::Cursor& pos = sitzung->createCursor(s("auftragdetail"), felder);
    pos.append();
    pos.setValue(s("adt_nvk1"), db::Value(d("9.99")));
    pos.setValue(s("adt_nproz1"), db::Value(d("15")));
    ui::Binder binder(*sitzung);
    articles::Staffelpreisblock block(*sitzung, binder, true);
    block.refreshTotal();
    EXPECT_EQ(block.menge[0]->text(), s("25,000"));
    EXPECT_EQ(block.summe[0]->text(), s("8,49"));
    for (const auto* m : block.menge)
        EXPECT_FALSE(m->isEnabled());
    EXPECT_FALSE(block.neuBerechnen->isVisibleTo(&block));
    block.setBearbeitbar(true);
    EXPECT_FALSE(block.menge[0]->isEnabled()) << "never editable in a position";
    test::tippen(block.rabatt[0], s("100"));
    EXPECT_EQ(block.summe[0]->text(), s("0,00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Preisseiten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
