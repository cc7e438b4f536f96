// The project calculation without its window, on both engines: numbers, sums by cost type,
// the price take-over, defaults, OK with the project's value, copies, imports, a locked project.
#include "tests/sales/projectcalc/ProjektTenant.h"

#include "frame/core/GlobalSettings.h"
#include "output/PrintContext.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "sales/projectcalc/Kalkulationsdruck.h"
#include "sales/projectcalc/Projektwert.h"

namespace mivo::test {
namespace {

using namespace sales::projectcalc;
using db::Decimal;

// Adds nothing to the tenant fixture, but gives these tests a suite name of their own, which the
// instantiation at the end refers to.
class Projektkalkulation : public ProjektTenant {};

TEST_P(Projektkalkulation, NewNumbersFollowTheHighestOfTheRevisionAndNeverRepeat) {
    kalkulation("P-7/001", 0);
    const qint64 zweite = kalkulation("P-7/002", 0);
    kalkulation("P-7/001", 1);
    kalkulation("010", 0);  // taken over from another document: not of the project's form
    // The four values are the position to open, the project for a new calculation, the source of a
    // copy and the revision. A zero position with a project means new. The highest number in the
    // project's form is 002, so 003 follows; counting "010" would have led to 011.
    ASSERT_EQ(oeffnen({0, projekt, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_EQ(editor->position().value(s("adt_npos")).toString().trimmed(), "P-7/003");
    // The 003 has to be in the database, since the 004 expected below is one above it.
    ASSERT_TRUE(editor->speichern());
    // Deleting the second of three: the next one is 004, not a second 003.
    db->exec(s("UPDATE \"auftragdetail\" SET \"row_deleted\" = ") + db->trueLiteral() + s(" WHERE \"adt_nid\" = ?"), {zweite});
    ASSERT_EQ(oeffnen({0, projekt, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_EQ(editor->position().value(s("adt_npos")).toString().trimmed(), "P-7/004");
    // Numbering runs separately for each revision: revision 1 holds just 001, so 002 comes next
    // there although revision 0 is already further on.
    ASSERT_EQ(oeffnen({0, projekt, 0, 1}), ProjektkalkOeffnung::Offen);
    EXPECT_EQ(editor->position().value(s("adt_npos")).toString().trimmed(), "P-7/002");
    EXPECT_EQ(editor->position().value(s("adt_nrev")).toInt(), 1);
    EXPECT_EQ(editor->position().value(s("adt_ckonr")).toString().trimmed(), "Halle 3") << "header values of a new calculation";
    EXPECT_EQ(editor->caption(), "P-7 MEYER");
}

TEST_P(Projektkalkulation, ANewCalculationGetsItsArticleWithTheDefaultSurcharges) {
    // The defaults must be in the settings before the calculation is opened, because they are
    // copied into its new article then. The number is stored as text with leading blanks and still
    // has to be read as 12.5.
    frame::saveglobsetting(s("Aufschlag1"), s("Gemeinkosten"));
    frame::saveglobsetting(s("NAufschlag1"), s("        12.5"));
    ASSERT_EQ(oeffnen({0, projekt, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_EQ(editor->artikel().value(s("art_nfert")).toInt(), 4);
    // The article refers to the position by an id the editor has already assigned, although
    // neither this article nor its reference has been written yet.
    EXPECT_EQ(editor->artikel().value(s("art_nadtid")).toInt(), editor->adtid());
    const auto a = editor->aufschlaege();
    EXPECT_EQ(a[0].text, "Gemeinkosten");
    EXPECT_EQ(a[0].prozent, *Decimal::parse(s("12.5")));
    // A surcharge without a stored default starts at zero, not at an error.
    EXPECT_TRUE(a[1].prozent.isZero());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\"")), 0) << "nothing stored before the first save";
}

TEST_P(Projektkalkulation, LinesAreSummedByCostTypeIntoTheCalculatedPrice) {
    const qint64 lack = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Lack")}});
    const qint64 lohn = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Montage")}});
    const qint64 adt = kalkulation("P-7/001", 0);
    const qint64 kalk = kalkArtikel(adt);
    const qint64 farbe = artikel("Farbe");
    const qint64 monteur = artikel("Monteur");
    // Quantity 2 at 30 is 60.00 at cost, and the factor 1.5 makes it 90.00 in sales value. The
    // weight is 2 x 2 = 4.00, and the coating of 1 at that weight gives the additional 4.00 seen
    // in the report row.
    zeile(kalk, farbe, "2", "30", {{s("stu_ngrpid"), lack}, {s("stu_nkalk1"), 1.5}, {s("stu_ngew"), 2}, {s("stu_lgew"), true}, {s("stu_nbeschichtung"), 1}});
    // The unit is the hour, so the quantity 3 is counted as hours as well as priced: 3 x 50 =
    // 150.00.
    zeile(kalk, monteur, "3", "50", {{s("stu_ngrpid"), lohn}, {s("stu_neinid2"), std_}});
    zeile(kalk, 0, "1", "40", {{s("stu_cartbez"), s("Fracht")}});  // free line, no cost type
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    const auto u = editor->kalkulieren();
    ASSERT_TRUE(u);
    // The line without a cost type falls into "sonstiges", which comes ahead of the two named
    // types. The tests below address the groups by index, so this order matters.
    ASSERT_EQ(u->kategorien.size(), 3u);
    EXPECT_EQ(u->kategorien[0].kategorie, "sonstiges");
    EXPECT_EQ(u->kategorien[0].vk.toString(2), "40.00");
    EXPECT_EQ(u->kategorien[1].kategorie, "Lack");
    EXPECT_EQ(u->kategorien[1].ek.toString(2), "60.00");
    EXPECT_EQ(u->kategorien[1].vk.toString(2), "90.00");
    EXPECT_EQ(u->kategorien[1].gewicht.toString(2), "4.00");
    EXPECT_EQ(u->kategorien[2].stunden.toString(2), "3.00") << "a line in hours counts its quantity";
    // 90 + 150 + 40 = 280.00. The coating's 4.00 appears in the report row but is not part of this
    // sum.
    EXPECT_EQ(u->summe.vk.toString(2), "280.00");
    EXPECT_EQ(u->summe.stunden.toString(2), "3.00");
    EXPECT_EQ(u->bericht.size(), 2u) << "the free line is in the sums only";
    EXPECT_EQ(u->bericht[0].artikel, "Farbe");
    EXPECT_EQ(u->bericht[0].gesamt.toString(2), "94.00") << "sales value + coating";
    // Calculating also writes the sum into the article held by the editor. The surcharges and the
    // print values start from there.
    EXPECT_EQ(editor->artikel().value(s("art_nvk")).toDecimal().toString(2), "280.00");
    // The print: the layout finds every name it reads in the rows and the print values.
    const report::Rows gruppen = artgrpZeilen(*u);
    EXPECT_EQ(gruppen.count(), 3);
    EXPECT_EQ(berichtZeilen(*u).count(), 2);
    // Set in the editor's buffer after the calculation: the print values have to follow it, 280 /
    // (1 - 0.20) = 350.00, without anything being saved.
    editor->artikel().setValue(s("art_nparam1"), db::Value(20));
    output::PrintContext druck;
    kalkulationsWerte(*editor, druck);
    QString fehler;
    // Reads the real layout from the source tree rather than a copy made for the test, so a column
    // renamed on one side but not on the other fails here.
    const auto layout = report::readLayout(s(MIVO_SOURCE_DIR "/reports/kalkulation2.report.json"), fehler);
    ASSERT_TRUE(layout) << fehler.toStdString();
    for (const QString& name : layout->requiredNames)
        EXPECT_TRUE(gruppen.columns().contains(name)) << name.toStdString();
    report::RenderOptions optionen;
    // The options hold a pointer to the values, so the print context has to live until rendering
    // has finished.
    optionen.values = {&druck.values};
    const auto dokument = report::render(*layout, gruppen, optionen, fehler);
    ASSERT_TRUE(dokument) << fehler.toStdString();
    EXPECT_EQ(dokument->pages.size(), 1u);
    // The amount is compared as a decimal, while the percentage below is already finished text in
    // German notation.
    EXPECT_EQ(druck.values.value(druck.values.resolve({}, s("sum_gesamt"), false)).asDecimal().toString(2), "350.00");
    EXPECT_EQ(druck.values.value(druck.values.resolve({}, s("pa1"), false)).asText(), "20,00 %");
}

TEST_P(Projektkalkulation, APlantWithoutCostTypesGroupsByArticleFolders) {
    // This cost type exists, but must not become a group here: the plant below has a cost type
    // folder of its own with nothing assigned to it.
    insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Lack")}});
    const qint64 werk = 5;
    insert("kategorien", "kat_nid", {{s("kat_ntyp"), 99}, {s("kat_nwerid"), werk}, {s("kat_ctext"), s("Kostenarten Werk 5")}});
    const qint64 bleche = insert("kategorien", "kat_nid", {{s("kat_ntyp"), 2}, {s("kat_ctext"), s("Bleche")}});
    const qint64 adt = kalkulation("P-7/001", 0);
    const qint64 kalk = kalkArtikel(adt);
    const qint64 blech = artikel("Blech");
    // Puts the article into the folder "Bleche". This link is what the grouping has to follow,
    // since the line itself names no cost type.
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), blech}, {s("akt_nkatid"), bleche}, {s("akt_nstatus"), 2}});
    zeile(kalk, blech, "1", "10");
    // The plant is part of the working context and is set before opening, so that both opening and
    // calculating see plant 5.
    context->context().nav.akt_nwerid = werk;
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    const auto u = editor->kalkulieren();
    ASSERT_TRUE(u);
    ASSERT_EQ(u->kategorien.size(), 1u);
    EXPECT_EQ(u->kategorien[0].kategorie, "Bleche");
    // The group carries the folder's id, not that of a cost type, so the two kinds of id must not
    // be mixed when groups are looked up again.
    EXPECT_EQ(u->kategorien[0].id, bleche);
}

TEST_P(Projektkalkulation, TakeOverWritesTheFinalValueAndRefusesAHundredPercent) {
    // The old price of 1 makes the overwriting visible: 90 / (1 - 0.10) = 100.00 goes into both
    // price columns.
    const qint64 adt = kalkulation("P-7/001", 0, {{s("adt_nvk"), 1}});
    const qint64 kalk = kalkArtikel(adt, {{s("art_nvk"), 90}, {s("art_nparam1"), 10}});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_TRUE(editor->uebernehmen());
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", adt), "100.00");
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", adt), "100.00");
    EXPECT_TRUE(messages.shownTexts().contains(s("Preis wurde übernommen")));

    // Changes the buffer alone. The refusal must come before any write, so the price stays at
    // 100.00 and the article's stored second surcharge stays at 0.
    editor->artikel().setValue(s("art_nparam2"), db::Value(100));
    EXPECT_FALSE(editor->uebernehmen());
    EXPECT_TRUE(messages.shownTexts().contains(kAufschlagZuHoch));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", adt), "100.00") << "nothing written";
    EXPECT_DOUBLE_EQ(field("artikel", "art_nparam2", "art_nid", kalk).toDouble(), 0);

    // Resets the surcharge along with setting the flag, so that the refusal below can be due to
    // the flag alone. The calculation is opened again because the editor still holds the 100 from
    // above.
    db->exec(s("UPDATE \"artikel\" SET \"art_lvk\" = ") + db->trueLiteral() + s(", \"art_nparam2\" = 0 WHERE \"art_nid\" = ?"), {kalk});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_FALSE(editor->uebernehmen()) << "the price comes from the formula";
}

TEST_P(Projektkalkulation, DefaultsAreTheAdministratorsAndKeepTheirDecimals) {
    const qint64 adt = kalkulation("P-7/001", 0);
    // The values differ from one field to the next and leave the second surcharge out, so a mix-up
    // between the fields would show in the new calculation.
    kalkArtikel(adt, {{s("art_cparam1"), s("Risiko")}, {s("art_nparam1"), s("12.5")}, {s("art_nparam3"), 3}});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_FALSE(editor->alsDefaultSpeichern()) << "only user 1";
    EXPECT_TRUE(frame::getglobsetting(s("NAufschlag1")).isEmpty());
    // The user changes while the calculation stays open: the right is checked when the defaults
    // are saved, not when the editor is opened. The refused attempt before it must have left the
    // setting empty.
    context->context().user.nuserlogin = 1;
    EXPECT_TRUE(editor->alsDefaultSpeichern());
    ASSERT_EQ(oeffnen({0, projekt, 0, 0}), ProjektkalkOeffnung::Offen);
    const auto a = editor->aufschlaege();
    EXPECT_EQ(a[0].text, "Risiko");
    // normalized() drops trailing zeros, so the comparison does not depend on the number of
    // decimals an engine returns.
    EXPECT_EQ(a[0].prozent.normalized().toString(), "12.5") << "not 13";
    EXPECT_EQ(a[2].prozent.normalized().toString(), "3");
}

TEST_P(Projektkalkulation, OkNeedsADesignationAndSumsTheCurrentRevisionOnly) {
    // Revision 0 is an earlier version (cancelled); revision 1 is current.
    kalkulation("P-7/001", 0, {{s("adt_nvk"), 500}, {s("adt_lstorno"), true}, {s("adt_mpos"), s("alt")}});
    // Supplies both roundings and times: the value is 1.5 x 33.33, and the time is 1.5 x 10 + 5 =
    // 20, where the setup part of 5 is not multiplied by the quantity. The calculation opened
    // below adds no time.
    kalkulation("P-7/001", 1, {{s("adt_nvk"), s("33.33")}, {s("adt_nmenge"), s("1.5")}, {s("adt_nsoll_te"), 10}, {s("adt_nsoll_tr"), 5}});
    kalkulation("P-7/002", 1, {{s("adt_nvk"), 1000}, {s("adt_laktiv"), true}});  // alternative
    // Created without a text, so the first OK has to be refused for the missing designation.
    const qint64 adt = kalkulation("P-7/003", 1, {{s("adt_nvk"), 100}, {s("adt_nmenge"), 2}});
    kalkArtikel(adt);
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_FALSE(editor->ok());
    EXPECT_TRUE(messages.shownTexts().contains(s("Bitte geben Sie eine Bezeichnung ein")));
    // The refusal comes before the project is summed. An untouched value may be NULL or zero, and
    // both count as not written.
    EXPECT_TRUE(field("auftrag", "auf_nwert", "auf_nid", projekt).isNull() || field("auftrag", "auf_nwert", "auf_nid", projekt).toDouble() == 0);

    // The line break matters: the product name takes the first line alone. The price changes from
    // 100 to 120 in the same step, and the project's value must already contain the new one.
    editor->position().setValue(s("adt_mpos"), db::Value(s("Geländer Treppe Nord\nfeuerverzinkt")));
    editor->position().setValue(s("adt_nvk"), db::Value(120));
    EXPECT_TRUE(editor->ok());
    EXPECT_EQ(text("auftragdetail", "adt_cprodukt", "adt_nid", adt), "Geländer Treppe Nord");
    // 1.5 × 33.33 = 49.995 -> 50.00, plus 2 × 120.00; the alternative and revision 0 not.
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", projekt), "290.00");
    EXPECT_EQ(amount("auftrag", "auf_nzeit", "auf_nid", projekt), "20.00");

    // With the new quantity the sum would be 50 + 3 x 120 = 410.00. The fixed price flag must keep
    // it at 290.00 while OK itself still succeeds.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_lfestpreis\" = ") + db->trueLiteral() + s(" WHERE \"auf_nid\" = ?"), {projekt});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    editor->position().setValue(s("adt_nmenge"), db::Value(3));
    EXPECT_TRUE(editor->ok());
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", projekt), "290.00") << "a fixed price is kept";
    EXPECT_EQ(aktuelleRevision(*db, projekt), 1);
}

TEST_P(Projektkalkulation, OkRefusesASurchargeOfAHundredPercent) {
    // The designation is filled in, so the refusal cannot come from that check.
    const qint64 adt = kalkulation("P-7/001", 0, {{s("adt_mpos"), s("Tor")}});
    // Here the 100 percent are already stored, not typed. OK has to check the surcharges itself,
    // even when just a remark has been changed, and then leave the remark unstored.
    kalkArtikel(adt, {{s("art_nparam3"), 100}});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    editor->position().setValue(s("adt_mbem"), db::Value(s("geändert")));
    EXPECT_FALSE(editor->ok());
    EXPECT_TRUE(messages.shownTexts().contains(kAufschlagZuHoch));
    EXPECT_TRUE(text("auftragdetail", "adt_mbem", "adt_nid", adt).isEmpty()) << "nothing stored";
}

TEST_P(Projektkalkulation, ACopyIsStoredWithoutAWindowWithItsCalculation) {
    const qint64 quelle = kalkulation("P-7/001", 0, {{s("adt_mpos"), s("Tor")}, {s("adt_nvk"), 250}, {s("adt_nkw"), 12}});
    const qint64 kalk = kalkArtikel(quelle, {{s("art_nparam1"), 10}, {s("art_ckbez"), s("Tor")}});
    zeile(kalk, artikel("Rohr"), "4", "12.50");
    // The result is Kopiert, not Offen: the copy has been written by this call and there is
    // nothing to show in a window. Afterwards the editor stands on the copy, so its adtid() and
    // artnid() give the new ids.
    ASSERT_EQ(oeffnen({0, projekt, quelle, 1}), ProjektkalkOeffnung::Kopiert);
    const qint64 kopie = editor->adtid();
    EXPECT_EQ(text("auftragdetail", "adt_npos", "adt_nid", kopie), "P-7/001");
    EXPECT_EQ(field("auftragdetail", "adt_nrev", "adt_nid", kopie).toInt(), 1);
    // The copy remembers its source. Text and price are carried over, the planning value adt_nkw
    // is not.
    EXPECT_EQ(field("auftragdetail", "adt_ncpyid", "adt_nid", kopie).toLongLong(), quelle);
    EXPECT_EQ(text("auftragdetail", "adt_mpos", "adt_nid", kopie), "Tor");
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", kopie), "250.00");
    EXPECT_NE(field("auftragdetail", "adt_nkw", "adt_nid", kopie).toDouble(), 12) << "planning dates are the copy's own";
    // The copy needs an article of its own. If both positions shared one, editing the copy's lines
    // would change the source as well.
    const qint64 neuerArtikel = editor->artnid();
    EXPECT_NE(neuerArtikel, kalk);
    EXPECT_EQ(field("artikel", "art_nadtid", "art_nid", neuerArtikel).toLongLong(), kopie);
    EXPECT_EQ(zeilen(neuerArtikel), 1);
    EXPECT_EQ(zeilen(kalk), 1) << "the source keeps its lines";

    // A source without a calculation article: the copy gets a new one with the defaults.
    frame::saveglobsetting(s("NAufschlag2"), s("5"));
    const qint64 ohne = kalkulation("P-7/002", 0, {{s("adt_mpos"), s("Zaun")}});
    ASSERT_EQ(oeffnen({0, projekt, ohne, 1}), ProjektkalkOeffnung::Kopiert);
    EXPECT_DOUBLE_EQ(field("artikel", "art_nparam2", "art_nid", editor->artnid()).toDouble(), 5);
    EXPECT_EQ(field("artikel", "art_nadtid", "art_nid", editor->artnid()).toLongLong(), editor->adtid());
}

TEST_P(Projektkalkulation, MaterialCaptureBecomesLinesWithOneFreightLinePerSupplier) {
    const qint64 adt = kalkulation("P-7/001", 0);
    const qint64 kalk = kalkArtikel(adt);
    // An existing line with sort number 7 shows that imported lines are placed behind the present
    // ones and do not replace them.
    zeile(kalk, artikel("vorhanden"), "1", "1", {{s("stu_nsort"), 7}});
    const qint64 anderes = beleg(777, {{s("auf_cfaufnr"), s("P-8")}, {s("auf_nadrid"), kunde}});
    // Part number and factor 15 are on the article, not on the cost line, so finding them in the
    // result proves that the article was read.
    const qint64 stahl = artikel("Stahl", {{s("art_cteil"), s("Z-100")}, {s("art_nkalk"), 15}});
    const qint64 haendler = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("STAHLHANDEL")}});
    const qint64 schlosser = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("SCHLOSSER")}});
    // Price 20 and purchase price 18 differ, so that the line read back tells which one was used:
    // it shows 20.00.
    insert("materf", "maf_nid", {{s("maf_naufid"), anderes}, {s("maf_nartid"), stahl}, {s("maf_cbez"), s("Stahl S235")}, {s("maf_nmenge"), 3},
                                 {s("maf_npreis"), 20}, {s("maf_nek"), 18}, {s("maf_nadrid"), haendler}, {s("maf_nfracht"), 25}});
    // The same supplier as the steel: the freight amounts 25 and 15 have to be joined into one
    // line of 40.00. This line has no article, so part number and factor stay empty.
    insert("materf", "maf_nid", {{s("maf_naufid"), anderes}, {s("maf_cbez"), s("Schrauben")}, {s("maf_nmenge"), 1}, {s("maf_npreis"), 5},
                                 {s("maf_nadrid"), haendler}, {s("maf_nfracht"), 15}});
    // A second supplier without freight. It must not produce a freight line of zero.
    insert("materf", "maf_nid", {{s("maf_naufid"), anderes}, {s("maf_cbez"), s("Zuschnitt")}, {s("maf_nmenge"), 1}, {s("maf_npreis"), 9},
                                 {s("maf_nadrid"), schlosser}, {s("maf_nfracht"), 0}});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    messages.answerMessage(frame::ResultYes);  // only this customer's projects
    messages.answerMessage(frame::ResultYes);  // material
    messages.answerMessage(frame::ResultNo);   // hours
    qint64 gefragterKunde = -1;
    // The callback stands for the choice of project. It receives the customer because the first
    // answer was yes, which gefragterKunde checks.
    const int neu = editor->ausMaterialerfassung([&](qint64 k) {
        gefragterKunde = k;
        return anderes;
    });
    EXPECT_EQ(gefragterKunde, kunde);
    EXPECT_EQ(neu, 4) << "three cost lines and one freight line of 40.00";
    EXPECT_EQ(zeilen(kalk), 5);
    // Sort numbers above 7 leave out the line that was there before. The price, supplier and order
    // of the new lines are compared at once.
    QSqlQuery q = db->exec(s("SELECT \"stu_cartbez\", \"stu_nsort\", \"stu_npreis\", \"stu_cteil\", \"stu_nkalk3\", \"stu_nadrid\" FROM "
                             "\"stueckliste\" WHERE \"stu_nartid\" = ? AND \"stu_nsort\" > 7 ORDER BY \"stu_nsort\""),
                           {kalk});
    QStringList gelesen;
    // Each row becomes one text, with the supplier shortened to H or S so that the comparison does
    // not depend on generated ids.
    while (q.next())
        gelesen << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(q.value(0).toString().trimmed())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble(), 0, 'f', 2)
                       .arg(q.value(3).toString().trimmed())
                       .arg(q.value(4).toDouble(), 0, 'f', 0)
                       .arg(q.value(5).toLongLong() == haendler ? "H" : q.value(5).toLongLong() == schlosser ? "S" : "-");
    // The numbers start at 9, after the existing 7, and run on without gaps. The freight line
    // comes last, has no designation and keeps its supplier.
    EXPECT_EQ(gelesen, (QStringList{"Stahl S235|9|20.00|Z-100|15|H", "Schrauben|10|5.00||0|H", "Zuschnitt|11|9.00||0|S", "|12|40.00||0|H"}));
}

TEST_P(Projektkalkulation, HoursComeFromThePostCostingThroughItsRegistry) {
    const qint64 montage = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Montage")}});
    const qint64 planung = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Planung")}});
    // The article links the cost type to a line: it belongs to "Montage" and is counted in hours.
    const qint64 monteur = artikel("Monteur", {{s("art_ngrpid"), montage}, {s("art_neinid2"), std_}});
    const qint64 adt = kalkulation("P-7/001", 0);
    const qint64 kalk = kalkArtikel(adt);
    // Without the post-costing the hours step says so and writes nothing. The answers: all
    // customers, the notice of no material, no material, hours, the notice.
    for (int a : {frame::ResultNo, frame::ResultOk, frame::ResultNo, frame::ResultYes, frame::ResultOk})
        messages.answerMessage(a);
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    // The same editor is used for both rounds. This first one must add nothing, neither material
    // nor hours, so that the single line at the end comes from the second.
    EXPECT_EQ(editor->ausMaterialerfassung([&](qint64) { return projekt; }), 0);
    EXPECT_TRUE(messages.shownTexts().contains(s("Keine Materialien gefunden")));
    EXPECT_TRUE(messages.shownTexts().contains(s("Nachkalkulation nicht verfügbar")));
    EXPECT_EQ(zeilen(kalk), 0);

    sales::projectcalc::ProjektkalkDienste d;
    // Stands in for the post-costing. Each entry is a cost type, its hours and its total amount.
    // The first should become a line; the second has no article to stand for it, and the third has
    // no hours to divide an amount by.
    d.projektStunden = [&](db::Database&, qint64 p) {
        EXPECT_EQ(p, projekt);
        return std::vector<KostenartStunden>{{montage, Decimal(8), *Decimal::parse(s("340.00"))},
                                             {planung, Decimal(2), Decimal(100)},  // no article of that cost type
                                             {montage, Decimal(), Decimal()}};
    };
    setProjektkalkDienste(d);
    // One answer fewer than before: with the hours available, no notice follows that question.
    for (int a : {frame::ResultNo, frame::ResultOk, frame::ResultNo, frame::ResultYes})
        messages.answerMessage(a);
    EXPECT_EQ(editor->ausMaterialerfassung([&](qint64) { return projekt; }), 1);
    QSqlQuery q = db->exec(s("SELECT \"stu_nuartid\", \"stu_nmenge\", \"stu_npreis\", \"stu_nek\", \"stu_ngrpid\" FROM \"stueckliste\" WHERE "
                             "\"stu_nartid\" = ?"),
                           {kalk});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), monteur);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 8);
    // The line needs a price per hour, not the total: 340.00 / 8 = 42.50, used for both price and
    // purchase price.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 42.5);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 42.5);
    EXPECT_EQ(q.value(4).toLongLong(), montage);
}

TEST_P(Projektkalkulation, AnIncomingInvoiceLineIsTakenWithoutAsking) {
    const qint64 adt = kalkulation("P-7/001", 0);
    const qint64 kalk = kalkArtikel(adt);
    // The freight of 6 makes this one cost line produce two calculation lines.
    const qint64 linie = insert("materf", "maf_nid", {{s("maf_cbez"), s("Lack RAL 7016")}, {s("maf_nmenge"), 2}, {s("maf_npreis"), 14},
                                                     {s("maf_nfracht"), 6}, {s("maf_nadrid"), kunde}});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    // No answers are queued in this test. An empty result means the choice was cancelled, whereas
    // the id 0 is a finished choice without a line and brings the notice that no material was
    // found.
    EXPECT_EQ(editor->ausEingangsrechnung([] { return std::nullopt; }), 0) << "cancelled";
    EXPECT_EQ(editor->ausEingangsrechnung([] { return std::optional<qint64>(0); }), 0);
    EXPECT_TRUE(messages.shownTexts().contains(s("Keine Materialien gefunden")));
    EXPECT_EQ(editor->ausEingangsrechnung([&] { return std::optional<qint64>(linie); }), 2);
    EXPECT_EQ(zeilen(kalk), 2);
}

TEST_P(Projektkalkulation, ALockedProjectIsOnlyShown) {
    // The lock is written to the project before opening. The helpers below insert their records
    // straight into the tables, so they still work on a locked project.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_lsperre\" = ") + db->trueLiteral() + s(" WHERE \"auf_nid\" = ?"), {projekt});
    const qint64 adt = kalkulation("P-7/001", 0, {{s("adt_mpos"), s("Tor")}, {s("adt_nvk"), 7}});
    kalkArtikel(adt, {{s("art_nvk"), 90}, {s("art_nparam1"), 10}});
    ASSERT_EQ(oeffnen({adt, 0, 0, 0}), ProjektkalkOeffnung::Offen);
    EXPECT_TRUE(editor->lreadonly());
    // With 90 and 10 percent a take-over would write 100.00. The price of 7.00 read further down
    // shows that none of the refused calls has written anything.
    EXPECT_FALSE(editor->uebernehmen());
    EXPECT_FALSE(editor->ok());
    EXPECT_EQ(editor->ausEingangsrechnung([] { return std::optional<qint64>(1); }), 0);
    EXPECT_TRUE(editor->kalkulieren().has_value()) << "the sums can still be shown and printed";
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", adt), "7.00");
    // Without a position the project decides: a locked one refuses a new calculation, while the
    // existing one above could still be opened for viewing.
    EXPECT_EQ(oeffnen({0, projekt, 0, 0}), ProjektkalkOeffnung::Fehlgeschlagen) << "no new calculation in a locked project";
}

TEST_P(Projektkalkulation, MissingPositionOrProjectDoesNotOpen) {
    // 4711 matches no record in the tenant, first as a position and then as a project. Each
    // attempt shows the message once, and the failed new calculation must not leave a row behind.
    EXPECT_EQ(oeffnen({4711, 0, 0, 0}), ProjektkalkOeffnung::Fehlgeschlagen);
    EXPECT_EQ(oeffnen({0, 4711, 0, 0}), ProjektkalkOeffnung::Fehlgeschlagen);
    EXPECT_EQ(messages.shownTexts().count(s("interner Fehler")), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\"")), 0);
}

// Supplies the engines for all tests of this suite. Without it the TEST_P bodies would compile but
// not run as tests.
INSTANTIATE_TEST_SUITE_P(Engines, Projektkalkulation, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
