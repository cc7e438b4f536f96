// Manual actual and target values: one cost line per cost kind on the lowest cost type of the
// kind, target labour with its target-time row, a 0 deleting its row, positions apart from the
// whole document; the dialog's fields, rate look-up and buttons.
#include "production/costing/Istvorgaben.h"
#include "production/costing/forms/IstvorgabenForm.h"
#include "tests/production/costing/ProjektkostenTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QSqlQuery>

using namespace mivo;
namespace pc = mivo::production::costing;

namespace mivo::test {
namespace {

// Runs every test below once per database engine. The fixture seeds cost types of kinds 1, 2 and 3
// and leaves kind 4 without one. Its helpers write through vorgabenSpeichern but look into materf
// with plain SQL, so what was stored is checked apart from vorgabenLesen.
class Istvorgaben : public ProjektkostenTenant {
protected:
    void SetUp() override {
        ProjektkostenTenant::SetUp();
        lohn = kostenart("Lohn", 1);
        material = kostenart("Material", 2);
        kostenart("Material Zukauf", 2);  // a later type of the same kind is never used
        fremd = kostenart("Fremdleistung", 3);
        // The step's own rate of 55 differs from the dated 62.5 used in the dialog test, so that
        // test can tell which of the two was taken.
        schritt = insert("arbeitsschritte", "arb_nid", {{k("arb_cbez"), k("Schweißen")}, {k("arb_nstdsatz"), 55}});
    }
    // Returns the refusal text, empty on success. The cost types are looked up afresh on each
    // call, and npos 0 stands for the whole document.
    QString speichern(int nstatus, qint64 npos, const pc::Vorgaben& w) {
        auto s = session();
        return pc::vorgabenSpeichern(*s, auf, nstatus, npos, pc::vorgabearten(*db), w);
    }
    // Counts the live lines of one status and position. maf_nergid holds the status negated, hence
    // -nstatus; rows flagged row_deleted do not count.
    int zeilen(int nstatus, qint64 npos = 0) {
        return anzahl("SELECT COUNT(*) FROM materf WHERE maf_naufid = ? AND maf_nadtid = ? AND maf_nergid = ? AND NOT row_deleted",
                      {auf, npos, -nstatus});
    }
    // Gives the line of one cost type as quantity, price, second price, work step and row id, at
    // indexes 0 to 4. The list is empty when there is no live row, so check isEmpty() before
    // indexing.
    QVariantList zeile(qint64 grp, int nstatus, qint64 npos = 0) {
        QVariantList r;
        db->read(k("SELECT maf_nmenge, maf_npreis, maf_npreisf, maf_narbid, maf_nid FROM materf WHERE maf_naufid = ? AND maf_nadtid = ? "
                   "AND maf_nergid = ? AND maf_ngrpid = ? AND NOT row_deleted"),
                 {auf, npos, -nstatus, grp}, [&](QSqlQuery& q) {
                     // Only the first row is taken and the query has no ORDER BY; this rests on
                     // there being one line per cost type, which zeilen() checks by counting.
                     if (q.next())
                         r = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toLongLong(),
                              q.value(4).toLongLong()};
                     return 0;
                 });
        return r;
    }
    qint64 auf = 4711, lohn = 0, material = 0, fremd = 0, schritt = 0;
};

TEST_P(Istvorgaben, EachKindUsesItsLowestCostTypeAndSkipsKindsWithoutOne) {
    const std::vector<pc::Vorgabeart> arten = pc::vorgabearten(*db);
    // Three entries for four cost types: the two of kind 2 collapse into one, and kind 4 has none
    // and is left out.
    ASSERT_EQ(arten.size(), 3u);
    EXPECT_EQ(arten[0].art, 1);
    EXPECT_EQ(arten[1].grp, material);
    EXPECT_EQ(arten[2].grp, fremd);
}

TEST_P(Istvorgaben, TargetLabourKeepsItsTargetTimeRowAndAZeroDeletesItsRow) {
    pc::Vorgaben w;
    // 2.5 hours at 60 give the wage of 150. In minutes the same 2.5 hours are also 150, the figure
    // expected in sol_nte further down.
    w.stunden = dez("2.5");
    w.satz = dez("60");
    w.lohn = dez("150");
    w.arbid = schritt;
    w.betraege[2] = dez("300");
    w.betraege[3] = dez("0");
    ASSERT_EQ(speichern(pc::kSollwerte, 0, w), QString());
    // Labour and material make the two rows; kind 3 was given as 0.
    EXPECT_EQ(zeilen(pc::kSollwerte), 2) << "a kind at 0 without a row creates nothing";
    const QVariantList l = zeile(lohn, pc::kSollwerte);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l[0].toDouble(), 2.5);
    EXPECT_EQ(l[1].toDouble(), 60.0);
    EXPECT_EQ(l[2].toDouble(), 60.0);
    EXPECT_EQ(l[3].toLongLong(), schritt);
    // Kinds other than labour have no hours, so the amount is stored as quantity 1 at that price.
    EXPECT_EQ(zeile(material, pc::kSollwerte)[0].toDouble(), 1.0);
    EXPECT_EQ(zeile(material, pc::kSollwerte)[1].toDouble(), 300.0);
    // The id is kept now because zeile() no longer finds the labour line once it is cleared, while
    // its target-time row is still checked by this id.
    const qint64 mafid = l[4].toLongLong();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM sollzeit WHERE sol_nmafid = ?", {mafid}), 1) << "material makes no target-time row";
    EXPECT_EQ(scalar("SELECT sol_nte FROM sollzeit WHERE sol_nmafid = ?", {mafid}).toDouble(), 150.0);
    EXPECT_EQ(scalar("SELECT sol_nwerker FROM sollzeit WHERE sol_nmafid = ?", {mafid}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT sol_nmenge FROM sollzeit WHERE sol_nmafid = ?", {mafid}).toDouble(), 1.0);
    EXPECT_EQ(scalar("SELECT sol_narbid FROM sollzeit WHERE sol_nmafid = ?", {mafid}).toLongLong(), schritt);

    // Read back as stored; then labour and material cleared.
    const pc::Vorgaben gelesen = pc::vorgabenLesen(*db, auf, pc::kSollwerte, 0, pc::vorgabearten(*db));
    EXPECT_EQ(gelesen.lohn, dez("150"));
    EXPECT_EQ(gelesen.arbid, schritt);
    EXPECT_EQ(gelesen.betraege.at(2), dez("300"));
    // A default Vorgaben has no hours, wage or amounts, so storing it clears both lines written
    // above.
    ASSERT_EQ(speichern(pc::kSollwerte, 0, pc::Vorgaben{}), QString());
    EXPECT_EQ(zeilen(pc::kSollwerte), 0);
    // Clearing labour does not delete the target-time row along with the cost line: it stays live
    // and only its time drops to 0.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM sollzeit WHERE sol_nmafid = ? AND NOT row_deleted", {mafid}), 1);
    EXPECT_EQ(scalar("SELECT sol_nte FROM sollzeit WHERE sol_nmafid = ?", {mafid}).toDouble(), 0.0) << "the row stays at 0 minutes";
}

// Labour is stored as hours and price: hours without a rate keep their hours at price 0; a wage
// typed without hours keeps the wage, its hours following from the rate; without a rate it is
// refused and the stored row stays as it was.
TEST_P(Istvorgaben, LabourEdgeCasesAndPositionsApartFromTheDocument) {
    // menge, preis and gelesenerLohn describe the stored row after the case has run, not the
    // input.
    struct Fall {
        const char* name;
        const char* stunden;
        const char* satz;
        const char* lohn;
        const char* fehler;
        double menge, preis, gelesenerLohn;
    };
    // The cases share one labour row and build on each other, so their order matters: the refused
    // last case expects the row left by the third. There 100 / 75 gives 1.333 hours, the price
    // becomes 100 / 1.333 = 75.02, and 1.333 x 75.02 reads back as 100.
    const Fall faelle[] = {
        {"hours without rate", "3", "0", "0", "", 3, 0, 0},
        {"typed wage without hours", "0", "75", "225", "", 3, 75, 225},
        {"typed wage, hours a fraction", "0", "75", "100", "", 1.333, 75.02, 100},
        {"typed wage without hours or rate", "0", "0", "80", "Bitte geben Sie zum Lohn die Stunden oder einen Stundensatz ein.", 1.333, 75.02,
         100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pc::Vorgaben w;
        w.stunden = dez(f.stunden);
        w.satz = dez(f.satz);
        w.lohn = dez(f.lohn);
        // An empty fehler means success; Qt treats a null and an empty QString as equal.
        EXPECT_EQ(speichern(pc::kIstwerte, 0, w), k(f.fehler));
        const QVariantList l = zeile(lohn, pc::kIstwerte);
        ASSERT_FALSE(l.isEmpty());
        EXPECT_DOUBLE_EQ(l[0].toDouble(), f.menge);
        EXPECT_DOUBLE_EQ(l[1].toDouble(), f.preis);
        EXPECT_EQ(pc::vorgabenLesen(*db, auf, pc::kIstwerte, 0, pc::vorgabearten(*db)).lohn.toDouble(), f.gelesenerLohn);
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM sollzeit"), 0) << "actual values make no target-time row";

    // Only kind 3 is set, for position 77. The document still has its labour row from the cases
    // above but must not gain an amount of kind 3.
    pc::Vorgaben p;
    p.betraege[3] = dez("45.5");
    ASSERT_EQ(speichern(pc::kIstwerte, 77, p), QString());
    EXPECT_EQ(pc::vorgabenLesen(*db, auf, pc::kIstwerte, 77, pc::vorgabearten(*db)).betraege.at(3), dez("45.5"));
    EXPECT_FALSE(pc::vorgabenLesen(*db, auf, pc::kIstwerte, 0, pc::vorgabearten(*db)).betraege.contains(3));
    EXPECT_EQ(zeilen(pc::kSollwerte, 77), 0) << "actual and target values stay apart";
}

TEST_P(Istvorgaben, TheDialogShowsEditsAndStoresOnlyOnOk) {
    // The validity is set around today, so the test does not expire with the calendar.
    insert("arblohn", "alb_nid",
           {{k("alb_narbid"), schritt}, {k("alb_dvon"), QDate::currentDate().addDays(-5)}, {k("alb_dbis"), QDate::currentDate().addDays(5)},
            {k("alb_nstdsatz"), 62.5}});
    pc::forms::IstvorgabenForm f(ui::FormSetup{db.get(), nullptr, k("istvorgaben")}, auf, pc::kSollwerte, 0);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.windowTitle(), k("Sollwerte"));
    EXPECT_TRUE(f.stunden->isEnabled());
    EXPECT_TRUE(f.betraege.at(2)->isEnabled());
    EXPECT_FALSE(f.betraege.at(4)->isEnabled()) << "no cost type of machine costs";
    f.stunden->setText(k("2"));
    f.schritt->setCurrentIndex(f.schritt->findData(schritt));
    // The handler is called directly, so the check does not depend on which combo box signal it is
    // connected to.
    f.schrittGewaehlt();
    EXPECT_EQ(f.satz->value().toDecimal(), dez("62.5")) << "the dated rate valid today";
    // 2 hours x 62.5.
    EXPECT_EQ(f.lohn->value().toDecimal(), dez("125"));
    // Typed the German way, with a point for thousands and a comma for decimals; it must arrive as
    // 1234.56.
    f.betraege.at(2)->setText(k("1.234,56"));
    ASSERT_TRUE(f.okClick());
    EXPECT_EQ(zeile(lohn, pc::kSollwerte)[1].toDouble(), 62.5);
    EXPECT_EQ(zeile(material, pc::kSollwerte)[1].toDouble(), 1234.56);

    // A second dialog on the same key shows what was stored, not what the first one still holds.
    pc::forms::IstvorgabenForm wieder(ui::FormSetup{db.get(), nullptr, k("istvorgaben")}, auf, pc::kSollwerte, 0);
    EXPECT_EQ(wieder.lohn->value().toDecimal(), dez("125"));
    EXPECT_EQ(wieder.schritt->currentData().toLongLong(), schritt);
    // With OK this 0 would delete the material row; after cancelling, both rows must still be
    // there.
    wieder.betraege.at(2)->setText(k("0"));
    wieder.abbrechenClick();
    EXPECT_EQ(zeilen(pc::kSollwerte), 2) << "Abbrechen stores nothing";

    // Without any cost type the dialog does not open.
    db->exec(k("DELETE FROM stugrp"));
    pc::forms::IstvorgabenForm leer(ui::FormSetup{db.get(), nullptr, k("istvorgaben")}, auf, pc::kIstwerte, 0);
    EXPECT_FALSE(leer.geoeffnet());
    // The list has exactly one text, so this also proves that none of the earlier steps showed a
    // message.
    EXPECT_EQ(messages.shownTexts(), QStringList{k("Bitte legen Sie entsprechende Kostenarten an")});
}

// A wage typed into the dialog without hours, the rate typed before it, each box left with Tab,
// then the dialog's own OK: the wage is stored (its hours from the rate) and shown again.
TEST_P(Istvorgaben, AWageTypedWithoutHoursIsKept) {
    {
        // The inner block destroys this dialog before the next one reads the values back.
        pc::forms::IstvorgabenForm f(ui::FormSetup{db.get(), nullptr, k("istvorgaben")}, auf, pc::kIstwerte, 0);
        ASSERT_TRUE(f.geoeffnet());
        tippen(f.satz, k("75"));
        tippen(f.lohn, k("225"));
        // The dialog leaves the hours at 0; they are worked out on storing, 225 / 75 = 3, and show
        // up when the dialog is opened again.
        EXPECT_EQ(f.stunden->value().toDecimal(), dez("0"));
        QTest::mouseClick(f.ok, Qt::LeftButton);
        // Lets events queued by the click run before the messages are checked.
        QApplication::processEvents();
        EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join(u'|').toStdString();
    }
    const QVariantList l = zeile(lohn, pc::kIstwerte);
    ASSERT_FALSE(l.isEmpty()) << "the typed wage was not stored";
    // Multiplies by the second price column, so that one must carry the rate too: 3 x 75 = 225.
    EXPECT_DOUBLE_EQ(l[0].toDouble() * l[2].toDouble(), 225.0);
    pc::forms::IstvorgabenForm wieder(ui::FormSetup{db.get(), nullptr, k("istvorgaben")}, auf, pc::kIstwerte, 0);
    EXPECT_EQ(wieder.lohn->value().toDecimal(), dez("225"));
    EXPECT_EQ(wieder.stunden->value().toDecimal(), dez("3"));
    wieder.abbrechenClick();
}

// A picture of the dialog (MIVO_SHOT_ISTVORGABEN names the file; under Xvfb).
TEST_P(Istvorgaben, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_ISTVORGABEN");
    // Restricted to one engine, otherwise each engine's run would write the same file again.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    pc::forms::IstvorgabenForm f(ui::FormSetup{db.get(), nullptr, k("istvorgaben")}, auf, pc::kIstwerte, 0);
    f.stunden->setText(k("2,5"));
    f.satz->setText(k("60"));
    // The boxes are filled from code, so the wage is worked out by an explicit call: 2.5 x 60 =
    // 150.
    f.lohnRechnen();
    f.move(0, 0);
    f.show();
    bildschirmfoto(datei);
    f.abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, Istvorgaben, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
