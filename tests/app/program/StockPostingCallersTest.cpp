// The hand-posting forms as the program registers them, on a new tenant: the toolbar's
// "Lagerbuchungen" on the stock list and "Umbuchung" on the article stock lists, the
// bill-of-material page's "Lager" on a line of the article form, the menu rows and the start mode "lager3" after the login.
#include "app/MainWindow.h"
#include "app/ProgramRegistration.h"
#include "articles/bom/forms/StuecklistenSeite.h"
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
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/postings/forms/BestandsbuchungForm.h"
#include "stock/postings/forms/ProduktionForm.h"
#include "stock/postings/forms/UmbuchungForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "navigator/Hauptfrm.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using stock::postings::forms::BestandsbuchungForm;
using stock::postings::forms::ProduktionForm;
using stock::postings::forms::UmbuchungForm;

QString s(const char* t) { return QString::fromUtf8(t); }

class StockPostingCallers : public ProgramTenant {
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
        alleSchliessen<BestandsbuchungForm, UmbuchungForm, ProduktionForm>();
        ProgramTenant::TearDown();
    }
    frame::ScriptedMessageService messages;
    qint64 artikel = 0, platz = 0, position = 0;
};

TEST_P(StockPostingCallers, TheToolbarShowsEachMemberOnItsListsAndOpensItsForm) {
    auto window = app::createMainWindow();
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->show();
    navigator::StdToolbar2& bar = haupt->toolbar();
    struct Fall {
        const char* member;
        int liste;
        const char* caption;
    };
    for (const Fall& f : {Fall{"Basebutton5", -2002, "Lagerbuchungen"}, Fall{"umbuchung", -3001, "Umbuchung"},
                          Fall{"umbuchung", -3002, "Umbuchung"}}) {
        SCOPED_TRACE(f.liste);
        QPushButton* b = bar.button(s(f.member));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), s(f.caption));
        bar.model().context.akt_typ = 12;
        bar.Refresh();
        EXPECT_FALSE(b->isVisible()) << "hidden on other lists";
        bar.model().context.akt_typ = f.liste;
        bar.Refresh();
        EXPECT_TRUE(b->isVisible());
        bar.model().setEnabled(s(f.member), true);
        bar.Refresh();
        frame::appContext().refresh.laktualisieren = false;
        b->click();
        EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
        if (QString::fromUtf8(f.member) == u"Basebutton5") {
            BestandsbuchungForm* form = offen<BestandsbuchungForm>();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->artikel(), 0) << "no current row: opened with false";
        } else {
            EXPECT_NE(offen<UmbuchungForm>(), nullptr);
            EXPECT_TRUE(frame::appContext().refresh.lbaumaktualisieren);
        }
        alleSchliessen<BestandsbuchungForm, UmbuchungForm, ProduktionForm>();
    }
}

// The bill-of-material page's "Lager" on a line of the article form: the line's component and
// the position of the calculation the form shows, modally.
TEST_P(StockPostingCallers, TheBillOfMaterialsLagerOpensTheManualPostingOnItsComponentAndPosition) {
    const qint64 kalkulation = insertKeyedRow(*db, s("artikel"), s("art_nid"),
                                              {{s("art_nnr"), s("K-1")}, {s("art_ckbez"), s("Gehäuse")}, {s("art_nadtid"), position}});
    insertKeyedRow(*db, s("stueckliste"), s("stu_nid"),
                   {{s("stu_nartid"), kalkulation}, {s("stu_nuartid"), artikel}, {s("stu_nmenge"), 2}, {s("stu_nsort"), 1}});
    ASSERT_TRUE(nav::openEntryForm({s("artikel"), {kalkulation}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    articles::ArtikelForm* form = offen<articles::ArtikelForm>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->seiten->zeigen(s("Stückliste")));
    auto* seite = form->seiten->findChild<articles::bom::StuecklistenSeite*>();
    ASSERT_NE(seite, nullptr);
    seite->grid1->selectRow(0);
    QCoreApplication::processEvents();
    bool gesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (BestandsbuchungForm* f = offen<BestandsbuchungForm>(); f && !gesehen) {
            gesehen = true;
            EXPECT_EQ(f->artikel(), artikel);
            EXPECT_EQ(f->nadtid(), position);
            EXPECT_EQ(f->position->text(), s("AU-31/3"));
            EXPECT_EQ(f->posten->rowCount(), 1);
            f->reject();
        }
    });
    uhr.start();
    seite->lager->click();
    uhr.stop();
    EXPECT_TRUE(gesehen) << messages.shownTexts().join(u'|').toStdString();
    delete form;
}

// "Lagerort umbuchen" hands every row of the stock list as (mark, id): the marked articles stand
// in the transfer's lines, typed places and quantity move the stock.
TEST_P(StockPostingCallers, LagerortUmbuchenPutsTheMarkedArticlesIntoTheTransfer) {
    namespace A = fields::artlager;
    const qint64 winkel = insertKeyedRow(*db, s("artikel"), s("art_nid"),
                                         {{s("art_nnr"), s("WI-1")}, {s("art_ckbez"), s("Winkel")}, {s("art_llager"), true}});
    insertKeyedRow(*db, s("lagerplatz"), s("lpl_nid"), {{s("lpl_cbez"), s("Halle 2")}});
    const QVariantList paare{QVariant(QVariantList{false, winkel}), QVariant(QVariantList{true, qint64(-4)}),
                             QVariant(QVariantList{true, artikel})};
    ASSERT_TRUE(nav::entryFormRegistered(s("lagerumbuch")));
    ASSERT_TRUE(nav::openEntryForm({s("lagerumbuch"), {QVariant(paare)}, false, false}));
    QPointer<UmbuchungForm> f = offen<UmbuchungForm>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->zeilen.artikel[0]->value(), artikel) << "unmarked rows and free stock of positions left out";
    EXPECT_EQ(f->zeilen.artikel[1]->value(), 0);
    EXPECT_TRUE(messages.shown().empty());

    tippen(f->vonLagerort->textBox(), s("Halle 1"));
    tippen(f->nachLagerort->textBox(), s("Halle 2"));
    QDoubleSpinBox* menge = f->zeilen.mengen[0];
    ASSERT_TRUE(fokussieren(menge));
    QTest::keyClick(menge, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(menge, s("5"));
    QTest::keyClick(menge, Qt::Key_Tab);
    f->findChild<QPushButton*>(s("cmdOk"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible()) << messages.shownTexts().join(u'|').toStdString();
    namespace P = fields::lagerplatz;
    const QString bestand = db::sqlText(u"SELECT SUM(a.{}) FROM {} a JOIN {} p ON p.{} = a.{} WHERE a.{} = ? AND p.{} = ?", A::ala_nbestand,
                                        A::kTable, P::kTable, P::lpl_nid, A::ala_nlagid, A::ala_nartid, P::lpl_cbez);
    EXPECT_EQ(db->scalar(bestand, {artikel, s("Halle 1")}).toDouble(), 7.0);
    EXPECT_EQ(db->scalar(bestand, {artikel, s("Halle 2")}).toDouble(), 5.0);
}

// More marked articles than the transfer has lines: the lines are filled and the rest named.
TEST_P(StockPostingCallers, LagerortUmbuchenNamesTheMarkedArticlesBeyondItsLines) {
    QVariantList paare;
    std::vector<qint64> ids;
    for (int i = 0; i < UmbuchungForm::kZeilen + 2; ++i) {
        ids.push_back(insertKeyedRow(*db, s("artikel"), s("art_nid"),
                                     {{s("art_nnr"), s("T-%1").arg(i)}, {s("art_ckbez"), s("Teil %1").arg(i)}, {s("art_llager"), true}}));
        paare << QVariant(QVariantList{true, ids.back()});
    }
    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(nav::openEntryForm({s("lagerumbuch"), {QVariant(paare)}, false, false}));
    UmbuchungForm* f = offen<UmbuchungForm>();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < UmbuchungForm::kZeilen; ++i)
        EXPECT_EQ(f->zeilen.artikel[std::size_t(i)]->value(), ids[std::size_t(i)]) << i;
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Es wurden nur die ersten 12 von 14 markierten Artikeln übernommen."));
}

TEST_P(StockPostingCallers, TheMenuRowsOpenTheirForms) {
    for (const char* form : {"bestandsbuchung", "umbuchung", "produktion"}) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(nav::entryFormRegistered(s(form)));
        EXPECT_TRUE(nav::openEntryForm({s(form), {}, false, false}));
    }
    EXPECT_NE(offen<BestandsbuchungForm>(), nullptr);
    EXPECT_NE(offen<UmbuchungForm>(), nullptr);
    EXPECT_NE(offen<ProduktionForm>(), nullptr);
}

TEST_P(StockPostingCallers, StartModeLager3OpensTheManualPostingAfterTheLogin) {
    const frame::StartModeSpec* spec = frame::StartModes::instance().find(s("lager3"));
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->step, 42) << "after the login";
    const frame::ModeHandler* handler = frame::StartModes::instance().handler(s("lager3"));
    ASSERT_NE(handler, nullptr) << "no longer refused as not available";
    frame::StartArguments arguments;
    frame::ModeRun run{*spec, arguments, frame::appContext()};
    EXPECT_EQ((*handler)(run), 0);
    BestandsbuchungForm* f = offen<BestandsbuchungForm>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->artikel(), 0);
    EXPECT_EQ(f->nadtid(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StockPostingCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
