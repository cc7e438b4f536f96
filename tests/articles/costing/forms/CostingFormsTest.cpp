// The article form's routing and costing pages and the table costing form, offscreen, on both
// engines: opened, edited, saved and opened again.
#include "tests/articles/ArticleTenant.h"
#include "tests/articles/ArtikelFormSetup.h"

#include "app/ArticlePriceForms.h"
#include "app/CostingForms.h"
#include "articles/bom/Registration.h"
#include "articles/costing/Registration.h"
#include "articles/costing/KalkUebernahme.h"
#include "articles/costing/forms/KalkWertControls.h"
#include "articles/costing/forms/KalkulationSeite.h"
#include "articles/costing/forms/TabKalkulationForm.h"
#include "articles/costing/forms/VorgabezeitenSeite.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeiten.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/forms/Staffelpreisblock.h"
#include "articles/forms/StaffelpreiseSeite.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/nav/EntryForms.h"
#include "frame/locks/Sperren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "tests/support/Tippen.h"
#include "tests/support/Nachschlagetypen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace mivo::test {
namespace {

using articles::ArtikelAufruf;
using articles::ArtikelForm;
using articles::costing::KalkulationSeite;
using articles::costing::VorgabezeitenSeite;
using db::Decimal;

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return *Decimal::parse(s(t)); }

class Sperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

class CostingForms : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"stueckliste", "sollzeit", "artzusatz", "kategorie2", "auftrag", "auftragdetail", "adtzusatz",
                                 "artpreis", "artlager", "lagerplatz", "artikel_vpe", "stugrp", "ntabelle", "artikellng", "postexte",
                                 "kalkpara", "artikel_aufgaben", "sprachen", "uiconfig", "masartikel", "arbeitsschritte",
                                 "fertigungsstufe", "bestell", "adresse", "kalk", "kalk_werte", "kalk_positionen"});
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(s("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        articles::bom::registerBomServices();
        articles::costing::registerCostingServices();
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        app::registerCostingForms();
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
    }
    void TearDown() override {
        frame::setArticlePriceCalculator({});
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
            form->resize(1400, 900);
            form->show();
        }
        return form;
    }
    qint64 artikel(const QString& nummer, QVariantMap v = {}) {
        v.insert(s("art_nfert"), v.value(s("art_nfert"), 1));
        v.insert(s("art_nnr"), nummer);
        v.insert(s("art_ckbez"), s("Artikel ") + nummer);
        const qint64 id = insert(s("artikel"), s("art_nid"), v);
        insert(s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), id}});
        return id;
    }
    qint64 schritt(const char* name, int satz) {
        return insert(s("arbeitsschritte"), s("arb_nid"), {{s("arb_ckbez"), s(name)}, {s("arb_cbez"), s(name)}, {s("arb_nstdsatz"), satz}});
    }
    qint64 zeit(qint64 art, qint64 arb, QVariantMap v) {
        v.insert(s("sol_nartid"), art);
        v.insert(s("sol_narbid"), arb);
        return insert(s("sollzeit"), s("sol_nid"), v);
    }
    template <class Seite>
    Seite* seite(ArtikelForm& form, const char* caption) {
        EXPECT_TRUE(form.seiten->zeigen(s(caption)));
        auto* c = form.seiten->inhalt<articles::ContainerSeite>(s(caption));
        return c ? qobject_cast<Seite*>(c->container()) : nullptr;
    }
    Decimal feld(const char* sql, const QVariantList& p) { return db::fromVariant(scalar(s(sql), p)).toDecimal(); }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    Sperrdialog sperrdialog;
    test::Nachschlagetypen typen;
};

// The routing example: (Te 2, q 1) and (Te 3, Tr 30, q 2) at 60 give Te 8, Tr 30 and 38.00; a
// time typed on the page is saved with the form and shown again after reopening; a time field
// left unchanged in hours keeps its stored minutes.
TEST_P(CostingForms, RoutingPageShowsEditsSavesAndReopens) {
    const qint64 saegen = schritt("Sägen", 60), bohren = schritt("Bohren", 60);
    const qint64 x = artikel("X-1");
    zeit(x, saegen, {{s("sol_nte"), 2}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 60}, {s("sol_npos"), 1}});
    const qint64 zweite =
        zeit(x, bohren, {{s("sol_nte"), 10}, {s("sol_ntr"), 30}, {s("sol_nmenge"), 2}, {s("sol_nstdsatz"), 60}, {s("sol_npos"), 2}});
    {
        auto form = oeffnen(x);
        ASSERT_TRUE(form->geoeffnet());
        auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->zeilen().size(), 2u);
        ASSERT_TRUE(p->zeileWaehlen(zweite));
        EXPECT_EQ(p->findChild<QLineEdit*>(s("soll_te"))->text(), s("10,000"));
        // Te 3 instead of 10: the totals of the example.
        tippen(p->findChild<QLineEdit*>(s("soll_te")), s("3"));
        p->update();
        EXPECT_EQ(p->summen().te, d("8"));
        EXPECT_EQ(p->summen().tr, d("30"));
        EXPECT_EQ(p->summen().lohnkosten, d("38.00"));
        EXPECT_EQ(p->lohnkosten->text(), s("38,00 €"));
        // Hours shown: 3 min shows 0,0500 h; leaving it unchanged keeps 3 minutes exactly, a
        // stored 10 min shown as 0,1667 stays 10 (not 10.002).
        p->einheitSetzen(articles::costing::Zeiteinheit::Stunden);
        ASSERT_TRUE(p->zeileWaehlen(zweite));
        EXPECT_EQ(p->findChild<QLineEdit*>(s("soll_te"))->text(), s("0,0500"));
        form->session().cursor(s("sollzeit"))->setValue(s("sol_nte"), db::Value::numeric(d("10"), 3));
        p->auffrischen();
        EXPECT_EQ(p->findChild<QLineEdit*>(s("soll_te"))->text(), s("0,1667"));
        tippen(p->findChild<QLineEdit*>(s("soll_te")), p->findChild<QLineEdit*>(s("soll_te"))->text());
        EXPECT_EQ(form->session().cursor(s("sollzeit"))->value(s("sol_nte")).toDecimal(), d("10"));
        tippen(p->findChild<QLineEdit*>(s("soll_te")), s("0,05"));
        p->einheitSetzen(articles::costing::Zeiteinheit::Minuten);
        // Workers outside 0 to 4 are refused, the row unchanged.
        messages.answerMessage(frame::ResultOk);
        tippen(p->werker, s("5"));
        EXPECT_EQ(messages.shown().back().text, s("Anzahl Werker muss zwischen 1 und 4 sein"));
        EXPECT_EQ(form->session().cursor(s("sollzeit"))->value(s("sol_nwerker")).toInt(), 0);
        tippen(p->werker, s("4"));
        ASSERT_TRUE(form->okClick());
    }
    EXPECT_EQ(feld("SELECT sol_nte FROM sollzeit WHERE sol_nid = ?", {zweite}), d("3"));
    auto form = oeffnen(x);
    auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->summen().lohnkosten, d("38.00"));
    EXPECT_EQ(scalar(s("SELECT sol_nwerker FROM sollzeit WHERE sol_nid = ?"), {zweite}).toInt(), 4);
    // The list holds the material line "Allgemein" with both steps.
    ASSERT_EQ(p->liste->topLevelItemCount(), 1);
    EXPECT_EQ(p->liste->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(p->liste->topLevelItem(0)->child(1)->text(6), s("36,00 €"));
}

// A new row of a stored article is committed at once under the normal rules; one of an article
// not yet stored stays in the buffer.
TEST_P(CostingForms, AddingARowCommitsOnlyForAStoredArticle) {
    const qint64 x = artikel("X-1");
    auto form = oeffnen(x);
    auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
    ASSERT_NE(p, nullptr);
    p->hinzufuegen();
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ?"), {x}).toInt(), 1);
    form->stand().lneuerdatensatz = true;
    form->stand().lsaved = false;
    p->hinzufuegen();
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ?"), {x}).toInt(), 1);
    EXPECT_TRUE(form->session().cursor(s("sollzeit"))->hasPendingChanges());
}

// A row added, its step chosen and its values typed shows in the list as soon as "Übernehmen"
// is pressed, on the same page: for a stored article the row is committed; for a new one it
// waits in the buffer, so that Cancel leaves no row behind and OK stores it with the article.
TEST_P(CostingForms, RoutingRowTakenOverIsListedAtOnce) {
    const qint64 saegen = schritt("Sägen", 60);
    const qint64 bohren = schritt("Bohren", 65);
    enum class Fall { Gespeichert, NeuAbgebrochen, NeuGespeichert };
    for (const Fall fall : {Fall::Gespeichert, Fall::NeuAbgebrochen, Fall::NeuGespeichert}) {
        const bool neu = fall != Fall::Gespeichert;
        SCOPED_TRACE(int(fall));
        std::unique_ptr<ArtikelForm> form;
        if (neu) {
            ArtikelAufruf aufruf;
            aufruf.nsubtype = 1;
            form = std::make_unique<ArtikelForm>(artikelFormSetup(*db, locks.get(), &sperrdialog), aufruf, false,
                                                 [](const QString&, int) { return true; });
            ASSERT_TRUE(form->geoeffnet());
            form->show();
        } else {
            const qint64 x = artikel("X-1");
            zeit(x, saegen, {{s("sol_nte"), 2}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 60}, {s("sol_npos"), 1}});
            form = oeffnen(x);
        }
        auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->liste->topLevelItemCount(), 1);
        const int vorher = p->liste->topLevelItem(0)->childCount();

        QTest::mouseClick(p->neu, Qt::LeftButton);
        ASSERT_TRUE(p->arbeitsschritt->isEnabled());
        test::tippen(p->arbeitsschritt->textBox(), s("Boh"));
        ASSERT_EQ(p->arbeitsschritt->value(), bohren);
        ASSERT_EQ(p->arbeitsschritt->textBox()->text().trimmed(), s("Bohren"));
        // The step's rate came with it.
        EXPECT_EQ(p->satz->text(), s("65,00"));
        test::tippen(p->stueck, s("7"));
        test::tippen(p->ruesten, s("15"));
        test::tippen(p->satz, s("70"));
        // The last box is left by the click on the button, as a user leaves it.
        ASSERT_TRUE(test::fokussieren(p->menge));
        QTest::keyClick(p->menge, Qt::Key_A, Qt::ControlModifier);
        test::tasten(p->menge, s("3"));
        QTest::mouseClick(p->uebernehmenKnopf, Qt::LeftButton);
        QApplication::processEvents();

        ASSERT_EQ(p->liste->topLevelItemCount(), 1);
        QTreeWidgetItem* allgemein = p->liste->topLevelItem(0);
        ASSERT_EQ(allgemein->childCount(), vorher + 1) << "listed without a change of page";
        QTreeWidgetItem* zeile = allgemein->child(vorher);
        EXPECT_EQ(zeile->text(1), s("Bohren"));
        EXPECT_EQ(zeile->text(2), s("3 x 7,000 min"));
        EXPECT_EQ(zeile->text(3), s("15,000 min"));
        EXPECT_EQ(zeile->text(5), s("70,00 €"));
        const qint64 art = form->session().cursor(s("artikel"))->id();
        const QVariantList wo{art, bohren};
        if (neu) {
            const char* gespeichert = "SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ? AND sol_narbid = ?";
            EXPECT_EQ(scalar(s(gespeichert), wo).toInt(), 0) << "waits for the article's save";
            if (fall == Fall::NeuAbgebrochen) {
                messages.answerMessage(frame::ResultYes);
                EXPECT_TRUE(form->cancelClick());
                EXPECT_EQ(scalar(s(gespeichert), wo).toInt(), 0) << "Cancel leaves no row";
            } else {
                ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
                EXPECT_EQ(feld("SELECT sol_nte FROM sollzeit WHERE sol_nartid = ? AND sol_narbid = ?", wo), d("7"));
            }
        } else {
            EXPECT_EQ(feld("SELECT sol_nte FROM sollzeit WHERE sol_nartid = ? AND sol_narbid = ?", wo), d("7"));
            EXPECT_EQ(feld("SELECT sol_nstdsatz FROM sollzeit WHERE sol_nartid = ? AND sol_narbid = ?", wo), d("70"));
        }
    }
}

// "Fertigungsstufe" is the stage lookup: a step chosen brings its stage into it, a stage typed
// over it is stored by "Übernehmen" and shown again when the article is opened again.
TEST_P(CostingForms, TheProductionStageIsTypedIntoItsLookupAndTakenOver) {
    const auto stufe = [&](const char* name) { return insert(s("fertigungsstufe"), s("fer_nid"), {{s("fer_cbez"), s(name)}}); };
    const qint64 saegen = stufe("Sägen"), lackieren = stufe("Lackieren");
    const qint64 bohren = schritt("Bohren", 60);
    db->exec(s("UPDATE arbeitsschritte SET arb_nferid = ? WHERE arb_nid = ?"), {saegen, bohren});
    const qint64 x = artikel("X-1");
    const qint64 zeile = zeit(x, 0, {{s("sol_nte"), 2}, {s("sol_nmenge"), 1}, {s("sol_npos"), 1}});
    struct Fall {
        const char* getippt;  // nullptr: the step's stage stays
        qint64 gespeichert;
        const char* gezeigt;
    };
    for (const Fall& c : {Fall{nullptr, saegen, "Sägen"}, Fall{"lack", lackieren, "Lackieren"}, Fall{"Säg", saegen, "Sägen"}}) {
        SCOPED_TRACE(c.getippt ? c.getippt : "Schritt");
        {
            auto form = oeffnen(x);
            ASSERT_TRUE(form->geoeffnet());
            auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(p->zeileWaehlen(zeile));
            if (!c.getippt) {
                test::tippen(p->arbeitsschritt->textBox(), s("Boh"));
                ASSERT_EQ(p->arbeitsschritt->value(), bohren);
                EXPECT_EQ(p->fertigungsstufe->textBox()->text().trimmed(), s("Sägen")) << "the step's stage";
            } else {
                ASSERT_TRUE(p->fertigungsstufe->isEnabled());
                test::tippen(p->fertigungsstufe->textBox(), s(c.getippt));
                EXPECT_EQ(p->fertigungsstufe->value(), c.gespeichert);
            }
            QTest::mouseClick(p->uebernehmenKnopf, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(scalar(s("SELECT sol_nferid FROM sollzeit WHERE sol_nid = ?"), {zeile}).toLongLong(), c.gespeichert);
            form->cancelClick();
        }
        auto form = oeffnen(x);
        auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->zeileWaehlen(zeile));
        EXPECT_EQ(p->fertigungsstufe->value(), c.gespeichert);
        EXPECT_EQ(p->fertigungsstufe->textBox()->text().trimmed(), s(c.gezeigt));
        form->cancelClick();
    }
}

// At the form's narrowest the time, rate and count boxes hold their values, in minutes and in
// hours.
TEST_P(CostingForms, RoutingBoxesHoldTheirValuesAtTheNarrowestForm) {
    const qint64 saegen = schritt("Sägen", 60);
    const qint64 x = artikel("X-1");
    const qint64 zeile = zeit(x, saegen, {{s("sol_nte"), 1250}, {s("sol_ntr"), 1250}, {s("sol_nmenge"), 1234.5}, {s("sol_nstdsatz"), 1234.5},
                                          {s("sol_nstdsatz2"), 99.5}, {s("sol_npos"), 1234}, {s("sol_npuffer"), 120}, {s("sol_nwerker"), 4}});
    auto form = oeffnen(x);
    auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
    ASSERT_NE(p, nullptr);
    form->resize(form->minimumSizeHint());
    QApplication::processEvents();
    for (QRadioButton* einheit : {p->minuten, p->stunden}) {
        SCOPED_TRACE(einheit->text().toStdString());
        einheit->click();
        ASSERT_TRUE(p->zeileWaehlen(zeile));
        QApplication::processEvents();
        for (QLineEdit* box : std::initializer_list<QLineEdit*>{p->stueck, p->ruesten, p->satz, p->satz2, p->menge, p->reihenfolge,
                                                                p->puffer, p->werker}) {
            ASSERT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 8)
                << box->objectName().toStdString() << " " << box->text().toStdString();
        }
    }
    EXPECT_EQ(p->stueck->text(), s("20,8333")) << "1250 min in hours";
    EXPECT_EQ(p->satz->text(), s("1234,50"));
}

// The list variant: Te 6, q 2, Tr 30 at R 60 and R3 90 give 57.00; showing "Werker 2" makes the
// step's worker row with its shared fields; deleting the main row takes the worker row along.
TEST_P(CostingForms, RoutingListWithWorkerRowsAndTheSetUpRate) {
    ASSERT_TRUE(frame::saveglobsetting(s("vorgabezeit_neu"), s("1")));
    const qint64 arb = schritt("Schweißen", 60);
    const qint64 x = artikel("X-1");
    const qint64 haupt = zeit(x, arb, {{s("sol_nte"), 6}, {s("sol_ntr"), 30}, {s("sol_nmenge"), 2}, {s("sol_nstdsatz"), 60},
                                       {s("sol_nstdsatz3"), 90}, {s("sol_npos"), 3}, {s("sol_mbem"), s("Naht")}});
    auto form = oeffnen(x);
    auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), s("vorgabezeiten2"));
    EXPECT_EQ(p->summen().lohnkosten, d("57.00"));
    ASSERT_EQ(p->liste->topLevelItemCount(), 1);
    EXPECT_EQ(p->liste->topLevelItem(0)->child(0)->text(6), s("57,00 €"));
    ASSERT_TRUE(p->zeileWaehlen(haupt));
    p->werkerTabs->setCurrentIndex(1);
    db::Cursor* c = form->session().cursor(s("sollzeit"));
    EXPECT_EQ(c->value(s("sol_nsolid")).toInt(), haupt);
    EXPECT_EQ(c->value(s("sol_nwerker")).toInt(), 2);
    EXPECT_EQ(c->value(s("sol_npos")).toInt(), 3);
    EXPECT_EQ(c->value(s("sol_narbid")).toInt(), arb);
    EXPECT_EQ(c->value(s("sol_mbem")).toString().trimmed(), s("Naht"));
    EXPECT_EQ(c->value(s("sol_nte")).toDecimal(), Decimal());
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nsolid = ?"), {haupt}).toInt(), 1) << "stored article: committed";
    // The worker row counts in the totals but is not listed.
    EXPECT_EQ(p->liste->topLevelItem(0)->childCount(), 1);
    p->werkerTabs->setCurrentIndex(0);
    EXPECT_EQ(c->id(), haupt);
    messages.answerMessage(frame::ResultYes);
    p->loeschen();
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM sollzeit WHERE row_deleted = ?"), {false}).toInt(), 0);
}

// The costing page: labour 38.00 with 10 % "vom Hundert" and 20 % "im Hundert"; a tenth per
// divisor 10 taken into the article; the surcharge edited on the page is saved and shown again.
TEST_P(CostingForms, CostingPageTakesThePriceOverAndKeepsTheSurcharges) {
    const qint64 arb = schritt("Sägen", 60);
    const qint64 x = artikel("X-1", {{s("art_nvpe"), 10}});
    zeit(x, arb, {{s("sol_nte"), 2}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 60}});
    zeit(x, arb, {{s("sol_nte"), 3}, {s("sol_ntr"), 30}, {s("sol_nmenge"), 2}, {s("sol_nstdsatz"), 60}});
    insert(s("kalkpara"), s("kal_nid"), {{s("kal_nartid"), x}, {s("kal_npara1"), 10}, {s("kal_npar11"), 1}});
    {
        auto form = oeffnen(x);
        auto* k = seite<KalkulationSeite>(*form, "Kalkulation");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->summeLohn->text(), s("38,00"));
        EXPECT_EQ(k->kalkpreisWert(), d("41.80"));
        // 20 % "im Hundert" typed as the second surcharge: 41.80 / 0.8 = 52.25.
        auto* satz2 = k->zuschlagSatz[1];
        tippen(satz2, s("20"));
        ASSERT_FALSE(satz2->hasFocus()) << "accepted: the focus moves on";
        form->session().cursor(s("kalkpara"))->setValue(s("kal_npar12"), qint64(2));
        k->preiseRechnen();
        EXPECT_EQ(k->kalkpreisWert(), d("52.25"));
        EXPECT_EQ(k->p[1]->text(), s("10,45"));
        k->uebernehmen();
        EXPECT_EQ(feld("SELECT art_nvk FROM artikel WHERE art_nid = ?", {x}), d("5.23")) << "a tenth by the divisor";
        ASSERT_TRUE(form->okClick());
    }
    EXPECT_EQ(feld("SELECT kal_npara2 FROM kalkpara WHERE kal_nartid = ?", {x}), d("20"));
    ASSERT_TRUE(frame::saveglobsetting(s("dbsatz"), s("1;2;3;4;5;6;7")));
    auto form = oeffnen(x);
    auto* k = seite<KalkulationSeite>(*form, "Kalkulation");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->kalkpreisWert(), d("52.25"));
    ASSERT_EQ(k->dbKnoepfe.size(), 6u) << "seven rates, six buttons";
    EXPECT_EQ(k->dbKnoepfe.back()->text(), s("6"));
    // A batch of 50 spreads the set-up: "Übernehmen" takes the batch column's price per piece.
    tippen(k->losgroesse, s("50"));
    ASSERT_FALSE(k->losgroesse->hasFocus()) << "accepted: the focus moves on";
    k->neuRechnen();
    EXPECT_NE(k->losKalkpreisWert(), k->kalkpreisWert());
    k->uebernehmen();
    EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_nvk")).toDecimal(),
              *articles::costing::preisJeTeilung(k->losKalkpreisWert(), d("10")).rescaled(2));
    // The quick choice sets the further surcharge.
    k->dbKnoepfe[4]->click();
    EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_ndb")).toDecimal(), d("5"));
}

// The bound position takes the price at its discount and surcharge; a failed save of the
// position is said.
TEST_P(CostingForms, TakingThePriceIntoTheBoundPosition) {
    const qint64 beleg = insert(s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("A-1")}});
    const qint64 pos = insert(s("auftragdetail"), s("adt_nid"),
                              {{s("adt_naufid"), beleg}, {s("adt_nmenge"), 1}, {s("adt_nrab"), 5}, {s("adt_nvpe"), 1}});
    const qint64 arb = schritt("Sägen", 60);
    const qint64 x = artikel("K-1", {{s("art_nfert"), 4}, {s("art_nadtid"), pos}});
    zeit(x, arb, {{s("sol_nte"), 120}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 60}});
    auto form = oeffnen(x);
    auto* k = seite<KalkulationSeite>(*form, "Kalkulation");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->kalkpreisWert(), d("120.00"));
    EXPECT_FALSE(k->losgroessen->isVisible());
    k->uebernehmen();
    EXPECT_EQ(feld("SELECT adt_nvko FROM auftragdetail WHERE adt_nid = ?", {pos}), d("120.00"));
    EXPECT_EQ(feld("SELECT adt_nvk FROM auftragdetail WHERE adt_nid = ?", {pos}), d("114.00"));
    ASSERT_TRUE(db->exec(s("UPDATE auftragdetail SET adt_nrab = 0, adt_ntz = 10 WHERE adt_nid = ?"), {pos}).isActive());
    k->uebernehmen();
    EXPECT_EQ(feld("SELECT adt_nvk FROM auftragdetail WHERE adt_nid = ?", {pos}), d("132.00"));
    EXPECT_FALSE(form->stand().kalkchanged.isZero());
}

// The table costing: one control per active field, a stored value shown, an edit stored on OK
// in one commit and shown again; a field without definition leaves its control alone.
TEST_P(CostingForms, TableCostingStoresItsValuesOnOk) {
    const qint64 dicke = insert(s("kalk"), s("kal_nid"), {{s("kal_ntype"), 1}, {s("kal_cname"), s("Dicke")}, {s("kal_ctyp"), s("N")}});
    insert(s("kalk"), s("kal_nid"), {{s("kal_ntype"), 1}, {s("kal_cname"), s("Werkstoff")}, {s("kal_ctyp"), s("C")},
                                     {s("kal_mauswa"), s("S235\nS355")}});
    insert(s("kalk"), s("kal_nid"), {{s("kal_ntype"), 0}, {s("kal_cname"), s("Alt")}});
    const qint64 owner = -42;
    insert(s("kalk_werte"), s("kaw_nid"), {{s("kaw_nkalid"), dicke}, {s("kaw_nartid"), owner}, {s("kaw_cwert"), s("2,50")}});
    const auto setup = [&] {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s("kalkulation");
        return f;
    };
    {
        articles::costing::TabKalkulationForm form(setup(), owner);
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        ASSERT_EQ(form.texte.size(), 1u);
        ASSERT_EQ(form.auswahlen.size(), 1u);
        articles::costing::KalkTxt* t = form.texte[0];
        EXPECT_EQ(t->text(), s("2,50"));
        EXPECT_EQ(form.kalkulation().curGeneralValues().value(s("dicke")).toString(), s("2.50")) << "the raw value";
        ASSERT_TRUE(fokussieren(t));
        EXPECT_EQ(form.kalkulation().cUnchangedValue, s("2,50"));
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        tasten(t, s("3,25"));
        QTest::keyClick(t, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(t->hasFocus());
        EXPECT_EQ(t->text(), s("3,25"));
        articles::costing::KalkWertStand fehlt;
        fehlt.ccontrolsource = s("Alt");
        EXPECT_FALSE(articles::costing::txtLaden(form.kalkulation(), fehlt)) << "inactive field";
        ASSERT_TRUE(form.okClick());
    }
    EXPECT_EQ(scalar(s("SELECT kaw_cwert FROM kalk_werte WHERE kaw_nkalid = ? AND kaw_nartid = ?"), {dicke, owner}).toString().trimmed(),
              s("3,25"));
    articles::costing::TabKalkulationForm form(setup(), owner);
    EXPECT_EQ(form.texte[0]->text(), s("3,25"));
    EXPECT_TRUE(nav::entryFormRegistered(s("kalkulation"))) << "the article form's \"Tab.Kalkulation\" opens it by name";
}

// Pictures of the routing page, the costing page and the table costing, for a look at their
// layout; only when a folder for them is named (MIVO_SHOT_DIR).
TEST_P(CostingForms, Pictures) {
    const QString ziel = qEnvironmentVariable("MIVO_SHOT_DIR");
    if (ziel.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no picture folder";
    const qint64 stufe = insert(s("fertigungsstufe"), s("fer_nid"), {{s("fer_cbez"), s("Zuschnitt")}});
    const qint64 saegen = schritt("Sägen", 60), bohren = schritt("Bohren", 65), schweissen = schritt("Schweißen", 72);
    const qint64 rohr = artikel("R-40", {{s("art_nfert"), 0}, {s("art_nek"), 12}});
    const qint64 x = artikel("GEL-100", {{s("art_nfert"), 2}, {s("art_nmenge"), 50}, {s("art_nvpe"), 1}});
    insert(s("stueckliste"), s("stu_nid"), {{s("stu_nartid"), x}, {s("stu_nuartid"), rohr}, {s("stu_nmenge"), 4}, {s("stu_cpos"), s("10")},
                                            {s("stu_cartbez"), s("Rohr 40x40x2")}, {s("stu_nek"), 12}, {s("stu_npreis"), 12},
                                            {s("stu_nkalk1"), 1.2}, {s("stu_ngew"), 2.3}, {s("stu_lgew"), true}});
    zeit(x, saegen, {{s("sol_nte"), 2}, {s("sol_nmenge"), 4}, {s("sol_nstdsatz"), 60}, {s("sol_npos"), 1}, {s("sol_nferid"), stufe}});
    zeit(x, bohren, {{s("sol_nte"), 3}, {s("sol_ntr"), 30}, {s("sol_nmenge"), 2}, {s("sol_nstdsatz"), 60}, {s("sol_npos"), 2},
                     {s("sol_nferid"), stufe}});
    zeit(x, schweissen, {{s("sol_nte"), 12}, {s("sol_ntr"), 15}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 72}, {s("sol_npos"), 3}});
    insert(s("kalkpara"), s("kal_nid"), {{s("kal_nartid"), x}, {s("kal_cpara1"), s("Gemeinkosten")}, {s("kal_npara1"), 10},
                                         {s("kal_npar11"), 1}, {s("kal_cpara2"), s("Gewinn")}, {s("kal_npara2"), 15}, {s("kal_npar12"), 2}});
    ASSERT_TRUE(frame::saveglobsetting(s("dbsatz"), s("0;2,5;5;10")));
    context->context().user.luseradmin = true;
    context->context().user.nuserlogin = 1;
    const auto bild = [&](QWidget& w, const char* name) {
        w.show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        ASSERT_TRUE(w.grab().save(QDir(ziel).filePath(s(name))));
    };
    {
        auto form = oeffnen(x);
        auto* p = seite<VorgabezeitenSeite>(*form, "Lohnkosten");
        ASSERT_NE(p, nullptr);
        p->zeileWaehlen(p->zeilen()[1].solNid);
        bild(*form, "64_routing.png");
        auto* k = seite<KalkulationSeite>(*form, "Kalkulation");
        ASSERT_NE(k, nullptr);
        bild(*form, "64_costing.png");
    }
    for (const char* f : {"Blechdicke", "Schnittlänge", "Stückzahl"})
        insert(s("kalk"), s("kal_nid"), {{s("kal_ntype"), 1}, {s("kal_cname"), s(f)}, {s("kal_ctyp"), s("N")}});
    insert(s("kalk"), s("kal_nid"), {{s("kal_ntype"), 1}, {s("kal_cname"), s("Werkstoff")}, {s("kal_mauswa"), s("S235JR\nS355J2\n1.4301")}});
    for (int i = 1; i <= 3; ++i)
        insert(s("kalk_positionen"), s("kap_nid"), {{s("kap_nartid"), -x}, {s("kap_norder"), i}});
    ui::FormSetup f;
    f.database = db.get();
    f.formName = s("kalkulation");
    articles::costing::TabKalkulationForm tab(f, -x);
    tab.texte[0]->setText(s("3,00"));
    bild(tab, "64_kalkulation.png");
}

// The quantity breaks priced by the costing page: a set-up of 60 minutes at 60 an hour spreads
// over the tier's quantity; quantity 0 gives 0; the recalculation asks first and No changes
// nothing.
TEST_P(CostingForms, QuantityBreaksArePricedByTheCosting) {
    context->context().paths.cdatapath = folder.path();  // the feature switches' file of this test
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen Staffelpreise vom 27.05.2015"), s("1")));
    app::registerArticlePriceForms();
    const qint64 arb = schritt("Rüsten", 60);
    const qint64 x = artikel("K-1", {{s("art_nfert"), 4}, {s("art_nmeng1"), 10}, {s("art_nmeng2"), 50}, {s("art_nvk3"), 7}});
    zeit(x, arb, {{s("sol_ntr"), 60}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 60}});
    {
        auto form = oeffnen(x);
        ASSERT_TRUE(form->geoeffnet());
        auto* seite = this->seite<articles::StaffelpreiseSeite>(*form, "Staffelpreise");
        ASSERT_NE(seite, nullptr);
        articles::Staffelpreisblock& b = *seite->block;
        db::Cursor& a = *form->session().cursor(s("artikel"));
        const auto preis = [&](int i) { return a.value(s("art_nvk%1").arg(i)).toDecimal(); };
        messages.answerMessage(frame::ResultNo);
        b.alleNeuBerechnen();
        EXPECT_EQ(preis(3), d("7")) << "No: nothing changes";
        messages.answerMessage(frame::ResultYes);
        b.alleNeuBerechnen();
        EXPECT_EQ(preis(1), d("6.00"));
        EXPECT_EQ(preis(2), d("1.20"));
        EXPECT_EQ(preis(3), d("0")) << "a tier of quantity 0 is priced 0";
        EXPECT_EQ(b.summe[1]->text(), s("1,20"));
        a.setValue(s("art_nmeng3"), 20);
        b.mengeGeaendert(3);
        EXPECT_EQ(preis(3), d("3.00"));
        EXPECT_EQ(a.value(s("art_nmenge")).toDecimal(), d("0")) << "the article keeps its own batch size";
        ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    EXPECT_EQ(feld("SELECT art_nvk3 FROM artikel WHERE art_nid = ?", {x}), d("3.00"));

    // A laser part is priced by the sheet-part costing; while that is missing the tier keeps its price.
    const qint64 teil = artikel("L-1", {{s("art_nfert"), 5}, {s("art_nmeng1"), 10}, {s("art_nvk1"), s("4.40")}});
    auto form = oeffnen(teil);
    auto* seite = this->seite<articles::StaffelpreiseSeite>(*form, "Staffelpreise");
    ASSERT_NE(seite, nullptr);
    form->session().cursor(s("artikel"))->setValue(s("art_nmeng1"), 20);
    seite->block->mengeGeaendert(1);
    EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_nvk1")).toDecimal(), d("4.40"));
    EXPECT_TRUE(messages.shownTexts().contains(s("Laserkalkulation nicht verfügbar"))) << messages.shownTexts().join(s(" | ")).toStdString();
    form->cancelClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, CostingForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
