// The article's stock pages as the program registers them, on a new tenant: the description
// page's "Lagerbestände" and "Lagerbuchungen" of the article form, the entry form and the
// order-stock details by name, and the stock list's "Preise aktualisieren".
#include "app/MainWindow.h"
#include "app/ProgramRegistration.h"
#include "articles/forms/ArtikelBeschreibungSeiten.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/forms/PositionSeite.h"
#include "tests/app/program/ProgramTenant.h"
#include "ui/base/StandardForm2.h"
#include "stock/levels/forms/ArtlagerForm.h"
#include "stock/levels/forms/Bestandsdetails2Form.h"
#include "stock/levels/forms/LagerbestandSeite.h"
#include "stock/levels/forms/LagerbewegungenSeite.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/OffeneFenster.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "navigator/Hauptfrm.h"

#include <QApplication>
#include <QDialog>
#include <functional>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using stock::levels::forms::ArtlagerForm;
using stock::levels::forms::Bestandsdetails2Form;

QString s(const char* t) { return QString::fromUtf8(t); }

class StockLevelCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        frame::AppContext& ctx = context->context();
        ctx.paths.cdefpath = s(MIVO_SOURCE_DIR);
        artikel = insertKeyedRow(*db, s("artikel"), s("art_nid"),
                                 {{s("art_nnr"), s("BL-2")}, {s("art_ckbez"), s("Blech 2 mm")}, {s("art_llager"), true}});
        platz = insertKeyedRow(*db, s("lagerplatz"), s("lpl_nid"), {{s("lpl_cbez"), s("Halle 1")}});
        insertKeyedRow(*db, s("artlager"), s("ala_nid"),
                       {{s("ala_nartid"), artikel}, {s("ala_nlagid"), platz}, {s("ala_nbestand"), 12}, {s("ala_ddatum"), QDate(2026, 1, 5)}});
        const qint64 auf = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("AU-31")}});
        position = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auf}, {s("adt_npos"), s("3")}});
    }
    void TearDown() override {
        alleSchliessen<ArtlagerForm, Bestandsdetails2Form, articles::ArtikelForm>();
        ProgramTenant::TearDown();
    }
    frame::ScriptedMessageService messages;
    qint64 artikel = 0, platz = 0, position = 0;
    // Answers a modal form shown by `ausloesen` once it is visible, then closes it.
    template <class Form>
    bool modalGesehen(const std::function<void()>& ausloesen, const std::function<void(Form&)>& pruefen) {
        bool gesehen = false;
        QTimer uhr;
        uhr.setInterval(20);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            if (Form* f = offen<Form>(); f && !gesehen) {
                gesehen = true;
                pruefen(*f);
                f->done(QDialog::Rejected);
            }
        });
        uhr.start();
        ausloesen();
        uhr.stop();
        return gesehen;
    }
};

TEST_P(StockLevelCallers, TheDescriptionPagesStockTabsShowTheStockPages) {
    ASSERT_TRUE(nav::openEntryForm({s("artikel"), {artikel}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    articles::ArtikelForm* form = offen<articles::ArtikelForm>();
    ASSERT_NE(form, nullptr);
    auto* innen = form->findChild<articles::ArtikelBeschreibungSeiten*>();
    ASSERT_NE(innen, nullptr);
    innen->setCurrentIndex(innen->seite(s("Lagerbestände")));
    innen->seiteAktivieren(innen->seite(s("Lagerbestände")));
    auto* bestand = form->findChild<stock::levels::forms::LagerbestandSeite*>();
    ASSERT_NE(bestand, nullptr) << "no longer \"nicht verfügbar\"";
    ASSERT_EQ(bestand->liste->rowCount(), 1);
    EXPECT_EQ(bestand->liste->item(0, 0)->text(), s("Halle 1"));
    innen->setCurrentIndex(innen->seite(s("Lagerbuchungen")));
    innen->seiteAktivieren(innen->seite(s("Lagerbuchungen")));
    auto* bewegungen = form->findChild<stock::levels::forms::LagerbewegungenSeite*>();
    ASSERT_NE(bewegungen, nullptr);
    EXPECT_TRUE(bewegungen->zeilen().empty());
}

TEST_P(StockLevelCallers, TheEntryFormAndTheDetailsOpenByName) {
    const qint64 eintrag = db->scalar(s("SELECT ala_nid FROM artlager")).toLongLong();
    EXPECT_TRUE(modalGesehen<ArtlagerForm>([&] { nav::openEntryForm({s("artlager"), {eintrag, artikel}, true, false}); },
                                           [&](ArtlagerForm& f) { EXPECT_EQ(f.eintrag().id, eintrag); }));
    EXPECT_FALSE(nav::openEntryForm({s("artlager"), {eintrag + 99, artikel}, true, false})) << "not found: not opened";
    for (int modus = 1; modus <= 5; ++modus)
        EXPECT_TRUE(modalGesehen<Bestandsdetails2Form>([&] { nav::openEntryForm({s("bestandsdetails2"), {artikel, modus}, true, false}); },
                                                       [](Bestandsdetails2Form& f) { EXPECT_FALSE(f.windowTitle().isEmpty()); }))
            << modus;
}

TEST_P(StockLevelCallers, PriceRefreshIsOnTheStockListAndStoresSilently) {
    auto window = app::createMainWindow();
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->show();
    navigator::StdToolbar2& bar = haupt->toolbar();
    QPushButton* b = bar.button(s("preise"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), s("Preise aktualisieren"));
    bar.model().context.akt_typ = 12;
    bar.Refresh();
    EXPECT_FALSE(b->isVisible());
    bar.model().context.akt_typ = -2002;
    bar.Refresh();
    EXPECT_TRUE(b->isVisible());

    db->exec(s("UPDATE artikel SET art_nek = 7 WHERE art_nid = ?"), {artikel});
    const qint64 eintrag = db->scalar(s("SELECT ala_nid FROM artlager")).toLongLong();
    EXPECT_TRUE(nav::openEntryForm({s("artlager"), {eintrag, 0, true}, true, false}));
    EXPECT_EQ(db->scalar(s("SELECT ala_nek FROM artlager")).toDouble(), 7.0);
    EXPECT_EQ(db->scalar(s("SELECT ala_nbestand FROM artlager")).toDouble(), 12.0);
    EXPECT_EQ(offen<ArtlagerForm>(), nullptr) << "silent";
}

// The position editor's "..." beside "Auftragsbestand": the order stock of the master article.
TEST_P(StockLevelCallers, ThePositionEditorsOrderStockDetailsOpenForTheMasterArticle) {
    db->exec(s("UPDATE auftragdetail SET adt_nartid2 = ?, adt_nmenge = 4 WHERE adt_nid = ?"), {artikel, position});
    sales::PositionEdit edit(*db);
    sales::PositionAufruf aufruf;
    aufruf.nid = position;
    ASSERT_EQ(sales::positionOeffnen(edit, aufruf), sales::PositionOeffnung::Offen);
    ui::FormSetup setup;
    setup.database = db.get();
    ui::StandardForm2 form(setup);
    sales::forms::PositionSeitenKontext kontext{form, edit};
    EXPECT_TRUE(modalGesehen<Bestandsdetails2Form>(
        [&] { sales::forms::positionBefehl(s("Details zum Auftragsbestand"), kontext); },
        [](Bestandsdetails2Form& f) {
            EXPECT_EQ(f.windowTitle(), s("Details zum Auftragsbestand"));
            ASSERT_EQ(f.liste->rowCount(), 1);
            EXPECT_EQ(f.liste->item(0, 0)->text(), s("AU-31"));
        }))
        << messages.shownTexts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, StockLevelCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
