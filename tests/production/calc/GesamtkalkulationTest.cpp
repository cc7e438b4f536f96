// The whole-order calculation: the surcharge chain, the material of the calculation articles
// with their freight, and a changed surcharge written back into exactly the matching lines.
#include "tests/production/calc/KalkTenant.h"

#include "production/calc/Gesamtkalkulation.h"

namespace mivo::test {
namespace {

namespace c = production::calc;

// The four rows trace how each kind works on the running sum: kind 1 adds its percentage, so 100
// becomes 110, and kind 2 divides by one minus its share, so 110 / 0.9 = 122.22 with an amount of
// 12.22. At 100 % kind 2 would divide by zero, hence the expected amount of 0.
TEST(Zuschlagkette, RaisesTheRunningSumInTurn) {
    struct Fall {
        const char* was;
        // A chain has six steps, but the rows fill two. The other four are value-initialised and
        // must add nothing, or the expected prices would not hold.
        std::array<c::Zuschlag, 6> z;
        std::array<const char*, 2> betrag;
        const char* preis;
    } faelle[] = {
        {"vom then im Hundert", {{{dz("10"), 1}, {dz("10"), 2}}}, {"10.00", "12.22"}, "122.22"},
        {"0 % in both kinds", {{{dz("0"), 1}, {dz("0"), 2}}}, {"0", "0"}, "100"},
        {"unknown kind is vom Hundert", {{{dz("5"), 7}, {dz("0"), 1}}}, {"5.00", "0"}, "105"},
        {"im Hundert at 100 % adds nothing", {{{dz("100"), 2}, {dz("0"), 1}}}, {"0", "0"}, "100"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const c::Zuschlagkette k = c::zuschlagkette(dz("100"), f.z);
        EXPECT_EQ(k.betrag[0], dz(f.betrag[0]));
        EXPECT_EQ(k.betrag[1], dz(f.betrag[1]));
        EXPECT_EQ(k.verkaufspreis, dz(f.preis));
    }
}

// Tenant with the purchase tables for freight, one order, one component and one cost type. The
// tests share these ids and add their own positions and lines.
class Gesamtkalkulation : public KalkTenant {
protected:
    void SetUp() override {
        // Must run first: it creates the customer that dokument() needs below.
        KalkTenant::SetUp();
        createSchemaTables(*db, {"bestell", "bestelldetails"});
        auftrag = dokument(10, "K-1", kunde);
        blech = insert("artikel", "art_nid", {{t("art_ckbez"), t("Blech 2mm")}});
        // This one row decides how material is grouped: as long as stugrp has an entry, the lines
        // group by cost type. Tests of the folder grouping empty the table first.
        stahl = insert("stugrp", "grp_nid", {{t("grp_cbez"), t("Stahl")}});
    }
    // Inserts a parts-list line under the calculation article. Quantity and factor default to 1,
    // so a test that names only a price gets that price as its sum for an order quantity of 1.
    qint64 zeile(qint64 art, QVariantMap mehr) {
        mehr[t("stu_nartid")] = art;
        if (!mehr.contains(t("stu_nmenge")))
            mehr[t("stu_nmenge")] = 1;
        if (!mehr.contains(t("stu_nkalk1")))
            mehr[t("stu_nkalk1")] = 1;
        return insert("stueckliste", "stu_nid", std::move(mehr));
    }
    // Each call makes a new purchase document with its own freight and returns the id of its
    // single position. To let two lines share one freight, pass the same returned id to both.
    qint64 bestellposition(double fracht) {
        const qint64 b = insert("bestell", "bes_nid", {{t("bes_nfracht"), fracht}});
        return insert("bestelldetails", "bdt_nid", {{t("bdt_nbesid"), b}});
    }
    qint64 auftrag = 0, blech = 0, stahl = 0;
};

TEST_P(Gesamtkalkulation, MaterialLinesOfTheCalculationArticles) {
    // The order quantity of 3 multiplies prices and coating of every line under this article,
    // while the second article counts once.
    const qint64 drei = kalkulation(position(auftrag, "1", 3));
    const qint64 eins = kalkulation(position(auftrag, "2", 1));
    // 10 x 2 x 1.1 x 3 = 66 purchase; x 1.5 = 99 sales; coating 0.5 x 4 x 2 x 3 = 12; weight
    // 2.5 x 2 = 5 (the quantity of 3 does not enter), weight price 5 x 30 = 150.
    zeile(drei, {{t("stu_npreis"), 10}, {t("stu_nmenge"), 2}, {t("stu_nkalk4"), 10}, {t("stu_nkalk1"), 1.5}, {t("stu_nkalk2"), 30},
                 {t("stu_nbfaktor"), 0.5}, {t("stu_nbeschichtung"), 4}, {t("stu_ngew"), 9}, {t("stu_ngew2"), 2.5}, {t("stu_ngrpid"), stahl},
                 {t("stu_cartbez"), t("Zuschnitt")}});
    // Finished weight 0: the raw weight counts; no own text: the component's short name.
    const qint64 b = bestellposition(25);
    const qint64 kopf = zeile(eins, {{t("stu_npreis"), 4}, {t("stu_ngew"), 1.25}, {t("stu_nuartid"), blech}, {t("stu_nbdtid"), b}});
    // Neither its price of 1000 nor its own freight of 7 may show up in the totals: lines hanging
    // below another line through stu_nstuid2 are left out.
    zeile(eins, {{t("stu_npreis"), 1000}, {t("stu_nstuid2"), kopf}, {t("stu_nbdtid"), bestellposition(7)}});  // a sub-line
    zeile(drei, {{t("stu_npreis"), 1}, {t("stu_nbdtid"), b}});  // the same purchase document again
    zeile(kalkulation(position(dokument(10, "K-2", kunde), "1", 1)), {{t("stu_npreis"), 500}});  // another document

    auto s = session();
    const c::Materialsummen m = c::materialRechnen(*s, auftrag);
    // Five lines were inserted; the sub-line and the one of order K-2 drop out.
    ASSERT_EQ(m.zeilen.size(), 3u);
    // By group id ("sonstiges" 0 first), then position and line.
    const c::Materialzeile& z = m.zeilen[2];
    // The Stahl line was inserted first but comes last, because its group id is above 0.
    EXPECT_EQ(z.kategorie, t("Stahl"));
    EXPECT_EQ(z.artikel, t("Zuschnitt"));
    EXPECT_EQ(z.ekpreis, dz("66"));
    EXPECT_EQ(z.vkpreis, dz("99"));
    EXPECT_EQ(z.beschichtung, dz("12"));
    // The finished weight 2.5 wins over the raw weight 9, which would have given 18.
    EXPECT_EQ(z.gewicht, dz("5"));
    EXPECT_EQ(z.gewpreis, dz("150"));
    // 51 is the weight price 150 less the sales price 99.
    EXPECT_EQ(z.lohnkosten, dz("51"));
    // The factor read as a percentage: (1.5 - 1) x 100.
    EXPECT_EQ(z.zuschlag, dz("50"));
    // Both remaining lines have no cost type, so the position decides: index 0 is the line under
    // position 1, index 1 the one under position 2.
    EXPECT_EQ(m.zeilen[1].kategorie, t("sonstiges"));
    EXPECT_EQ(m.zeilen[1].artikel, t("Blech 2mm"));
    EXPECT_EQ(m.zeilen[1].gewicht, dz("1.25"));
    EXPECT_EQ(m.ekpreis, dz("73"));  // 66 + 4 + 3 (1 x quantity 3)
    // Two lines refer to the same purchase document, yet its freight enters once: 25, not 50.
    EXPECT_EQ(m.fracht, dz("25"));
    EXPECT_EQ(m.summeMaterial(), dz("143"));  // 99 + 4 + 3 + 12 + 25

    // A document without positions gives an empty list and a zero sum, not an error.
    const c::Materialsummen leer = c::materialRechnen(*s, dokument(10, "K-3", kunde));
    EXPECT_TRUE(leer.zeilen.empty());
    EXPECT_EQ(leer.summeMaterial(), dz("0"));
}

// With stugrp empty, the group comes from the folder the component is filed in, and its id becomes
// the group id. A component in no folder falls into group 0.
TEST_P(Gesamtkalkulation, WithoutCostTypesTheComponentsFolderGroups) {
    scalar("DELETE FROM stugrp");
    const qint64 art = kalkulation(position(auftrag, "1", 1));
    const qint64 ordner = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Bleche")}});
    insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), blech}, {t("akt_nkatid"), ordner}, {t("akt_nstatus"), 2}});
    const qint64 lose = insert("artikel", "art_nid", {{t("art_ckbez"), t("Schraube")}});
    zeile(art, {{t("stu_nuartid"), blech}, {t("stu_npreis"), 1}});
    zeile(art, {{t("stu_nuartid"), lose}, {t("stu_npreis"), 2}});
    auto s = session();
    const c::Materialsummen m = c::materialRechnen(*s, auftrag);
    ASSERT_EQ(m.zeilen.size(), 2u);
    // The screw was inserted second but leads, since group 0 sorts before the folder.
    EXPECT_EQ(m.zeilen[0].kategorie, t("sonstiges"));
    EXPECT_EQ(m.zeilen[0].artikel, t("Schraube"));
    EXPECT_EQ(m.zeilen[1].kategorie, t("Bleche"));
    EXPECT_EQ(m.zeilen[1].gruppe, ordner);
}

// The write-back has to pick lines by the same grouping that the material list shows, otherwise an
// edit in a folder's row would change lines listed elsewhere.
TEST_P(Gesamtkalkulation, WithoutCostTypesAFactorEditReachesTheFoldersLines) {
    const qint64 art = kalkulation(position(auftrag, "1", 1));
    const qint64 ordner = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Bleche")}});
    insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), blech}, {t("akt_nkatid"), ordner}, {t("akt_nstatus"), 2}});
    const qint64 lose = insert("artikel", "art_nid", {{t("art_ckbez"), t("Schraube")}});
    const qint64 imOrdner = zeile(art, {{t("stu_nuartid"), blech}, {t("stu_nkalk1"), 1.15}});
    // A stale cost-type id that happens to equal the folder's: not in the folder's row.
    const qint64 zufall = zeile(art, {{t("stu_nuartid"), lose}, {t("stu_nkalk1"), 1.15}, {t("stu_ngrpid"), ordner}});
    scalar("DELETE FROM stugrp");
    auto s = session();
    // Percentages go in, factors are stored: 15 matches lines at 1.15 and 20 writes 1.20. The
    // return value is the number of lines changed.
    EXPECT_EQ(c::zuschlagAendern(*s, auftrag, ordner, dz("15"), dz("20")), 1);
    // Reads the column back as a double and rounds it to two places, so that binary fractions do
    // not spoil the comparison with an exact decimal.
    auto faktor = [&](qint64 id) { return db::Decimal::fromDouble(scalar("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", {id}).toDouble())->rescaled(2); };
    EXPECT_EQ(faktor(imOrdner), dz("1.20"));
    EXPECT_EQ(faktor(zufall), dz("1.15"));
    // "sonstiges" (0) is the row of the components in no folder.
    EXPECT_EQ(c::zuschlagAendern(*s, auftrag, 0, dz("15"), dz("30")), 1);
    EXPECT_EQ(faktor(zufall), dz("1.30"));
}

// One line meets all conditions; each of the other three misses exactly one of them: the factor,
// the cost type or the order.
TEST_P(Gesamtkalkulation, ChangedSurchargeReachesOnlyMatchingLines) {
    const qint64 art = kalkulation(position(auftrag, "1", 1));
    const qint64 anderer = insert("stugrp", "grp_nid", {{t("grp_cbez"), t("Alu")}});
    const qint64 treffer = zeile(art, {{t("stu_ngrpid"), stahl}, {t("stu_nkalk1"), 1.15}});
    const qint64 andererFaktor = zeile(art, {{t("stu_ngrpid"), stahl}, {t("stu_nkalk1"), 1.3}});
    const qint64 andereGruppe = zeile(art, {{t("stu_ngrpid"), anderer}, {t("stu_nkalk1"), 1.15}});
    const qint64 fremd = zeile(kalkulation(position(dokument(10, "K-2", kunde), "1", 1)), {{t("stu_ngrpid"), stahl}, {t("stu_nkalk1"), 1.15}});

    auto s = session();
    EXPECT_EQ(c::zuschlagAendern(*s, auftrag, stahl, dz("15"), dz("20")), 1);
    auto faktor = [&](qint64 id) { return db::Decimal::fromDouble(scalar("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", {id}).toDouble())->rescaled(2); };
    EXPECT_EQ(faktor(treffer), dz("1.20"));
    EXPECT_EQ(faktor(andererFaktor), dz("1.30"));
    EXPECT_EQ(faktor(andereGruppe), dz("1.15"));
    EXPECT_EQ(faktor(fremd), dz("1.15"));
    // Repeating the edit finds nothing, because the matching line now stands at 20 %.
    EXPECT_EQ(c::zuschlagAendern(*s, auftrag, stahl, dz("15"), dz("20")), 0);

    // A rate reaches the target times at the old rate of every step, nothing else.
    const qint64 lackieren = schritt("Lackieren", 40);
    // The last argument is the hourly rate. Two steps share 45, so the change must span steps,
    // while the 50 must survive it.
    const qint64 alt1 = sollzeit(art, arb, 5, 0, 45), alt2 = sollzeit(art, lackieren, 5, 0, 45), sonst = sollzeit(art, arb, 5, 0, 50);
    // Same step and same rate, but under an article that does not belong to this order.
    const qint64 fremdeZeit = sollzeit(insert("artikel", "art_nid", {}), arb, 5, 0, 45);
    EXPECT_EQ(c::satzAendern(*s, auftrag, dz("45"), dz("48.5")), 2);
    auto satz = [&](qint64 id) { return db::Decimal::fromDouble(scalar("SELECT sol_nstdsatz FROM sollzeit WHERE sol_nid = ?", {id}).toDouble())->rescaled(2); };
    EXPECT_EQ(satz(alt1), dz("48.50"));
    EXPECT_EQ(satz(alt2), dz("48.50"));
    EXPECT_EQ(satz(sonst), dz("50.00"));
    EXPECT_EQ(satz(fremdeZeit), dz("45.00"));
}

// Works on lines built in memory and needs no database, so it runs once and not per engine.
TEST(Gesamtkalkulationsansicht, GroupsPerCostTypeAndFactor) {
    // The article text stays empty here, so the names in the expected output can come only from
    // the category.
    auto zeile = [](qint64 gruppe, const char* faktor, const char* ek) {
        c::Materialzeile z;
        z.gruppe = gruppe;
        z.kategorie = gruppe ? t("Stahl") : t("sonstiges");
        z.faktor = dz(faktor);
        z.ekpreis = dz(ek);
        return z;
    };
    // The two Stahl lines at 1.15 are apart in the input but merge into one row with 10 + 4 = 14;
    // the one at 1.3 keeps its own row.
    const auto g = c::gruppiert({zeile(5, "1.15", "10"), zeile(0, "1", "1"), zeile(5, "1.3", "2"), zeile(5, "1.15", "4")});
    QStringList out;
    for (const c::Materialzeile& z : g)
        out << z.artikel + u'|' + z.faktor.toString() + u'|' + z.ekpreis.toString();
    EXPECT_EQ(out, (QStringList{t("sonstiges|1|1"), t("Stahl|1.15|14"), t("Stahl|1.3|2")}));
}

// Takes one stored surcharge row through both uses: read as a chain for a price, and written out
// as global defaults.
TEST_P(Gesamtkalkulation, SurchargeRowFeedsTheChainAndTheDefaults) {
    createSchemaTables(*db, {"kalkpara"});
    const qint64 art = kalkulation(position(auftrag, "1", 1));
    // Step n has its name in kal_cpara n, its percentage in kal_npara n and its kind in kal_npar1
    // n, so kal_npar12 is the kind of step 2.
    insert("kalkpara", "kal_nid",
           {{t("kal_nartid"), art}, {t("kal_cpara1"), t("Gemeinkosten")}, {t("kal_npara1"), 10}, {t("kal_npar11"), 1},
            {t("kal_cpara2"), t("Gewinn")}, {t("kal_npara2"), 2.5}, {t("kal_npar12"), 2}, {t("kal_npara3"), 4}, {t("kal_npar13"), 0}});
    auto s = session();
    db::Cursor& k = s->openTable(t("kalkpara"), t("kalkpara"), db::OpenSpec::byKey(t("kal_nartid"), art));
    ASSERT_EQ(k.rowCount(), 1);
    const auto z = c::zuschlaegeAus(k);
    EXPECT_EQ(z[1].art, 2);
    EXPECT_EQ(z[2].art, 1);  // kind 0 counts as "vom Hundert"
    EXPECT_EQ(c::zuschlagkette(dz("100"), z).verkaufspreis, dz("117.33"));  // 110 -> 112.82 -> 117.33

    ASSERT_TRUE(c::zuschlaegeAlsDefault(k));
    EXPECT_EQ(frame::getglobsetting(t("Aufschlag1")), t("Gemeinkosten"));
    // Defaults are stored as text with a decimal point and two places. A step that was never
    // filled is written too, as 0.00.
    EXPECT_EQ(frame::getglobsetting(t("NAufschlag2")), t("2.50"));
    EXPECT_EQ(frame::getglobsetting(t("TAufschlag2")), t("2"));
    EXPECT_EQ(frame::getglobsetting(t("NAufschlag6")), t("0.00"));
}

// Runs every TEST_P above once per database engine; the plain TEST cases are not affected.
INSTANTIATE_TEST_SUITE_P(Engines, Gesamtkalkulation, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
