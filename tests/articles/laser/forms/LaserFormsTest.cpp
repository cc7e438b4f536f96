// The article form's pages "Laserkalkulation" and "Maschinendaten", offscreen, on both engines:
// a laser part costed, transferred and reopened; a material's cutting-parameter links added,
// chosen, deleted and saved with the form.
#include "tests/articles/ArticleTenant.h"
#include "tests/articles/ArtikelFormSetup.h"

#include "app/FolderPropertyForms.h"
#include "app/LaserForms.h"
#include "articles/bom/Registration.h"
#include "articles/costing/Registration.h"
#include "articles/KalkDienste.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeiten.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/laser/Registration.h"
#include "articles/laser/forms/LaserkalkSeite.h"
#include "articles/laser/forms/MaschinenSeite.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/nav/EntryForms.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "schema/Fields.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTableWidget>

namespace mivo::test {
namespace {

using articles::ArtikelAufruf;
using articles::ArtikelForm;
using articles::laser::LaserkalkSeite;
using articles::laser::MaschinenSeite;
using db::Decimal;
namespace M = fields::masartikel;

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return *Decimal::parse(s(t)); }

class Sperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

class LaserForms : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"stueckliste", "sollzeit", "artzusatz", "kategorie2", "auftrag", "auftragdetail", "adtzusatz",
                                 "artpreis", "artlager", "lagerplatz", "artikel_vpe", "stugrp", "ntabelle", "artikellng", "postexte",
                                 "kalkpara", "artikel_aufgaben", "sprachen", "uiconfig", "masartikel", "martikel", "artschneid",
                                 "maschinen", "plattenformat", "werkstoff", "oberfläche", "arbeitsschritte", "fertigungsstufe",
                                 "bestell", "adresse", "skonto"});
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(s("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        articles::bom::registerBomServices();
        articles::costing::registerCostingServices();
        articles::laser::registerLaserServices();
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        app::registerLaserForms();
        app::registerFolderPropertyForms();
        ui::setLookupTypeSource([](int typ) -> std::optional<ui::LookupTypeRow> {
            if (typ == 1)
                return ui::LookupTypeRow{1, s("S2_0"), s("adresse"), s("adr_nid")};
            return std::nullopt;
        });
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        nav::unregisterEntryForm(s("text"));
        frame::setArticlePriceCalculator({});
        articles::setKalkDienste({});
        locks.reset();
        lockService.reset();
        ArticleTenant::TearDown();
    }
    std::unique_ptr<ArtikelForm> oeffnen(qint64 id) {
        ArtikelAufruf aufruf;
        aufruf.nid = id;
        auto form = std::make_unique<ArtikelForm>(artikelFormSetup(*db, locks.get(), &sperrdialog), aufruf, false,
                                                  [](const QString&, int) { return true; });
        if (form->geoeffnet()) {
            form->resize(1500, 950);
            form->show();
        }
        return form;
    }
    qint64 artikel(const QString& nummer, QVariantMap v = {}) {
        v.insert(s("art_nnr"), nummer);
        v.insert(s("art_ckbez"), s("Artikel ") + nummer);
        const qint64 id = insert(s("artikel"), s("art_nid"), v);
        insert(s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), id}});
        return id;
    }
    template <class Seite>
    Seite* seite(ArtikelForm& form, const char* caption) {
        EXPECT_TRUE(form.seiten->zeigen(s(caption)));
        auto* c = form.seiten->inhalt<articles::ContainerSeite>(s(caption));
        return c ? qobject_cast<Seite*>(c->container()) : nullptr;
    }
    static void tippen(QLineEdit* e, const QString& text) {
        ASSERT_NE(e, nullptr);
        test::tippen(e, text);
    }
    // Under a display, MIVO_SCREENSHOTS names a folder that gets a picture of the screen.
    static void bild(const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                w->raise();
                w->activateWindow();
            }
        for (int i = 0; i < 30; ++i) {
            QApplication::processEvents();
            QThread::msleep(30);
        }
        QProcess::execute(s("import"), {s("-window"), s("root"), ordner + u'/' + s(name) + s(".png")});
    }
    // The editors a form opens work in the session of the active window.
    static void aktiv(QWidget& form) {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The text editor the next click opens: its text replaced, then OK.
    static void textEditorSchreibt(const QString& text) {
        QTimer::singleShot(0, [text] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* e = w->isVisible() ? w->findChild<QPlainTextEdit*>(s("edtText")) : nullptr) {
                    test::tippen(e, text);
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (b->text() == s("OK"))
                            b->click();
                    return;
                }
        });
    }
    // A customer with a payment term of `skonto` percent (none: no term), filed as customer.
    qint64 kunde(const char* match, std::optional<double> skonto) {
        const qint64 term = skonto ? insert(s("skonto"), s("sko_nid"), {{s("sko_nsko1"), *skonto}}) : 0;
        const qint64 adr = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s(match)}, {s("adr_nskoid1"), term}});
        if (ordner == 0)
            ordner = insert(s("kategorien"), s("kat_nid"), {{s("kat_nart"), 1}});
        insert(s("katzuordnung"), s("akt_nid"), {{s("akt_nzuord"), adr}, {s("akt_nkatid"), ordner}, {s("akt_nstatus"), 1}});
        return adr;
    }
    qint64 ordner = 0;
    Decimal feld(const char* sql, const QVariantList& p) { return db::fromVariant(scalar(s(sql), p)).toDecimal(); }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    Sperrdialog sperrdialog;
};

TEST_P(LaserForms, ALaserPartIsCostedTransferredAndReopened) {
    const qint64 lieferant = insert(s("adresse"), s("adr_nid"), {});
    const qint64 mas = insert(s("maschinen"), s("mas_nid"),
                              {{s("mas_cbez"), s("Laser 1")}, {s("mas_nrkosten"), 60}, {s("mas_nrzeit"), 30},
                               {s("mas_nanstech"), 1}, {s("mas_nadrid"), lieferant}});
    const qint64 blech = artikel(s("B-1"), {{s("art_nfert"), 0}, {s("art_ngew"), 23.55}, {s("art_ngewart"), 3}, {s("art_nek"), 2},
                                            {s("art_nbbreit"), 1500}, {s("art_nbhoch"), 3000}});
    const qint64 satz = insert(s("martikel"), s("ma2_nid"), {{s("ma2_nmasid"), mas}, {s("ma2_cbez"), s("S235 3 mm")},
                                                             {s("ma2_nstdsatz"), 120}, {s("ma2_ngeschw1"), 3}, {s("ma2_ngeschw2"), 6},
                                                             {s("ma2_nanstech"), 1.5}});
    insert(s("artschneid"), s("asc_nid"), {{s("asc_nartid"), blech}, {s("asc_nma2id"), satz}});
    const qint64 art = artikel(s("L-1"), {{s("art_nfert"), 5}, {s("art_nmenge"), 10}});
    Decimal preis;
    {
        auto form = oeffnen(art);
        ASSERT_TRUE(form->geoeffnet());
        auto* p = seite<LaserkalkSeite>(*form, "Laserkalkulation");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->anzahl->text(), s("10"));
        const int i = p->material->findData(blech);
        ASSERT_GT(i, 0) << "materials with cutting parameters";
        p->material->setCurrentIndex(i);
        emit p->material->activated(i);
        EXPECT_EQ(p->maschine->currentData().toLongLong(), mas) << "the only machine taken";
        EXPECT_EQ(p->box(M::mar_nstdsatz)->text(), s("120"));
        tippen(p->box(M::mar_nb), s("200"));
        tippen(p->box(M::mar_nh), s("100"));
        tippen(p->box(M::mar_nzugabe), s("5"));
        tippen(p->box(M::mar_nzugabe2), s("10"));
        tippen(p->box(M::mar_nanz1), s("4"));
        tippen(p->box(M::mar_ndu1), s("10"));
        EXPECT_EQ(p->box(M::mar_nstueck)->text(), s("196"));
        EXPECT_EQ(p->figur(s("x"))->text() + u'*' + p->figur(s("y"))->text(), s("7,2*28,4")) << "parts across and along the plate";
        EXPECT_EQ(p->figur(s("s1"))->text(), s("0,15"));
        EXPECT_EQ(p->box(M::mar_nh4)->text(), s("200")) << "the outer contour follows the part";
        // A changed rate differs from its proposal and is marked.
        tippen(p->box(M::mar_nstdsatz), s("100"));
        EXPECT_TRUE(p->box(M::mar_nstdsatz)->styleSheet().contains(s("orange")));
        EXPECT_EQ(p->box(M::mar_nrk)->text(), s("60")) << "the set-up rate was not on the rate's proposal";
        messages.answerMessage(frame::ResultOk);
        tippen(p->box(M::mar_nb), s("-3"));
        EXPECT_EQ(p->box(M::mar_nb)->text(), s("200")) << "refused";
        messages.answerMessage(frame::ResultOk);
        tippen(p->box(M::mar_nh), s("abc"));
        EXPECT_EQ(p->box(M::mar_nh)->text(), s("100"));
        EXPECT_EQ(messages.shownTexts().back(), s("„abc“ ist keine Zahl."));
        bild("laserkalkulation");
        preis = p->blechteil().ergebnis().summe;
        EXPECT_EQ(p->figur(s("sum1"))->text(), preis.toString(2).replace(u'.', u','));
        EXPECT_GT(preis, Decimal());
        p->uebernehmenKnopf->click();
    }
    EXPECT_EQ(feld("SELECT art_nvk FROM artikel WHERE art_nid = ?", {art}), preis);
    EXPECT_EQ(feld("SELECT mar_nb FROM masartikel WHERE mar_nid = ?", {art}), d("200"));
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artlief WHERE arl_nartid = ? AND arl_nadrid = ?"), {art, lieferant}).toInt(), 1);
    auto form = oeffnen(art);
    auto* p = seite<LaserkalkSeite>(*form, "Laserkalkulation");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->box(M::mar_nb)->text(), s("200"));
    EXPECT_EQ(p->figur(s("sum1"))->text(), preis.toString(2).replace(u'.', u','));
    EXPECT_EQ(p->kopfFeld(fields::artikel::art_nvk)->text(), preis.toString(2).replace(u'.', u','));
    // A header field goes into the article and is saved with the form.
    tippen(p->kopfFeld(fields::artikel::art_cteil), s("Z-77"));
    ASSERT_TRUE(form->okClick());
    EXPECT_EQ(scalar(s("SELECT art_cteil FROM artikel WHERE art_nid = ?"), {art}).toString().trimmed(), s("Z-77"));
}

// OK asks while the sales price is below the unit cost: No keeps the form open, Yes saves.
TEST_P(LaserForms, OkAsksWhenTheSalesPriceIsBelowTheCost) {
    const qint64 art = artikel(s("L-1"), {{s("art_nfert"), 5}, {s("art_nmenge"), 1}, {s("art_nvk"), 1}});
    auto form = oeffnen(art);
    ASSERT_TRUE(form->geoeffnet());
    auto* p = seite<LaserkalkSeite>(*form, "Laserkalkulation");
    ASSERT_NE(p, nullptr);
    tippen(p->box(M::mar_nzusch), s("5"));
    EXPECT_EQ(p->blechteil().ergebnis().summe, d("5"));
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(form->okClick());
    EXPECT_TRUE(messages.shownTexts().contains(s("Der VK-Preis ist kleiner als der kalkulierte Preis!\nMöchten Sie trotzdem fortfahren?")));
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM masartikel")).toInt(), 0) << "nothing saved";
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(form->okClick());
    EXPECT_EQ(feld("SELECT mar_nzusch FROM masartikel WHERE mar_nid = ?", {art}), d("5"));
    EXPECT_EQ(feld("SELECT art_nek FROM artikel WHERE art_nid = ?", {art}), d("5"));
}

// With "Kein Material in Laserkalkulation" the material follows thickness, grade and surface.
TEST_P(LaserForms, MaterialByThicknessGradeAndSurface) {
    ASSERT_TRUE(frame::saveglobsetting(s("Kein Material in Laserkalkulation"), s("1")));
    const qint64 wer = insert(s("werkstoff"), s("wer_nid"), {{s("wer_cbez"), s("S235")}});
    const qint64 obf = insert(s("oberfläche"), s("obf_nid"), {{s("obf_cbez"), s("blank")}});
    const qint64 blech = artikel(s("B-1"), {{s("art_nfert"), 0}, {s("art_ndick"), 3}, {s("art_nobfid"), obf},
                                            {s("art_cwerks"), s("S235")}, {s("art_nek"), 2}});
    const qint64 art = artikel(s("L-1"), {{s("art_nfert"), 5}, {s("art_nmenge"), 1}});
    auto form = oeffnen(art);
    ASSERT_TRUE(form->geoeffnet());
    auto* p = seite<LaserkalkSeite>(*form, "Laserkalkulation");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->staerkeWerkstoffOberflaeche->isVisibleTo(p));
    for (auto [combo, id] : {std::pair{p->werkstoff, wer}, std::pair{p->oberflaeche, obf}}) {
        const int i = combo->findData(id);
        ASSERT_GT(i, 0);
        combo->setCurrentIndex(i);
        messages.answerMessage(frame::ResultOk);  // not found while the thickness is missing
        emit combo->activated(i);
    }
    tippen(p->box(M::mar_ndick), s("3"));
    EXPECT_EQ(p->material->currentData().toLongLong(), blech);
    EXPECT_EQ(p->box(M::mar_npreis)->text(), s("2"));
}

TEST_P(LaserForms, MachinesPageLinksAMaterialToCuttingParameters) {
    const qint64 mas = insert(s("maschinen"), s("mas_nid"), {{s("mas_cbez"), s("Laser 1")}});
    const qint64 satz = insert(s("martikel"), s("ma2_nid"), {{s("ma2_nmasid"), mas}, {s("ma2_cbez"), s("S235 3 mm")},
                                                             {s("ma2_nstdsatz"), 120}, {s("ma2_nduese"), 1.5}, {s("ma2_ndruck"), 12}});
    const qint64 blech = artikel(s("B-1"), {{s("art_nfert"), 0}});
    {
        auto form = oeffnen(blech);
        ASSERT_TRUE(form->geoeffnet());
        auto* p = seite<MaschinenSeite>(*form, "Maschinendaten");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->liste->rowCount(), 0);
        p->hinzufuegen->click();
        ASSERT_EQ(p->liste->rowCount(), 1);
        EXPECT_TRUE(p->liste->item(0, 0)->text().isEmpty()) << "empty until chosen";
        const int i = p->parameter->findData(satz);
        ASSERT_GT(i, 0);
        p->parameter->setCurrentIndex(i);
        emit p->parameter->activated(i);
        EXPECT_EQ(p->liste->item(0, 1)->text(), s("Laser 1"));
        EXPECT_EQ(p->werte[2]->text(), s("120,00"));
        EXPECT_EQ(p->werte[8]->text(), s("12,00"));
        EXPECT_TRUE(p->werte[0]->isReadOnly());
        p->hinzufuegen->click();
        messages.answerMessage(frame::ResultYes);
        p->loeschen->click();
        EXPECT_EQ(p->liste->rowCount(), 1);
        bild("maschinendaten");
        ASSERT_TRUE(form->okClick());
    }
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artschneid WHERE asc_nartid = ? AND asc_nma2id = ?"), {blech, satz}).toInt(), 1);
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artschneid")).toInt(), 1);
    auto form = oeffnen(blech);
    auto* p = seite<MaschinenSeite>(*form, "Maschinendaten");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->liste->rowCount(), 1);
    EXPECT_EQ(p->werte[0]->text(), s("S235 3 mm"));
}

// The header of a part of its own: the customer brings the cash discount of its first payment
// term (an impossible one is refused), the dimension text goes through the text editor, the
// date and "nicht mehr verwenden" are saved with the form.
TEST_P(LaserForms, TheHeaderTakesTheCustomersCashDiscountAndTheDimensionText) {
    const qint64 drei = kunde("KUNDE3", 3);
    const qint64 ohne = kunde("OHNE", std::nullopt);
    kunde("HUNDERT", 100);
    const qint64 art = artikel(s("L-1"), {{s("art_nfert"), 5}, {s("art_nmenge"), 1}});
    auto form = oeffnen(art);
    ASSERT_TRUE(form->geoeffnet());
    auto* p = seite<LaserkalkSeite>(*form, "Laserkalkulation");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->kunden->isVisibleTo(p));
    EXPECT_TRUE(p->nichtMehrVerwenden->isVisibleTo(p));
    EXPECT_EQ(p->datum->text(), QDate::currentDate().toString(s("dd.MM.yyyy")));
    // 98.00 before the cash discount: material only.
    tippen(p->box(M::mar_nmatauf), s("0"));
    tippen(p->box(M::mar_ngew), s("49"));
    tippen(p->box(M::mar_npreis), s("2"));
    struct Fall {
        const char* match;
        const char* skonto;  // the record's cash discount afterwards
        const char* betrag;  // its amount on 98.00
        bool meldung;
    };
    for (const Fall& f : {Fall{"KUNDE3", "3", "3,03", false}, Fall{"OHNE", "3", "3,03", false}, Fall{"HUNDERT", "3", "3,03", true}}) {
        SCOPED_TRACE(f.match);
        const qsizetype vorher = messages.shownTexts().size();
        if (f.meldung)
            messages.answerMessage(frame::ResultOk);
        tippen(p->kunden->textBox(), s(f.match));
        EXPECT_FALSE(p->kunden->textBox()->hasFocus()) << "accepted: the focus moves on";
        EXPECT_EQ(p->box(M::mar_nskonto)->text(), s(f.skonto));
        EXPECT_EQ(p->figur(s("skonto2"))->text(), s(f.betrag));
        EXPECT_EQ(messages.shownTexts().size() > vorher, f.meldung);
        if (f.meldung) {
            EXPECT_EQ(messages.shownTexts().back(), s("Skonto muss unter 100 % liegen"));
        }
    }
    tippen(p->kunden->textBox(), s("OHNE"));
    ASSERT_FALSE(p->kunden->textBox()->hasFocus());
    aktiv(*form);
    textEditorSchreibt(s("200 x 100 x 3"));
    p->abmessungenKnopf->click();
    EXPECT_EQ(p->abmessungen->text(), s("200 x 100 x 3"));
    p->nichtMehrVerwenden->click();
    const QDate spaeter = QDate::currentDate().addDays(3);
    tippen(p->datum, spaeter.toString(s("dd.MM.yyyy")));
    ASSERT_FALSE(p->datum->hasFocus()) << "accepted: the focus moves on";
    bild("laserkalkulation_kopf");
    messages.answerMessage(frame::ResultYes);  // the sales price is below the cost
    ASSERT_TRUE(form->okClick());
    EXPECT_EQ(scalar(s("SELECT art_nadrid FROM artikel WHERE art_nid = ?"), {art}).toLongLong(), ohne);
    EXPECT_NE(ohne, drei);
    EXPECT_TRUE(scalar(s("SELECT art_lerledigt FROM artikel WHERE art_nid = ?"), {art}).toBool());
    EXPECT_EQ(scalar(s("SELECT arz_cabmess FROM artzusatz WHERE arz_nartid = ?"), {art}).toString().trimmed(), s("200 x 100 x 3"));
    EXPECT_EQ(feld("SELECT mar_nskonto FROM masartikel WHERE mar_nid = ?", {art}), d("3"));
    EXPECT_EQ(scalar(s("SELECT mar_ddatum FROM masartikel WHERE mar_nid = ?"), {art}).toDate(), spaeter);
}

// A laser calculation of a sales position has neither customer nor "nicht mehr verwenden".
TEST_P(LaserForms, APositionsCalculationShowsNoCustomer) {
    const qint64 auf = insert(s("auftrag"), s("auf_nid"), {});
    const qint64 adt = insert(s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auf}, {s("adt_nmenge"), 4}});
    const qint64 art = artikel(s("L-1"), {{s("art_nfert"), 3}, {s("art_nadtid"), adt}});
    auto form = oeffnen(art);
    ASSERT_TRUE(form->geoeffnet());
    auto* p = seite<LaserkalkSeite>(*form, "Laserkalkulation");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->kunden->isVisibleTo(p));
    EXPECT_FALSE(p->nichtMehrVerwenden->isVisibleTo(p));
    EXPECT_TRUE(p->datum->isVisibleTo(p));
}

// A double click in the grid edits the step's remark; the row is written with it at once.
TEST_P(LaserForms, ADoubleClickInTheWorkStepGridEditsTheRemark) {
    const qint64 schritt = insert(s("arbeitsschritte"), s("arb_nid"),
                                  {{s("arb_ckbez"), s("Entgraten")}, {s("arb_llaser"), true}, {s("arb_nstdsatz"), 60}});
    const qint64 art = artikel(s("L-1"), {{s("art_nfert"), 5}, {s("art_nmenge"), 1}});
    auto form = oeffnen(art);
    ASSERT_TRUE(form->geoeffnet());
    auto* p = seite<LaserkalkSeite>(*form, "Laserkalkulation");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->lohn->rowCount(), 1);
    aktiv(*form);
    textEditorSchreibt(s("beidseitig entgraten"));
    emit p->lohn->cellDoubleClicked(0, 1);
    EXPECT_EQ(scalar(s("SELECT sol_mbem FROM sollzeit WHERE sol_nartid = ? AND sol_narbid = ?"), {art, schritt}).toString().trimmed(),
              s("beidseitig entgraten"));
    EXPECT_EQ(p->lohn->toolTip(), s("beidseitig entgraten"));
    EXPECT_EQ(p->lohn->item(0, 1)->toolTip().trimmed(), s("beidseitig entgraten"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LaserForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
