// The capture form's lines without the window: the sets of the three modes, the totals of
// the listed lines, the line rules, OK in invoice mode, and the maintenance command `mankalk`.
#include "purchase/materials/Erfassungsliste.h"
#include "purchase/materials/Mankalk.h"
#include "purchase/materials/Materialbericht.h"
#include "purchase/materials/Materialerfassung.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "tests/purchase/materials/MaterialTenant.h"
#include "tests/output/RecordingServices.h"

namespace mivo::test {
namespace {

using namespace purchase::materials;

class ErfassungTest : public MaterialTest {
protected:
    std::vector<qint64> ids(const std::vector<ListenZeile>& liste) {
        std::vector<qint64> r;
        for (const ListenZeile& z : liste)
            r.push_back(z.maf_nid);
        return r;
    }
};

TEST_P(ErfassungTest, EachModeListsItsSetAndTheTotalsCoverTheListedLinesOnly) {
    const qint64 material = kostenart("Material", 2), fremd = kostenart("Fremdleistung", 3), acht = kostenart("Sonstiges", 8);
    const qint64 stunde = einheit("Std.", 5);
    const qint64 a = auftrag(11, {{s("auf_nmatauf"), 10}});
    const qint64 b = auftrag(11);
    const qint64 pos = position(a, "001");
    const qint64 blech = zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Blech")}, {s("maf_nmenge"), 2}, {s("maf_npreisf"), 50},
                               {s("maf_ngrpid"), material}, {s("maf_neinid"), stueck}, {s("maf_clief"), s("Stahl AG")}});
    const qint64 lack = zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Lackieren")}, {s("maf_nmenge"), 1}, {s("maf_npreisf"), 50},
                              {s("maf_ngrpid"), fremd}, {s("maf_cnotiz"), s("außer Haus")}});
    const qint64 montage = zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Montage")}, {s("maf_nmenge"), 3}, {s("maf_npreisf"), 40},
                                 {s("maf_ngrpid"), fremd}, {s("maf_neinid"), stunde}});
    const qint64 ist = zeile({{s("maf_naufid"), a}, {s("maf_nergid"), -1}, {s("maf_nmenge"), 1}, {s("maf_npreis"), 7},
                             {s("maf_ngrpid"), acht}});
    const qint64 soll = zeile({{s("maf_naufid"), a}, {s("maf_nergid"), -2}, {s("maf_nmenge"), 1}, {s("maf_npreisf"), 9}});
    zeile({{s("maf_naufid"), a}, {s("maf_nbdtid"), -17}, {s("maf_nmenge"), 5}, {s("maf_npreisf"), 1000}});  // interim check
    const qint64 fremdeZeile = zeile({{s("maf_naufid"), b}, {s("maf_nadtid"), pos}, {s("maf_nmenge"), 1}, {s("maf_npreisf"), 3}});

    const auto auftragsliste = erfassungsliste(db(), {a, 0, 0});
    EXPECT_EQ(ids(auftragsliste), (std::vector<qint64>{blech, lack, montage, ist, soll}));
    EXPECT_EQ(auftragsliste[3].preis, d("7")) << "an empty post-costing price is the net price";
    EXPECT_EQ(auftragsliste[0].gesamt, d("100.00"));
    const Kostensummen alle = kostensummen(kostenzeilen(auftragsliste), d("10"));
    EXPECT_EQ(alle.lohn, d("120.00"));
    EXPECT_EQ(alle.material, d("109.00"));  // the target value has no cost type; the kind 8 value counts nowhere
    EXPECT_EQ(alle.fremd, d("50.00"));

    EXPECT_EQ(ids(erfassungsliste(db(), {a, pos, 0})), std::vector<qint64>{fremdeZeile}) << "a position's lines of any document";

    const auto gefiltert = erfassungsliste(db(), {a, 0, 0}, {fremd, {}});
    EXPECT_EQ(ids(gefiltert), (std::vector<qint64>{lack, montage}));
    const auto gesucht = erfassungsliste(db(), {a, 0, 0}, {0, s("STAHL")});
    EXPECT_EQ(ids(gesucht), std::vector<qint64>{blech});
    EXPECT_EQ(ids(erfassungsliste(db(), {a, 0, 0}, {0, s("haus")})), std::vector<qint64>{lack}) << "the note is searched too";
    const Kostensummen nurStahl = kostensummen(kostenzeilen(gesucht), d("10"));
    EXPECT_EQ(nurStahl.material, d("100.00"));
    EXPECT_EQ(nurStahl.materialkosten, d("110.00"));

    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    EXPECT_EQ(e.summen().aufschlag, d("15.90")) << "10 % of material 109 and outside work 50";
    Materialerfassung r(db());
    ASSERT_TRUE(r.oeffnen(0, rechnung(lieferant("X"), "R1")));
    EXPECT_TRUE(r.liste().empty());
    EXPECT_EQ(r.summen().materialkosten, d("0"));
}

TEST_P(ErfassungTest, OpeningAMissingDocumentOrInvoiceSaysSo) {
    Materialerfassung e(db());
    EXPECT_FALSE(e.oeffnen(4711));
    EXPECT_EQ(e.fehler(), s("Projekt nicht vorhanden"));
    EXPECT_FALSE(e.oeffnen(0, 4711));
    EXPECT_EQ(e.fehler(), s("Eingangsrechnung nicht vorhanden"));
}

TEST_P(ErfassungTest, OnlyALineThatIsExactlyFreightTakesTheFreightAccount) {
    const qint64 ust = insert("umsatzsteuer", "ums_nid", {{s("ums_cbez"), s("19 %")}, {s("ums_nart"), 1}, {s("ums_ccode"), s("V19")},
                                                          {s("ums_cfkonto"), s("3800")}});
    const qint64 a = auftrag();
    for (const char* text : {" fracht ", "Frachtkosten"}) {
        SCOPED_TRACE(text);
        const qint64 id = zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s(text)}, {s("maf_ckto"), s("5400")}});
        Materialerfassung e(db());
        ASSERT_TRUE(e.oeffnen(a));
        ASSERT_TRUE(e.zeileWaehlen(id));
        EXPECT_TRUE(e.ustGesetzt(ust));
        EXPECT_EQ(e.zeile().value(s("maf_ckto")).toString().trimmed(), QString::fromUtf8(text) == s(" fracht ") ? s("3800") : s("5400"));
        EXPECT_EQ(e.zeile().value(s("maf_ccode")).toString().trimmed(), s("V19"));
        ASSERT_TRUE(e.allesSpeichern());
    }
}

TEST_P(ErfassungTest, AnAccountOfAnotherTaxKindIsRefusedAndTheFieldJustEnteredCleared) {
    const qint64 ust = insert("umsatzsteuer", "ums_nid", {{s("ums_cbez"), s("19 %")}, {s("ums_nart"), 1}});
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("4000")}, {s("kon_nust"), 2}});
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("5000")}, {s("kon_nust"), 0}, {s("kon_ngrpid"), 9}});
    const qint64 a = auftrag();
    const qint64 id = zeile({{s("maf_naufid"), a}, {s("maf_nust"), ust}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(e.kontoGesetzt(s(" 4000")));
        EXPECT_EQ(m.shownTexts(), QStringList{s("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer")});
    }
    EXPECT_TRUE(e.zeile().value(s("maf_ckto")).toString().isEmpty());
    EXPECT_TRUE(e.kontoGesetzt(s("5000")));
    EXPECT_EQ(e.zeile().value(s("maf_ngrpid")).toInt(), 9) << "a line without cost type takes the account's";
    e.zeile().setValue(s("maf_ckto"), db::Value(s("4000")));
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(e.ustGesetzt(ust));
    }
    EXPECT_EQ(e.zeile().value(s("maf_nust")).toInt(), 0);
    EXPECT_EQ(e.zeile().value(s("maf_ckto")).toString().trimmed(), s("4000"));
    (void)id;
}

TEST_P(ErfassungTest, ASupplierChangesThePricePerUnitAndThePricePerPieceOnlyAtTheNextRecalculation) {
    const qint64 a = auftrag();
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 art = insert("artikel", "art_nid", {{s("art_ckbez"), s("Rundrohr")}, {s("art_nek"), 2}, {s("art_neinid"), stueck},
                                                   {s("art_neinid2"), stueck}});
    insert("artlief", "arl_nid", {{s("arl_nartid"), art}, {s("arl_nadrid"), stahl}, {s("arl_npreis"), 3.5}});
    zeile({{s("maf_naufid"), a}, {s("maf_nmenge"), 2}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    e.artikelGewaehlt(art, {});
    EXPECT_EQ(e.zeile().value(s("maf_npreisf")).toDecimal(), d("2"));
    e.lieferantGewaehlt(stahl);
    EXPECT_EQ(e.zeile().value(s("maf_nek")).toDecimal(), d("3.5"));
    EXPECT_EQ(e.zeile().value(s("maf_npreisf")).toDecimal(), d("2"));
    EXPECT_EQ(e.zeile().value(s("maf_clief")).toString().trimmed(), s("Stahl AG"));
    EXPECT_EQ(e.kalkulieren(), d("7.00"));
    EXPECT_EQ(e.zeile().value(s("maf_npreisf")).toDecimal(), d("3.5"));
}

TEST_P(ErfassungTest, ChoosingAnArticleTakesItsValuesAndItsPreferredSupplier) {
    const qint64 a = auftrag();
    const qint64 meter = einheit("lfm", 1, 6), qm = einheit("m²", 2);
    const qint64 stahl = lieferant("Stahl AG"), andere = lieferant("Andere");
    const qint64 rohr = insert("artikel", "art_nid", {{s("art_ckbez"), s("Rohr 30x2")}, {s("art_nek"), 4.5}, {s("art_neinid"), meter},
                                                    {s("art_neinid2"), stueck}, {s("art_ngew"), 1.25}, {s("art_ngrpid"), 3},
                                                    {s("art_aufkto"), s("5400")}, {s("art_nkalk"), 8}});
    insert("artlief", "arl_nid", {{s("arl_nartid"), rohr}, {s("arl_nadrid"), stahl}, {s("arl_lkz"), true},
                                  {s("arl_dpreis"), QDate(2026, 3, 1)}});
    const qint64 blech = insert("artikel", "art_nid", {{s("art_neinid"), qm}, {s("art_lbreit"), true}});
    const qint64 id = zeile({{s("maf_naufid"), a}, {s("maf_nmenge"), 1}});
    const qint64 mitLieferant = zeile({{s("maf_naufid"), a}, {s("maf_nadrid"), andere}, {s("maf_clief"), s("Andere")}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    ASSERT_TRUE(e.zeileWaehlen(id));
    e.artikelGewaehlt(rohr, {});
    const db::Cursor& c = e.zeile();
    EXPECT_EQ(c.value(s("maf_cbez")).toString().trimmed(), s("Rohr 30x2"));
    EXPECT_EQ(c.value(s("maf_nadrid")).toInt(), stahl);
    EXPECT_EQ(c.value(s("maf_clief")).toString().trimmed(), s("Stahl AG"));
    EXPECT_EQ(c.value(s("maf_nvpe")).toInt(), 6) << "the packing unit of the article's price unit";
    EXPECT_EQ(c.value(s("maf_ngrpid")).toInt(), 3);
    EXPECT_EQ(c.value(s("maf_ckto")).toString().trimmed(), s("5400"));
    EXPECT_EQ(c.value(s("maf_nkalk3")).toDecimal(), d("8"));
    EXPECT_EQ(c.value(s("maf_dpreis")).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_nartid").toLongLong(), rohr) << "committed when the box is left";
    EXPECT_TRUE(e.abmessungsboxen().laenge);
    EXPECT_FALSE(e.abmessungsboxen().breite) << "running metres: length only";
    ASSERT_TRUE(e.zeileWaehlen(mitLieferant));
    e.artikelGewaehlt(blech, {});
    EXPECT_EQ(e.zeile().value(s("maf_nadrid")).toInt(), andere) << "a line's supplier stays";
    EXPECT_FALSE(e.abmessungsboxen().laenge) << "the article's own flags decide";
    EXPECT_TRUE(e.abmessungsboxen().breite);
    e.artikelGewaehlt(0, s("Sonderanfertigung"));
    EXPECT_EQ(e.zeile().value(s("maf_nartid")).toInt(), 0);
    EXPECT_EQ(e.zeile().value(s("maf_neinid")).toInt(), stueck);
    EXPECT_EQ(e.zeile().value(s("maf_nadrid")).toInt(), andere);
}

// The login's reading of "Mengeneinheit in Materf": at "0" a line whose quantity unit is its
// price unit is priced as pieces, at "1" by its dimensions.
TEST_P(ErfassungTest, TheUnitSwitchDecidesWhetherALineOfOneUnitIsPricedAsPieces) {
    const qint64 qm = einheit("m²", 2);
    const qint64 a = auftrag();
    zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Blech")}, {s("maf_neinid"), qm}, {s("maf_neinid2"), qm}, {s("maf_h"), 1000},
           {s("maf_b"), 2000}, {s("maf_nmenge"), 1}, {s("maf_nek"), 10}, {s("maf_nvpe"), 1}});
    bool& schalter = frame::appContext().options.glmengeneinheitinmaterf;
    const bool vorher = schalter;
    for (const auto& [schalterNull, gesamt] : {std::pair{true, "10.00"}, std::pair{false, "20.00"}}) {
        SCOPED_TRACE(schalterNull);
        schalter = schalterNull;
        Materialerfassung e(db());
        ASSERT_TRUE(e.oeffnen(a));
        EXPECT_EQ(e.kalkulieren(), d(gesamt));
    }
    schalter = vorher;
}

TEST_P(ErfassungTest, AddedLinesOfTwelveThousandFiveHundredPiecesAreStoredAndReopened) {
    const qint64 a = auftrag();
    const qint64 pos = position(a, "001");
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a, 0, pos));
    ASSERT_TRUE(e.hinzufuegen());
    const qint64 id = e.aktuelleZeile();
    ASSERT_NE(id, 0);
    EXPECT_EQ(e.zeile().value(s("maf_nadtid")).toInt(), pos);
    EXPECT_EQ(e.zeile().value(s("maf_neinid")).toInt(), stueck);
    e.artikelGewaehlt(0, s("Schrauben M8"));
    e.zeile().setValue(s("maf_nmenge"), db::Value(d("12500")));
    e.zeile().setValue(s("maf_nek"), db::Value(d("0.12")));
    EXPECT_EQ(e.kalkulieren(), d("1500.00"));
    ASSERT_TRUE(e.ok());

    Materialerfassung wieder(db());
    ASSERT_TRUE(wieder.oeffnen(a, 0, pos));
    ASSERT_EQ(wieder.liste().size(), 1u);
    EXPECT_EQ(wieder.liste()[0].menge, d("12500"));
    EXPECT_EQ(wieder.liste()[0].gesamt, d("1500.00"));
    EXPECT_EQ(wieder.liste()[0].artikel, s("Schrauben M8"));
}

TEST_P(ErfassungTest, MovedLinesKeepTheirPositionAndDeletedLinesAreGone) {
    const qint64 a = auftrag(), ziel = auftrag(777);
    const qint64 pos = position(a, "001");
    const qint64 eins = zeile({{s("maf_naufid"), a}, {s("maf_nadtid"), pos}, {s("maf_cbez"), s("eins")}});
    const qint64 zwei = zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("zwei")}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    EXPECT_EQ(e.verschieben({eins}, ziel), 1);
    EXPECT_EQ(wert("materf", "maf_nid", eins, "maf_naufid").toLongLong(), ziel);
    EXPECT_EQ(wert("materf", "maf_nid", eins, "maf_nadtid").toLongLong(), pos);
    ASSERT_EQ(e.liste().size(), 1u);
    {
        frame::ScriptedMessageService m;
        EXPECT_EQ(e.loeschen({zwei, 999}), 1);
        EXPECT_EQ(m.shownTexts(), QStringList{s("Löschen fehlgeschlagen 999")});
    }
    EXPECT_EQ(anzahl("materf", s("\"maf_nid\" = ?"), {zwei}), 0);
    EXPECT_TRUE(e.liste().empty());
}

// A laser part belongs to its line: the line copied from gets a copy of it, the new line keeps
// the first article.
TEST_P(ErfassungTest, CopyingALaserPartLineGivesTheCopiedLineItsOwnArticle) {
    const qint64 a = auftrag();
    const qint64 laser = insert("artikel", "art_nid", {{s("art_ckbez"), s("Laserteil 7")}, {s("art_nfert"), 5}, {s("art_nnr"), s("L-7")}});
    const qint64 blech = insert("artikel", "art_nid", {{s("art_ckbez"), s("Blech")}, {s("art_nfert"), 0}});
    const qint64 eins = zeile({{s("maf_naufid"), a}, {s("maf_nartid"), laser}, {s("maf_nmenge"), 3}, {s("maf_cbez"), s("Laserteil 7")}});
    const qint64 zwei = zeile({{s("maf_naufid"), a}, {s("maf_nartid"), blech}, {s("maf_nmenge"), 1}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    ASSERT_TRUE(e.zeileWaehlen(eins));
    ASSERT_TRUE(e.kopieren());
    EXPECT_EQ(e.aktuelleZeile(), eins);
    ASSERT_EQ(e.liste().size(), 3u);
    const qint64 neu = e.liste().back().maf_nid;
    EXPECT_EQ(wert("materf", "maf_nid", neu, "maf_nartid").toLongLong(), laser);
    EXPECT_DOUBLE_EQ(wert("materf", "maf_nid", neu, "maf_nmenge").toDouble(), 3);
    const qint64 kopie = wert("materf", "maf_nid", eins, "maf_nartid").toLongLong();
    EXPECT_NE(kopie, laser);
    EXPECT_NE(kopie, 0);
    EXPECT_TRUE(wert("artikel", "art_nid", kopie, "art_ckbez").toString().startsWith(s("Laserteil 7")));
    ASSERT_TRUE(e.zeileWaehlen(zwei));
    ASSERT_TRUE(e.kopieren());
    EXPECT_EQ(wert("materf", "maf_nid", zwei, "maf_nartid").toLongLong(), blech) << "other articles are shared";
}

TEST_P(ErfassungTest, OkInInvoiceModeRefusesALineWithoutDocumentBeforeWritingAnything) {
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 rg = rechnung(stahl, "R-7");
    const qint64 a = auftrag();
    const qint64 bes = bestellung(stahl);
    const qint64 bdt = bestellposition(bes, "001", "10", {{s("bdt_nueber"), 2}});
    const qint64 mitBeleg = zeile({{s("maf_nergid"), rg}, {s("maf_naufid"), a}, {s("maf_nbdtid"), bdt}, {s("maf_nmenge"), 4}});
    const qint64 ohneBeleg = zeile({{s("maf_nergid"), rg}, {s("maf_nbdtid"), bdt}, {s("maf_nmenge"), 3}});
    zeile({{s("maf_naufid"), a}, {s("maf_nbdtid"), -bdt}, {s("maf_nmenge"), 50}});  // interim check: never counted
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(0, rg));
    ASSERT_TRUE(e.zeileWaehlen(mitBeleg));
    e.zeile().setValue(s("maf_nmenge"), db::Value(d("5")));
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(e.ok());
        EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie ein Projekt ein")});
    }
    EXPECT_EQ(wert("bestelldetails", "bdt_nid", bdt, "bdt_nueber").toDouble(), 2) << "nothing written before the check";
    EXPECT_EQ(wert("materf", "maf_nid", mitBeleg, "maf_nmenge").toDouble(), 4);
    ASSERT_TRUE(e.zeileWaehlen(ohneBeleg));
    {
        frame::ScriptedMessageService m;
        e.projektGesetzt(a);
        EXPECT_TRUE(m.shownTexts().isEmpty());
    }
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(wert("bestelldetails", "bdt_nid", bdt, "bdt_nueber").toDouble(), 8);
    EXPECT_EQ(wert("materf", "maf_nid", mitBeleg, "maf_nmenge").toDouble(), 5);
}

TEST_P(ErfassungTest, AProjectThatDoesNotExistIsReportedAndStillStored) {
    const qint64 rg = rechnung(lieferant("A"), "1");
    const qint64 id = zeile({{s("maf_nergid"), rg}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(0, rg));
    ASSERT_TRUE(e.zeileWaehlen(id));
    frame::ScriptedMessageService m;
    EXPECT_FALSE(e.projektGesetzt(4242));
    EXPECT_EQ(m.shownTexts(), QStringList{s("Projekt nicht vorhanden")});
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_naufid").toLongLong(), 4242);
}

TEST_P(ErfassungTest, PrintingListsTheLinesByCostTypeWithTheDocumentsHeader) {
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Maschinenbau Adler")}});
    const qint64 a = auftrag(777, {{s("auf_cfaufnr"), s("P-4711")}, {s("auf_cbetreff"), s("Förderband")}, {s("auf_nadrid"), kunde}});
    zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Rundrohr")}, {s("maf_nmenge"), 2}, {s("maf_npreisf"), 12.5},
           {s("maf_ngrpid"), kostenart("Zukauf", 2)}});
    zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Lackieren")}, {s("maf_nmenge"), 1}, {s("maf_npreisf"), 40},
           {s("maf_ngrpid"), kostenart("Fremdleistung", 3)}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    RecordingOutputs outputs;
    output::PrintContext druck;
    druck.programFolder = QStringLiteral(MIVO_SOURCE_ROOT);
    frame::ScriptedMessageService m;
    ASSERT_TRUE(materialDrucken(e, druck));
    EXPECT_TRUE(m.shown().empty()) << m.shownTexts().join(u'|').toStdString();
    ASSERT_EQ(outputs.previews.size(), 1u);
    const QString& dump = outputs.previews.front();
    for (const char* gezeigt : {"Materialerfassung", "Projekt P-4711  Förderband", "Kunde Maschinenbau Adler", "Rundrohr", "Lackieren"})
        EXPECT_TRUE(dump.contains(QString::fromUtf8(gezeigt))) << gezeigt;
    EXPECT_LT(dump.indexOf(s("Lackieren")), dump.indexOf(s("Rundrohr"))) << "ordered by cost type";
}

TEST_P(ErfassungTest, MankalkDeletesOnlyTheManualActualValues) {
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        m.answerMessage(frame::ResultOk);
        EXPECT_TRUE(mankalk(db()));
        EXPECT_EQ(m.shownTexts(), (QStringList{s("Wirklich löschen?"), s("0 Einträge gelöscht")}));
    }
    const qint64 a = auftrag();
    zeile({{s("maf_naufid"), a}, {s("maf_nergid"), -1}});
    zeile({{s("maf_naufid"), auftrag()}, {s("maf_nergid"), -1}});
    const qint64 soll = zeile({{s("maf_naufid"), a}, {s("maf_nergid"), -2}});
    const qint64 direkt = zeile({{s("maf_naufid"), a}});
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        EXPECT_FALSE(mankalk(db()));
    }
    EXPECT_EQ(anzahl("materf"), 4);
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        m.answerMessage(frame::ResultOk);
        EXPECT_TRUE(mankalk(db()));
        EXPECT_EQ(m.shownTexts().value(1), s("2 Einträge gelöscht"));
    }
    EXPECT_EQ(anzahl("materf"), 2);
    EXPECT_EQ(anzahl("materf", s("\"maf_nid\" IN (?, ?)"), {soll, direkt}), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ErfassungTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
