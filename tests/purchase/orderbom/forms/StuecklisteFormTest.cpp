// The order bill-of-material form offscreen: opened for an order, edited, documents made from
// its lines, saved, opened again; the grid's states and strike-through; the Xvfb screenshot.
#include "platform/db/Cursor.h"
#include "purchase/orderbom/forms/StuecklisteForm.h"
#include "tests/purchase/orderbom/OrderBomTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace mivo {
namespace {

using test::OrderBomTest;
using namespace purchase::orderbom;


class StuecklisteFormTest : public OrderBomTest {
protected:
    std::unique_ptr<StuecklisteForm> form(qint64 nid, qint64 naufid = 0, qint64 nadtid = 0) {
        ui::FormSetup setup;
        setup.database = &db();
        setup.formName = s("stueckliste");
        auto f = std::make_unique<StuecklisteForm>(setup, nid, 0, naufid, nadtid);
        f->auswaehlen = [](db::DataSession& session) { return session.cursor(s("curauswahl"))->rowCount() > 0; };
        f->anhaenge = [] { return std::optional<QString>(QString()); };
        return f;
    }
    // Typed and left with Tab; while the article box's list of suggestions is open the Tab is
    // the list's, as the keyboard is.
    static void eingeben(QLineEdit* box, const QString& text) {
        test::fokussieren(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            test::tasten(box, text);
        QWidget* liste = QApplication::activePopupWidget();
        QTest::keyClick(liste ? liste : box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static int zeileVon(const StuecklisteForm& f, const QString& pos) {
        for (int r = 0; r < f.grid->rowCount(); ++r)
            if (f.grid->item(r, 8)->text() == pos)
                return r;
        return -1;
    }
};

TEST_P(StuecklisteFormTest, OpenedForAnOrderEditedDocumentsMadeSavedAndReopened) {
    artikel("Blech 10", {{s("art_cname"), s("Blech S235 10 mm")}, {s("art_neinid"), einheit("m²", 2)}, {s("art_nek"), 10}});
    const qint64 auf = auftrag("12345", 11, {{s("auf_nadrid"), insert("adresse", "adr_nid", {{s("adr_cmatch"), s("STAHLBAU")}})}});
    const qint64 pos = position(auf, "10", {{s("adt_cprodukt"), s("Rahmen")}, {s("adt_nmenge"), 2}, {s("adt_czgnr"), s("A4711")}});

    auto f = form(0, auf, pos);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    EXPECT_EQ(f->windowTitle(), s("Stückliste"));
    EXPECT_EQ(f->auftragBox->text(), s("12345"));
    EXPECT_EQ(f->kunde->text(), s("STAHLBAU"));
    EXPECT_EQ(f->posListe->currentData().toLongLong(), pos);
    // Choosing the position takes its quantity, product text and drawing number.
    emit f->posListe->activated(f->posListe->findData(pos));
    EXPECT_EQ(f->boxen.value(s("st2_cbez"))->text(), s("Rahmen"));
    EXPECT_EQ(f->boxen.value(s("st2_nmenge"))->text(), s("2"));

    // Two lines: a sheet by article, a flame-cut free-text part.
    f->knoepfe.value(s("Hinzufügen"))->click();
    eingeben(f->boxen.value(s("stu_cpos")), s("10"));
    eingeben(f->boxen.value(s("stu_cartbez")), s("Blech 10"));
    eingeben(f->boxen.value(s("stu_nbreit")), s("1000"));
    eingeben(f->boxen.value(s("stu_nhoch")), s("2500"));
    eingeben(f->boxen.value(s("stu_nmenge")), s("4"));
    f->knoepfe.value(s("Hinzufügen"))->click();
    eingeben(f->boxen.value(s("stu_cpos")), s("20"));
    eingeben(f->boxen.value(s("stu_cartbez")), s("Knotenblech"));
    f->dispoListe->setCurrentIndex(f->dispoListe->findData(8));
    emit f->dispoListe->activated(f->dispoListe->currentIndex());
    eingeben(f->boxen.value(s("stu_nmenge")), s("1,5"));
    EXPECT_TRUE(f->haken.value(s("stu_lstatus"))->isVisibleTo(f.get())) << "\"Gebrannt\" for dispatch id 8";

    ASSERT_EQ(f->grid->rowCount(), 2);
    const int r10 = zeileVon(*f, s("10")), r20 = zeileVon(*f, s("20"));
    ASSERT_GE(r10, 0);
    ASSERT_GE(r20, 0);
    EXPECT_EQ(f->grid->item(r10, 10)->text(), s("Blech 10"));
    EXPECT_EQ(f->grid->item(r20, 12)->text(), s("S"));
    EXPECT_TRUE(f->grid->item(r20, 6)->flags() & Qt::ItemIsUserCheckable) << "burnt check box on an \"S\" line";
    EXPECT_FALSE(f->grid->item(r10, 6)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(f->gesamtsumme->text(), s("100,00"));

    // A material request from the lines, then a burn order from the "S" line.
    f->knoepfe.value(s("Materialanforderung"))->click();
    f->knoepfe.value(s("Brennauftrag"))->click();
    EXPECT_EQ(anzahl("bestelldetails"), 2);
    EXPECT_EQ(anzahl("auftrag", s("auf_nstatus = 666 AND auf_cfaufnr = 'B12345'")), 1);
    EXPECT_EQ(f->grid->item(zeileVon(*f, s("20")), 4)->data(Qt::DisplayRole).toString(), QString());
    EXPECT_FALSE(f->grid->item(zeileVon(*f, s("20")), 4)->icon().isNull());

    // Burnt: ticked in the grid, the line turns finished (struck through) at the next rebuild.
    f->grid->item(zeileVon(*f, s("20")), 6)->setCheckState(Qt::Checked);
    ASSERT_TRUE(f->okClick());
    const qint64 kopfId = f->stueckliste().nid();
    f.reset();

    auto wieder = form(kopfId);
    ASSERT_TRUE(wieder->geoeffnet());
    wieder->show();
    ASSERT_EQ(wieder->grid->rowCount(), 2);
    const int b = zeileVon(*wieder, s("20"));
    EXPECT_EQ(wieder->grid->item(b, 6)->checkState(), Qt::Checked);
    EXPECT_TRUE(wieder->grid->item(b, 9)->font().strikeOut());
    EXPECT_EQ(wieder->gebrannt->text(), s("100,0 %"));
    EXPECT_EQ(wieder->posListe->currentData().toLongLong(), pos);
    EXPECT_EQ(wieder->boxen.value(s("st2_cbez"))->text(), s("Rahmen"));
    wieder->grid->setCurrentCell(zeileVon(*wieder, s("10")), 8);
    EXPECT_EQ(wieder->boxen.value(s("stu_nek"))->text(), s("10"));
    EXPECT_EQ(wieder->referenz->text(), QString()) << "a material request is no purchase order";
    // A typed cell hands its text to the detail box: the quantity is committed at once.
    const int z10 = zeileVon(*wieder, s("10"));
    wieder->grid->setCurrentCell(z10, 9);
    wieder->grid->item(z10, 9)->setText(s("6"));
    EXPECT_EQ(wieder->boxen.value(s("stu_nmenge"))->text(), s("6"));
    EXPECT_EQ(db().scalar(s("SELECT stu_nmenge FROM stueckliste WHERE stu_cpos = '10'")).toDouble(), 6.0);
    EXPECT_EQ(wieder->gesamtsumme->text(), s("150,00"));
    EXPECT_FALSE(wieder->grid->item(z10, 11)->flags() & Qt::ItemIsEditable) << "an article line's dimensions come from its boxes";
    // Up and Down in a detail box move between the lines; not above the first.
    wieder->grid->setCurrentCell(0, 8);
    QLineEdit* menge = wieder->boxen.value(s("stu_nmenge"));
    wieder->changerow(menge, -1);
    EXPECT_EQ(wieder->grid->currentRow(), 0);
    wieder->changerow(menge, 1);
    EXPECT_EQ(wieder->grid->currentRow(), 1);
    if (qEnvironmentVariableIsSet("MIVO_BILDSCHIRMFOTO"))
        test::bildschirmfoto(qEnvironmentVariable("MIVO_BILDSCHIRMFOTO"));
}

TEST_P(StuecklisteFormTest, OfferNumberIsRefusedAndTheHeaderKeepsItsOrder) {
    const qint64 auf = auftrag("4711");
    auftrag("9000", 10);
    auto f = form(0, auf);
    ASSERT_TRUE(f->geoeffnet());
    eingeben(f->auftragBox, s("9000"));
    EXPECT_EQ(meldungen->shown().back().text, s("Auftrag-Nr. nicht gefunden"));
    EXPECT_EQ(meldungen->shown().back().title, s("Eingabefehler"));
    EXPECT_EQ(f->stueckliste().naufid(), auf);
    // Without an order nothing is made.
    eingeben(f->auftragBox, QString());
    f->knoepfe.value(s("Materialanfrage"))->click();
    EXPECT_EQ(meldungen->shown().back().text, s("Bitte geben Sie einen Auftrag ein"));
    EXPECT_EQ(anzahl("bestell"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StuecklisteFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
