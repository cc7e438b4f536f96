#include "exchange/accounting/Kontierung.h"
#include "exchange/forms/KontierungForm.h"
#include "tests/exchange/accounting/KhkTenant.h"
#include "tests/support/Tippen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace mivo {
namespace {

namespace A = exchange::accounting;
using test::dec;

class KontierungTest : public test::KhkTenant {
protected:
    void SetUp() override {
        KhkTenant::SetUp();
        lieferant = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Stahlhandel")}});
        konto = insert(s("konten"), s("kon_nid"), {{s("kon_ckonto"), s("3400")}, {s("kon_cbez"), s("Wareneingang")}});
        auftrag = insert(s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("AU-7")}, {s("auf_nstatus"), 11}});
        unit(s("kg"), 1);
        stueck = unit(s("Stück"), 4);
    }

public:
    qint64 rechnung(const char* netto, const char* nr = "R-1") {
        return insert(s("eingangsrg"), s("erg_nid"), {{s("erg_nrgnetto"), s(netto)}, {s("erg_nadrid"), lieferant}, {s("erg_crgnr"), s(nr)},
                                                      {s("erg_nkonid"), konto}, {s("erg_naufid"), auftrag}});
    }
    QStringList zeilen(qint64 erg) {
        return rows(s("SELECT \"maf_npreis\", \"maf_nek\", \"maf_npreisf\", \"maf_cbukreis\", \"maf_ckto\", \"maf_naufid\", \"maf_neinid\", "
                      "\"maf_clief\", \"maf_cregnr\" FROM \"materf\" WHERE \"maf_nergid\" = ? AND \"row_deleted\" = ") +
                        db->falseLiteral() + s(" ORDER BY \"maf_nid\""),
                    {erg});
    }
    qint64 position(qint64 bestellung, const char* menge) {
        return insert(s("bestelldetails"), s("bdt_nid"), {{s("bdt_nbesid"), bestellung}, {s("bdt_nmenge"), s(menge)}, {s("bdt_npos"), s("001")}});
    }
    qint64 kostenzeile(qint64 erg, qint64 bdt, const char* menge) {
        return insert(s("materf"), s("maf_nid"), {{s("maf_nergid"), erg}, {s("maf_nbdtid"), bdt}, {s("maf_nmenge"), s(menge)},
                                                  {s("maf_npreis"), s("1")}, {s("maf_naufid"), auftrag}});
    }
    qint64 lieferant = 0, konto = 0, auftrag = 0, stueck = 0;
};

// 1,000.00 net: one line of the whole, 600.00 adds 400.00, 500.00 then adds −100.00 after the warning.
TEST_P(KontierungTest, BalancingLines) {
    const qint64 erg = rechnung("1000");
    auto ses = session();
    A::Kontierung k(*ses, erg);
    EXPECT_EQ(k.hinzufuegen(-1), 0);
    const QString rest = s("|01|3400|%1|%2|Stahlhandel|R-1").arg(auftrag).arg(stueck);
    EXPECT_EQ(zeilen(erg), QStringList{s("1000|1000|1000") + rest});
    EXPECT_EQ(k.betragVerlassen(0, dec("600")), 1);
    EXPECT_EQ(zeilen(erg), (QStringList{s("600|600|600") + rest, s("400|400|400") + rest}));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(k.betragVerlassen(1, dec("500")), 2);
    EXPECT_EQ(zeilen(erg), (QStringList{s("600|600|600") + rest, s("500|500|500") + rest, s("-100|-100|-100") + rest}));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Wert der Eingangsrechung wurde überschritten")});
    EXPECT_EQ(k.gesamtsumme().toString(2), s("1000.00"));
    EXPECT_EQ(k.betragVerlassen(2, dec("-100")), -1) << "unchanged sum: no line";
}

// 4 + 6 pieces on two invoices: 10 invoiced at OK on either; the order is fully invoiced only
// while no position is short, and a later correction takes the mark away.
TEST_P(KontierungTest, InvoicedQuantitiesAndTheFullyInvoicedMark) {
    const qint64 bes = insert(s("bestell"), s("bes_nid"), {{s("bes_nextid"), s("B-1")}});
    const qint64 p10 = position(bes, "10"), p2 = position(bes, "2");
    const qint64 erg1 = rechnung("4"), erg2 = rechnung("6", "R-2");
    kostenzeile(erg1, p10, "4");
    const qint64 zweite = kostenzeile(erg2, p10, "6");
    const auto ueber = [&](qint64 bdt) { return rows(s("SELECT \"bdt_nueber\" FROM \"bestelldetails\" WHERE \"bdt_nid\" = ?"), {bdt}).value(0); };
    const auto voll = [&] { return scalar(s("SELECT \"bes_lueber\" FROM \"bestell\" WHERE \"bes_nid\" = ?"), {bes}).toBool(); };
    auto ses = session();
    {
        A::Kontierung k(*ses, erg1);
        ASSERT_TRUE(k.ok());
    }
    EXPECT_EQ(ueber(p10), s("10"));
    EXPECT_FALSE(voll()) << "the second position is not invoiced";
    kostenzeile(erg2, p2, "2");
    ASSERT_TRUE(A::Kontierung(*ses, erg2).ok());
    EXPECT_EQ(ueber(p2), s("2"));
    EXPECT_TRUE(voll());
    db->exec(s("UPDATE \"materf\" SET \"maf_nmenge\" = 5 WHERE \"maf_nid\" = ?"), {zweite});
    ASSERT_TRUE(A::Kontierung(*ses, erg2).ok());
    EXPECT_EQ(ueber(p10), s("9"));
    EXPECT_FALSE(voll()) << "cleared by the same rule";
}

TEST_P(KontierungTest, RefusalsChangeNothingOnThePurchaseSide) {
    const qint64 bes = insert(s("bestell"), s("bes_nid"), {{s("bes_nextid"), s("B-1")}});
    const qint64 p = position(bes, "1");
    const qint64 erg = rechnung("1");
    const qint64 z = kostenzeile(erg, p, "1");
    db->exec(s("UPDATE \"materf\" SET \"maf_naufid\" = 0 WHERE \"maf_nid\" = ?"), {z});
    auto ses = session();
    A::Kontierung k(*ses, erg);
    EXPECT_FALSE(k.ok());
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Bitte geben Sie ein Projekt ein")});
    EXPECT_TRUE(scalar(s("SELECT \"bdt_nueber\" FROM \"bestelldetails\"")).isNull() ||
                dec("0") == db::storedDecimal(scalar(s("SELECT \"bdt_nueber\" FROM \"bestelldetails\""))));
    EXPECT_FALSE(k.bestellpositionWaehlen(0, 0));
    EXPECT_EQ(messages.shown().back().title, s("keine Position"));
    try {
        A::Kontierung fehlt(*ses, erg + 100);
        ADD_FAILURE() << "opened a missing invoice";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Eingangsrechnung nicht vorhanden");
    }
}

// "In Stammdaten speichern" answered No: the article's purchase price, no supplier price; Yes
// writes the supplier price with the former values moved aside.
TEST_P(KontierungTest, IntoTheMasterData) {
    const qint64 erg = rechnung("250");
    auto ses = session();
    A::Kontierung k(*ses, erg);
    k.hinzufuegen(-1);
    db->exec(s("UPDATE \"materf\" SET \"maf_cbez\" = 'Blech 2 mm'"));
    A::Kontierung k2(*ses, erg);
    messages.answerMessage(frame::ResultNo);
    const qint64 art = k2.inStammdaten(0);
    EXPECT_EQ(rows(s("SELECT \"art_ckbez\", \"art_nek\" FROM \"artikel\" WHERE \"art_nid\" = ?"), {art}), QStringList{s("Blech 2 mm|250")});
    EXPECT_EQ(count(s("artlief")), 0);
    EXPECT_EQ(scalar(s("SELECT \"maf_nartid\" FROM \"materf\"")).toLongLong(), art);
    insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), art}, {s("arl_nadrid"), lieferant}, {s("arl_npreis"), s("200")}, {s("arl_npreis2"), s("190")}});
    A::Kontierung k3(*ses, erg);
    EXPECT_EQ(k3.inStammdaten(0), art);
    EXPECT_EQ(rows(s("SELECT \"arl_npreis\", \"arl_npreis2\", \"arl_npreis3\", \"arl_npreis4\", \"arl_nvpe\" FROM \"artlief\"")),
              QStringList{s("250|250|190|200|1")});
}

// Copying a line of a laser part leaves two lines with two articles.
TEST_P(KontierungTest, CopyOfALaserPartLine) {
    const qint64 erg = rechnung("80");
    const qint64 laser = insert(s("artikel"), s("art_nid"), {{s("art_nnr"), s("L-1")}, {s("art_nfert"), 5}});
    insert(s("materf"), s("maf_nid"), {{s("maf_nergid"), erg}, {s("maf_nartid"), laser}, {s("maf_nmenge"), 1}, {s("maf_npreis"), s("80")},
                                       {s("maf_naufid"), auftrag}, {s("maf_ckostst"), s("100")}});
    auto ses = session();
    A::Kontierung k(*ses, erg);
    EXPECT_EQ(k.kopieren(0), 1);
    const qint64 kopiert = scalar(s("SELECT MAX(\"art_nid\") FROM \"artikel\"")).toLongLong();
    ASSERT_NE(kopiert, laser);
    EXPECT_EQ(rows(s("SELECT \"maf_nartid\", \"maf_ckostst\", \"maf_npreis\" FROM \"materf\" ORDER BY \"maf_nid\"")),
              (QStringList{s("%1|100|80").arg(kopiert), s("%1|100|80").arg(laser)}));
    EXPECT_EQ(k.gefiltert(s("10")).size(), 2u);
    EXPECT_TRUE(k.gefiltert(s("au-8")).empty());
    EXPECT_EQ(k.gefiltert(s("au-7")).size(), 2u) << "cost unit, any case";
}

// The form: leaving "Betrag" balances at once; the search narrows the grid by cost centre or
// cost unit. With MIVO_KHK_SCREENSHOTS = a folder the form is saved there as a picture.
TEST_P(KontierungTest, FormBalancesOnLeavingTheAmount) {
    const qint64 erg = rechnung("1000");
    auto ses = session();
    ui::FormSetup setup;
    setup.sharedSession = ses.get();
    setup.database = db.get();
    exchange::forms::KontierungForm form(setup, erg);
    EXPECT_EQ(form.rechnungsbetrag->text(), s("1.000,00"));
    QTest::mouseClick(form.btnHinzufuegen, Qt::LeftButton);
    ASSERT_EQ(form.grid->rowCount(), 1);
    test::tippen(form.kostenstelle, s("K-100"));
    test::tippen(form.betrag, s("600,00"));
    ASSERT_EQ(form.grid->rowCount(), 2);
    EXPECT_EQ(form.grid->item(1, 4)->text(), s("400,00"));
    EXPECT_EQ(form.grid->item(1, 2)->text(), s("AU-7"));
    EXPECT_EQ(form.gesamtsumme->text(), s("1.000,00"));
    test::tippen(form.suchen, s("k-1"));
    EXPECT_EQ(form.grid->rowCount(), 1) << "cost centre, any case";
    test::tippen(form.suchen, s("au-7"));
    EXPECT_EQ(form.grid->rowCount(), 2);
    test::tippen(form.suchen, QString());
    if (const QString ordner = qEnvironmentVariable("MIVO_KHK_SCREENSHOTS"); !ordner.isEmpty()) {
        form.show();
        form.raise();
        form.activateWindow();
        QApplication::processEvents();
        form.grab().save(QDir(ordner).filePath(s("kontierung.png")));
    }
    EXPECT_TRUE(form.ok());
}

INSTANTIATE_TEST_SUITE_P(Engines, KontierungTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
