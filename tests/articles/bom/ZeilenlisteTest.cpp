// The page's cursors: cost types offered, the line cursor, what lies beneath a line, the
// totals, stale links, and the commit when the row changes with two workstations on one bill.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Zeilenliste.h"

namespace mivo::test {
namespace {

using namespace articles::bom;

// Works on the page's cursors without a form. The current session sits in s, and the helpers read
// from it or add cost types and folders directly to the tables.
class Zeilenliste : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"bestell", "auftragdetail"});
        owner = artikel("P-1", {{"art_nfert", 1}});
        s = session();
    }
    // Replaces the session, so a cursor reference taken before this call is no longer valid. Rows
    // inserted directly into the tables have to be in place first if the page is to load them.
    void oeffnen(qint64 artikel) {
        s = session();
        seiteOeffnen(*s, artikel);
    }
    qint64 kostenart(const QString& name) { return insert("stugrp", "grp_nid", {{"grp_cbez", name}}); }
    // A folder of type 99 collects cost types; kat_nwerid ties it to a business unit. ablegen puts
    // a cost type into it through katzuordnung.
    qint64 ordner(qint64 werk, const QString& name) {
        return insert("kategorien", "kat_nid", {{"kat_ntyp", 99}, {"kat_nwerid", werk}, {"kat_ctext", name}});
    }
    void ablegen(qint64 ordnerId, qint64 grp) { insert("katzuordnung", "akt_nid", {{"akt_nkatid", ordnerId}, {"akt_nzuord", grp}}); }
    // Reads one column by row index, so the cursor's current row does not move. The values are
    // trimmed because fixed-width columns come back padded. The alias must be an open cursor of s.
    QStringList spalte(const QString& alias, const char* feld) {
        QStringList out;
        const db::Cursor& c = *s->cursor(alias);
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, c.fieldIndex(feld)).toString().trimmed();
        return out;
    }
    std::unique_ptr<db::DataSession> s;
    qint64 owner = 0;
};

TEST_P(Zeilenliste, CostTypesAsTabsOrAListAndByBusinessUnit) {
    for (int i = 1; i <= 12; ++i)
        kostenart(QString("K%1").arg(i));
    oeffnen(owner);
    // The return value counts the cost types without "Gesamt". Up to twelve, the cursor holds just
    // these; from thirteen on, a further row "Gesamt" with the id -1 is added at the end, while
    // the return value is still 13.
    EXPECT_EQ(kostenartenAufbauen(*s, owner, 0, {}), 12) << "twelve: thirteen tabs with \"Gesamt\"";
    EXPECT_EQ(s->cursor(kCurGrp)->rowCount(), 12);
    const qint64 dreizehn = kostenart("K13");
    EXPECT_EQ(kostenartenAufbauen(*s, owner, 0, {}), 13);
    EXPECT_EQ(spalte(kCurGrp, "grp_cbez").last(), "Gesamt") << "thirteen: a list ending with \"Gesamt\"";
    EXPECT_EQ(spalte(kCurGrp, "grp_nid").last(), "-1");

    // A business unit: its folder's cost types, and the one a line of the article uses.
    const qint64 werk = 3, benutzt = kostenart("Fremd");
    const qint64 o = ordner(werk, "Werk 3");
    ablegen(o, dreizehn);
    // "Fremd" lies in no folder. It is offered only because a line of the article uses it; leaving
    // it out would hide that line from every tab.
    zeile(owner, 0, 1, "001", {{"stu_ngrpid", benutzt}});
    // No folder bears the name "anderer Ordner", so the business unit's own folder decides: K13
    // from it, plus "Fremd" from the line.
    EXPECT_EQ(kostenartenAufbauen(*s, owner, werk, "anderer Ordner"), 2);
    EXPECT_EQ(spalte(kCurGrp, "grp_cbez"), (QStringList{"K13", "Fremd"}));
    const qint64 laser = kostenart("Laser");
    // This folder belongs to unit 99, not 3, yet it wins because its name matches the current
    // folder, blanks around it ignored. K13 then drops out, as the unit's own folder is no longer
    // looked at.
    ablegen(ordner(99, "Blechteile"), laser);
    EXPECT_EQ(kostenartenAufbauen(*s, owner, werk, " Blechteile "), 2);
    EXPECT_EQ(spalte(kCurGrp, "grp_cbez"), (QStringList{"Fremd", "Laser"})) << "the folder named as the current one first";
}

TEST_P(Zeilenliste, TheLineCursorShowsTopLevelLinesOfTheCostType) {
    const qint64 blech = kostenart("Blech"), zukauf = kostenart("Zukauf");
    const qint64 baugruppe = artikel("BG-1", {{"art_nfert", 2}, {"art_nek", 50}});
    const qint64 material = artikel("M-1", {{"art_nek", 10}});
    db->exec("UPDATE artikel SET art_ckbez = 'Stahlblech' WHERE art_nid = ?", {material});
    insert("artlief", "arl_nid", {{"arl_nartid", material}, {"arl_nadrid", 77}, {"arl_npreis", 9}});
    // The shown price is worked out from the factors: 10 * 1.5 for waste = 15, then 10 % overhead
    // gives 16.50, and with a quantity of 2 the total is 33.00.
    const qint64 a = zeile(owner, material, 2, "001", {{"stu_ngrpid", blech}, {"stu_nsort", 2}, {"stu_nek", 9}, {"stu_nadrid", 77},
                                                        {"stu_npreis", 10}, {"stu_nkalk1", 1.5}, {"stu_nkalk4", 10}, {"stu_nqm", 0.5},
                                                        {"stu_ngew", 4}});
    // This line has both weights, 1 and 3. The sum below takes stu_ngew2, the 3.
    const qint64 b = zeile(owner, baugruppe, 1, "002", {{"stu_ngrpid", zukauf}, {"stu_nsort", 1}, {"stu_nek", 45}, {"stu_npreis", 45}, {"stu_nkalk1", 1},
                                                         {"stu_ngew", 1}, {"stu_ngew2", 3}});
    const qint64 frei = zeile(owner, 0, 3, "003", {{"stu_cartbez", "Montage"}, {"stu_nsort", 3}, {"stu_npreis", 1}, {"stu_nkalk1", 1}});
    // A sub-line of the second line. It must appear neither in the list nor in the sums, or its
    // component would be counted twice.
    zeile(owner, material, 1, "002.001", {{"stu_nstuid2", b}});
    oeffnen(owner);
    zeilenlisteAufbauen(*s, owner, kGesamt, false);
    EXPECT_EQ(spalte(kCurStueckliste, "stu_nid"), (QStringList{QString::number(b), QString::number(a), QString::number(frei)}))
        << "by sort number, sub-lines never";
    // Lines with a component show the article's text and number; a free-text line shows its own
    // stu_cartbez and no number.
    EXPECT_EQ(spalte(kCurStueckliste, "bezeichnung"), (QStringList{"BG-1", "Stahlblech", "Montage"}));
    EXPECT_EQ(spalte(kCurStueckliste, "nr"), (QStringList{"BG-1", "M-1", ""}));
    EXPECT_EQ(spalte(kCurStueckliste, "preis"), (QStringList{"45.00", "16.50", "1.00"})) << "waste, then overhead";
    EXPECT_EQ(spalte(kCurStueckliste, "gesamt"), (QStringList{"45.00", "33.00", "3.00"}));
    // The comparison price of the material line is the 9 of supplier 77, the one named on the
    // line, ahead of the article's own 10. The assembly has no supplier price and falls back to
    // the article's 50; a free text has nothing to compare with and gets 0.
    EXPECT_EQ(spalte(kCurStueckliste, "preis2"), (QStringList{"50.00", "9.00", "0.00"})) << "the supplier's price first";
    EXPECT_EQ(spalte(kCurStueckliste, "art_nfert"), (QStringList{"2", "0", "0"}));
    EXPECT_EQ(spalte(kCurStueckliste, "pa"), (QStringList{"image1", "image1", "image1"}));
    // The sums multiply by the quantity of each line: material 45 + 33 + 3 = 81, parts 1 + 2 + 3 =
    // 6, weight 1 * 3 + 2 * 4 = 11, area 2 * 0.5 = 1.
    const Summen t = summen(*s->cursor(kCurStueckliste));
    EXPECT_EQ(t.material.normalized().toString(), "81");
    EXPECT_EQ(t.teile.normalized().toString(), "6");
    EXPECT_EQ(t.gewicht.normalized().toString(), "11") << "the finished weight first";
    EXPECT_EQ(t.flaeche.normalized().toString(), "1");

    // An uncommitted change shows; a cost type keeps only its lines.
    db::Cursor& l = *s->cursor("stueckliste");
    l.locateById(frei);
    // This edit is in the session's buffer, not in the table. The rebuilt list must show it all
    // the same, so it cannot be filled from the database alone.
    l.setValue("stu_cartbez", db::Value(QString("Montage neu")));
    zeilenlisteAufbauen(*s, owner, blech, false);
    EXPECT_EQ(spalte(kCurStueckliste, "stu_nid"), QStringList{QString::number(a)});
    zeilenlisteAufbauen(*s, owner, 0, false);
    EXPECT_EQ(spalte(kCurStueckliste, "bezeichnung").last(), "Montage neu");

    // Without the right to see purchase prices every price is 0, so none differs.
    zeilenlisteAufbauen(*s, owner, kGesamt, true);
    // The last argument of zeilenlisteAufbauen hides the prices. The sums are taken from the list
    // as shown, so the material total is 0 as well and gives nothing away.
    for (const char* f : {"preis", "preis1", "preis2", "gesamt"})
        EXPECT_EQ(spalte(kCurStueckliste, f), (QStringList{"0.00", "0.00", "0.00"})) << f;
    EXPECT_TRUE(summen(*s->cursor(kCurStueckliste)).material.isZero());
    // With no lines the sums are zeros instead of an error or an empty value.
    auto leer = session();
    seiteOeffnen(*leer, artikel("P-0"));
    zeilenlisteAufbauen(*leer, 0, kGesamt, false);
    const Summen n = summen(*leer->cursor(kCurStueckliste));
    EXPECT_TRUE(n.material.isZero() && n.teile.isZero() && n.gewicht.isZero() && n.flaeche.isZero());
}

TEST_P(Zeilenliste, BeneathALineTheExplosionOrTheStoredSubLines) {
    // Three levels are set up: BG-1 holds 3 of E-1, and E-1 holds 2 of T-1. A line with 2 of BG-1
    // is then put into a product and into a calculation.
    const qint64 tief = artikel("T-1"), teil = artikel("E-1", {{"art_nfert", 2}});
    zeile(teil, tief, 2, "001");
    const qint64 baugruppe = artikel("BG-1", {{"art_nfert", 2}});
    const qint64 eigene = zeile(baugruppe, teil, 3, "001");
    const qint64 kalk = artikel("KA-1", {{"art_nfert", 4}});
    for (const qint64 eigner : {owner, kalk}) {
        SCOPED_TRACE(eigner == kalk ? "calculation" : "product");
        const qint64 z = zeile(eigner, baugruppe, 2, "010");
        // Both owners get a stored sub-line that differs from the component's bill, so the result
        // shows which of the two sources was read.
        const qint64 gespeichert = zeile(eigner, 0, 5, "010.001", {{"stu_nstuid2", z}, {"stu_cartbez", "gespeichert"}});
        oeffnen(eigner);
        // The fourth argument selects the source: for a calculation the stored sub-lines,
        // otherwise the bill of the component, exploded level by level.
        ASSERT_TRUE(unterzeilenAufbauen(*s, eigner, z, eigner == kalk, false));
        if (eigner == kalk) {
            EXPECT_EQ(spalte(kCurStueckliste2, "stu_nid"), QStringList{QString::number(gespeichert)});
            EXPECT_EQ(spalte(kCurStueckliste2, "bezeichnung"), QStringList{"--gespeichert"});
        } else {
            EXPECT_EQ(spalte(kCurStueckliste2, "bezeichnung"), (QStringList{"E-1", "--T-1"})) << "deeper levels marked";
            EXPECT_EQ(spalte(kCurStueckliste2, "stu_nid").first(), QString::number(eigene)) << "the component's own line";
            // Quantities multiply down the levels: 2 * 3 = 6 of E-1, then 6 * 2 = 12 of T-1.
            EXPECT_EQ(spalte(kCurStueckliste2, "menge"), (QStringList{"6.000", "12.000"}));
            // stu_nbaugr names the article whose bill holds the row, so it changes with the level.
            // uartid stays the component of the line the explosion started from.
            EXPECT_EQ(spalte(kCurStueckliste2, "stu_nbaugr"), (QStringList{QString::number(baugruppe), QString::number(teil)}));
            EXPECT_EQ(spalte(kCurStueckliste2, "uartid"), (QStringList{QString::number(baugruppe), QString::number(baugruppe)}));
        }
    }
    const qint64 frei = zeile(owner, 0, 1, "020");
    oeffnen(owner);
    EXPECT_FALSE(unterzeilenAufbauen(*s, owner, frei, false, false)) << "a free-text line has nothing beneath it";
    // The cursor exists even when nothing lies beneath the line, just without rows, so a grid
    // bound to it shows an empty list.
    EXPECT_EQ(s->cursor(kCurStueckliste2)->rowCount(), 0);
}

TEST_P(Zeilenliste, ADeletedPurchasePositionIsUnlinked) {
    const qint64 pos = insert("bestelldetails", "bdt_nid", {{"bdt_nmenge", 1}});
    const qint64 sales = insert("auftragdetail", "adt_nid", {});
    // The line carries two links, one to a purchase position and one to a sales position, so that
    // clearing the one can be told from clearing both.
    const qint64 z = zeile(owner, 0, 1, "001", {{"stu_nbdtid", pos}, {"stu_nadtid2", sales}});
    oeffnen(owner);
    db::Cursor& l = *s->cursor("stueckliste");
    l.locateById(z);
    // As long as both positions exist nothing is changed and the result is false; true reports
    // that a link was cleared.
    EXPECT_FALSE(toteVerweiseLoesen(*s));
    db->exec("DELETE FROM bestelldetails WHERE bdt_nid = ?", {pos});
    EXPECT_TRUE(toteVerweiseLoesen(*s));
    EXPECT_EQ(l.value("stu_nbdtid").toInt(), 0);
    // The sales position is still there, so its link must survive.
    EXPECT_EQ(l.value("stu_nadtid2").toInt(), sales);
}

TEST_P(Zeilenliste, TwoWorkstationsOnOneBill) {
    const qint64 a = zeile(owner, 0, 1, "001", {{"stu_cartbez", "A"}});
    const qint64 b = zeile(owner, 0, 1, "002", {{"stu_cartbez", "B"}});
    oeffnen(owner);
    // Both sessions load the bill before either changes it. Each therefore remembers the same old
    // values, which is what makes a conflict possible later.
    auto andere = session();
    seiteOeffnen(*andere, owner);
    db::Cursor& hier = *s->cursor("stueckliste");
    db::Cursor& dort = *andere->cursor("stueckliste");
    // Both change line A's text; the other one also line B's quantity.
    hier.locateById(a);
    hier.setValue("stu_cartbez", db::Value(QString("hier")));
    dort.locateById(a);
    dort.setValue("stu_cartbez", db::Value(QString("dort")));
    // Leaving a row commits it, so "dort" is in the table before the first session tries to save
    // its own text.
    ASSERT_TRUE(zeileVerlassen(*andere));
    dort.locateById(b);
    dort.setValue("stu_nmenge", db::Value::numeric(dec("7"), 3));
    ASSERT_TRUE(zeileVerlassen(*andere));

    db::CommitResult r;
    // The stored text is now "dort", not the "A" this session loaded, so the save is refused. The
    // result object is optional and hands the conflicts to the caller.
    EXPECT_FALSE(zeileVerlassen(*s, {}, &r)) << "the same line's field: reported";
    EXPECT_FALSE(r.conflicts.empty());
    EXPECT_FALSE(messages.shown().empty());
    // After a refused save the typed text is still there, so the user can decide what to do with
    // it.
    EXPECT_EQ(hier.value("stu_cartbez").toString().trimmed(), "hier") << "the edit stays in the buffer";
    EXPECT_EQ(scalar("SELECT stu_cartbez FROM stueckliste WHERE stu_nid = ?", {a}).toString().trimmed(), "dort") << "never overwritten";

    // Line B, changed elsewhere in another field, merges.
    hier.revert(db::CommitScope::CurrentRow);
    // The refused edit of line A was reverted first; left in the buffer, it would still be pending
    // when the next row is saved.
    hier.locateById(b);
    hier.setValue("stu_cartbez", db::Value(QString("B neu")));
    EXPECT_TRUE(zeileVerlassen(*s));
    EXPECT_EQ(scalar("SELECT stu_cartbez FROM stueckliste WHERE stu_nid = ?", {b}).toString().trimmed(), "B neu");
    // This session loaded line B with the quantity 1 and never saw the 7. The 7 survives because
    // just the changed field is written, not the whole row.
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nmenge FROM stueckliste WHERE stu_nid = ?", {b}).toDouble(), 7.0);
}

// Each test runs once per engine, since conflict handling and padded text columns have to behave
// alike on every one of them.
INSTANTIATE_TEST_SUITE_P(Engines, Zeilenliste, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
