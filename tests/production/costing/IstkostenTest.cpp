#include "tests/production/costing/KostenquellenTenant.h"

#include "frame/core/LocalSettings.h"

namespace mivo::test {
namespace {

class Istkosten : public KostenquellenTenant {
public:
    qint64 bewegung(qint64 artikel, qint64 pos, const char* menge, const QDate& tag, QVariantMap v = {}) {
        v.insert(s("lag_nartid"), artikel);
        v.insert(s("lag_nadtid"), pos);
        v.insert(s("lag_nmenge"), s(menge));
        v.insert(s("lag_dldate"), tag);
        if (!v.contains(s("lag_nek")))
            v.insert(s("lag_nek"), s("10.00"));
        return insert("lagerbewegungen", "lag_nid", std::move(v));
    }
    // A purchase position of an order document of `auf` dated in the period.
    qint64 bestellposition(qint64 pos, const char* menge, const char* preis, QVariantMap v = {}, qint64 adresse = 0, qint64 auf = 0) {
        const qint64 bes = insert("bestell", "bes_nid",
                                  {{s("bes_nextid"), s("B-%1").arg(++bestellungen)}, {s("bes_naufid"), auf ? auf : auftrag},
                                   {s("bes_dbdate"), QDate(2026, 3, 2)}, {s("bes_nadrid"), adresse}});
        v.insert(s("bdt_nbesid"), bes);
        v.insert(s("bdt_nadtid"), pos);
        v.insert(s("bdt_nmenge"), s(menge));
        v.insert(s("bdt_npreis"), s(preis));
        v.insert(s("bdt_npos"), s("001"));
        if (!v.contains(s("bdt_ngrpid")))
            v.insert(s("bdt_ngrpid"), material);
        return insert("bestelldetails", "bdt_nid", std::move(v));
    }
    qint64 rechnung(int art, const QDate& datum, QVariantMap v = {}) {
        v.insert(s("erg_nart"), art);
        v.insert(s("erg_ddatum"), datum);
        if (!v.contains(s("erg_naufid")))
            v.insert(s("erg_naufid"), auftrag);
        return insert("eingangsrg", "erg_nid", std::move(v));
    }
    int bestellungen = 0;
};

// Withdrawals cost and returns lower the costs, valued at the unit price `mat_kalkulieren`
// gives; an article that asks for its height values a movement without height at 0.
TEST_P(Istkosten, LagerbuchungenDerPositionen) {
    global("ablager", "1");
    const qint64 blech = artikel("Blech", {{s("art_ngrpid"), material}, {s("art_neinid"), stk}, {s("art_neinid2"), stk}});
    const qint64 rohr = artikel("Rohr", {{s("art_lhoch"), true}, {s("art_ngrpid"), material}});
    const qint64 pos = kostenposition("1", "1");
    bewegung(blech, pos, "-3", QDate(2026, 3, 2));
    bewegung(blech, pos, "2", QDate(2026, 3, 5));
    bewegung(rohr, pos, "-1", QDate(2026, 3, 5));
    // A sheet priced by area takes the movement's own width and height: 1 m × 0.5 m.
    const qint64 qm = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("m²")}, {s("ein_ntyp"), 2}});
    const qint64 tafel = artikel("Tafel", {{s("art_lbreit"), true}, {s("art_lhoch"), true}, {s("art_neinid"), qm}});
    bewegung(tafel, pos, "-1", QDate(2026, 3, 6), {{s("lag_nbreit"), 1000}, {s("lag_nhoch"), 500}});
    bewegung(blech, pos, "-50", QDate(2025, 12, 31));  // before the period
    bewegung(blech, 0, "-50", QDate(2026, 3, 5));      // of no position of the list

    const Lauf l = rechnen();
    ASSERT_EQ(l.anzahl("Lagerabbuchung"), 4);
    EXPECT_EQ(l.details[0].menge, dz("3"));
    EXPECT_EQ(l.details[0].wert, dz("30.00"));
    EXPECT_EQ(l.details[0].text, s("Blech "));
    EXPECT_EQ(l.details[0].nr, s("02.03.2026"));
    EXPECT_EQ(l.details[0].pos, s("1"));
    EXPECT_EQ(l.details[0].einheit2, s("Stk"));
    EXPECT_EQ(l.details[0].ntyp2, 4);
    EXPECT_EQ(l.details[1].menge, dz("-2"));
    EXPECT_EQ(l.details[1].wert, dz("-20.00"));
    EXPECT_EQ(l.details[2].wert, dz("0"));
    EXPECT_EQ(l.details[2].einheit2, s("mm"));
    EXPECT_EQ(l.details[3].wert, dz("5.00"));
    EXPECT_EQ(l.details[3].menge, dz("500"));  // asked for its height: the length in mm
    EXPECT_EQ(l.summen.nlager, dz("15.00"));
    EXPECT_EQ(l.summen.nistmat, dz("15.00"));
    EXPECT_EQ(l.summen.nistmat_netto, dz("15.00"));
}

// Listed one by one, each movement names who posted it; grouped, one line per article and day.
TEST_P(Istkosten, LagerbuchungenEinzelnMitPersonalnummer) {
    global("ablager", "1");
    const qint64 blech = artikel("Blech");
    const qint64 werker = insert("person", "per_nid", {{s("per_cname"), s("Kurz")}, {s("per_cnummer"), s("17")}});
    const qint64 pos = kostenposition("1", "1");
    bewegung(blech, pos, "-1", QDate(2026, 3, 2), {{s("lag_nuser"), werker}});
    bewegung(blech, pos, "-2", QDate(2026, 3, 2), {{s("lag_nuser"), werker}});
    EXPECT_EQ(rechnen().anzahl("Lagerabbuchung"), 1);

    frame::savesetting(s("Lagerbuchungen nicht zusammenfassen"), s("1"));
    const Lauf l = rechnen();
    ASSERT_EQ(l.anzahl("Lagerabbuchung"), 2);
    EXPECT_EQ(l.details[0].text, s("PNr.: 17 - Blech"));
    EXPECT_EQ(l.listenGesamt(), dz("30.00"));
}

// A purchase row at its price with the supplier's post-costing surcharge, the sales mark-up on
// top of it; what cost lines took over is not costed again, but the row is listed in full.
TEST_P(Istkosten, BestellungenAbzueglichUebernommenerMengen) {
    global("besbuchen", "1");
    const qint64 pos = kostenposition("1", "1");
    const qint64 anderer = beleg(11, {{s("auf_cfaufnr"), s("4800")}});
    const qint64 teil = bestellposition(pos, "10", "1.00", {{s("bdt_nueber"), 4}, {s("bdt_nmenge2"), 3}});
    const qint64 ganz = bestellposition(pos, "10", "1.00", {{s("bdt_nueber"), 10}});
    bestellposition(pos, "10", "1.00", {{s("bdt_nueber"), 4}});  // no cost line names it
    for (qint64 bdt : {teil, ganz})
        kostenzeile({{s("maf_naufid"), anderer}, {s("maf_nbdtid"), bdt}});
    bestellposition(pos, "10", "1.00", {{s("bdt_lstorno"), true}});

    Lauf l = rechnen();
    ASSERT_EQ(l.anzahl("Bestellung"), 2);
    EXPECT_EQ(l.details[0].menge, dz("10"));
    EXPECT_EQ(l.details[0].wert, dz("6.00"));
    EXPECT_EQ(l.details[1].wert, dz("10.00"));
    EXPECT_EQ(l.summen.nistmat, dz("16.00"));
    EXPECT_EQ(l.summen.nistmat_mech, dz("16.00"));
    ASSERT_EQ(l.geliefert.size(), 1u);
    EXPECT_EQ(l.geliefert[0].vorgang, s("gelief. Bestellung"));
    EXPECT_EQ(l.geliefert[0].wert, dz("3.00"));
    EXPECT_EQ(l.summen.nistmat_lief, dz("3.00"));

    basis.aufruf.lnobestell = true;
    EXPECT_EQ(rechnen().anzahl("Bestellung"), 0);
}

// Links of purchase positions to the positions count with their own quantities and position;
// document-level purchase positions count unless "diverse"; a work contract is listed as such.
TEST_P(Istkosten, BestellungenUeberVerknuepfungenUndDesBelegs) {
    global("besbuchen", "1");
    const qint64 pos = kostenposition("7", "1");
    const qint64 fremder = bestellposition(0, "100", "2.00", {}, 0, beleg(11));
    insert("auftragbestell", "aub_nid", {{s("aub_nbdtid"), fremder}, {s("aub_nadtid"), pos}, {s("aub_nmenge"), 5}, {s("aub_nmenge2"), 1}});
    bestellposition(0, "1", "40.00", {{s("bdt_ngrpid"), fremd}});
    bestellposition(0, "1", "999.00", {{s("bdt_ldiverse"), true}});
    const qint64 werk = bestellposition(0, "1", "60.00", {{s("bdt_ngrpid"), fremd}, {s("bdt_nmenge2"), 1}});
    db->exec(s("UPDATE \"bestell\" SET \"bes_nstatus\" = 3 WHERE \"bes_nid\" = (SELECT \"bdt_nbesid\" FROM \"bestelldetails\" WHERE \"bdt_nid\" = ?)"),
             {werk});

    const Lauf l = rechnen();
    ASSERT_EQ(l.anzahl("Bestellung"), 2);
    EXPECT_EQ(l.anzahl("Werkvertrag"), 1);
    EXPECT_EQ(l.summen.nistmat, dz("10.00"));
    EXPECT_EQ(l.summen.nistfremd, dz("100.00"));
    const auto verknuepft = std::find_if(l.details.begin(), l.details.end(), [&](const auto& z) { return z.nid2 == fremder; });
    ASSERT_NE(verknuepft, l.details.end());
    EXPECT_EQ(verknuepft->pos, s("7"));
    EXPECT_EQ(verknuepft->menge, dz("5"));
    ASSERT_EQ(l.geliefert.size(), 2u);
    EXPECT_EQ(l.summen.nistmat_lief, dz("62.00"));

    // The position alone keeps only its own rows.
    basis.aufruf.nadtid = pos;
    EXPECT_EQ(rechnen().summen.nistmat_lief, dz("2.00"));
}

TEST_P(Istkosten, BestellungMitLieferantenzuschlagUndVerkaufsaufschlag) {
    global("besbuchen", "1");
    basis.vkStattEk = true;
    const qint64 pos = kostenposition("1", "1");
    const qint64 teil = artikel("Schalter", {{s("art_nkalk"), 20}, {s("art_cteilart"), s("EK")}});
    bestellposition(pos, "1", "100.00", {{s("bdt_nartid"), teil}}, lieferant("STAHL", "5"));
    const Lauf l = rechnen();
    ASSERT_EQ(l.anzahl("Bestellung"), 1);
    EXPECT_EQ(l.details[0].lieferant, s("STAHL"));
    EXPECT_EQ(l.summen.nistmat, dz("126.00"));
    EXPECT_EQ(l.summen.nistmat_netto, dz("105.00"));
    EXPECT_EQ(l.summen.nistmat_elektro, dz("126.00"));
}

// A credit note's cost line: surcharge of the supplier and discount of the invoice, negative.
TEST_P(Istkosten, KostenzeileEinerGutschrift) {
    const qint64 gut = rechnung(1, QDate(2026, 4, 1), {{s("erg_nrab"), 3}, {s("erg_nadrid"), lieferant("LACK", "10")}, {s("erg_crgnr"), s("G-1")}});
    const qint64 alt = rechnung(0, QDate(2025, 4, 1));
    kostenzeile({{s("maf_nergid"), gut}, {s("maf_nmenge"), 1}, {s("maf_npreis"), s("100.00")}, {s("maf_npreisf"), s("100.00")},
                 {s("maf_ngrpid"), material}});
    kostenzeile({{s("maf_nergid"), alt}, {s("maf_nmenge"), 1}, {s("maf_npreis"), s("999.00")}});  // invoice before the period
    kostenzeile({{s("maf_nergid"), 987654}, {s("maf_nmenge"), 1}, {s("maf_npreis"), s("999.00")}});  // no such invoice
    kostenzeile({{s("maf_nmenge"), 1}, {s("maf_npreis"), s("999.00")}, {s("maf_neinid"), 4242}});   // no such unit

    const Lauf l = rechnen();
    ASSERT_EQ(l.details.size(), 1u);
    EXPECT_EQ(l.details[0].vorgang, s("Eingangsgutschrift"));
    EXPECT_EQ(l.details[0].rgnr, s("G-1"));
    EXPECT_EQ(l.details[0].einheit, s("Stk"));
    EXPECT_EQ(l.summen.nistmat, dz("-106.70"));
    EXPECT_EQ(l.summen.nistmat_netto, dz("-97.00"));
}

// Without the valuation routine the stock postings are not costed, and the user is told.
TEST_P(Istkosten, OhneMaterialkalkulationKeineLagerwerte) {
    global("ablager", "1");
    articles::setKalkDienste({});
    bewegung(artikel("Blech"), kostenposition("1", "1"), "-1", QDate(2026, 3, 2));
    kostenzeile({{s("maf_nmenge"), 1}, {s("maf_npreis"), s("80.00")}});
    const Lauf l = rechnen();
    EXPECT_EQ(l.anzahl("Lagerabbuchung"), 0);
    EXPECT_EQ(l.summen.nistmat, dz("80.00"));
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    EXPECT_TRUE(messages.shownTexts().last().contains(s("nicht verfügbar")));
}

// Whole invoices count unless a cost line anywhere names them, and only for the whole document;
// they no longer discard the stock postings counted before them.
TEST_P(Istkosten, RechnungenOhneKostenzeilenBehaltenLagerwerte) {
    global("ablager", "1");
    const qint64 pos = kostenposition("1", "1");
    bewegung(artikel("Blech"), pos, "-1", QDate(2026, 3, 2));
    rechnung(0, QDate(2026, 4, 1), {{s("erg_nrgnetto"), s("200.00")}, {s("erg_ngrpid"), fremd}, {s("erg_nadrid"), lieferant("MONT", "5")}});
    const qint64 benannt = rechnung(0, QDate(2026, 4, 1), {{s("erg_nrgnetto"), s("500.00")}});
    kostenzeile({{s("maf_naufid"), beleg(11)}, {s("maf_nergid"), benannt}, {s("maf_nmenge"), 1}});

    Lauf l = rechnen();
    EXPECT_EQ(l.anzahl("Eingangsrechnung Gesamt"), 1);
    EXPECT_EQ(l.summen.nistfremd, dz("210.00"));
    EXPECT_EQ(l.summen.nistfremd_netto, dz("200.00"));
    EXPECT_EQ(l.summen.nistmat, dz("10.00"));
    EXPECT_EQ(l.istGesamt(), l.listenGesamt());

    basis.aufruf.nadtid = pos;
    EXPECT_EQ(rechnen().anzahl("Eingangsrechnung Gesamt"), 0);
}

// With manual actual values booked instead of invoices, they replace the purchase rows: the
// purchase lines leave the list with their values.
TEST_P(Istkosten, ManuelleIstwerteErsetzenBestellungen) {
    global("besbuchen", "1");
    global("erbuchen", "1");
    const qint64 pos = kostenposition("1", "1");
    bestellposition(pos, "2", "50.00", {{s("bdt_nueber"), 2}});
    kostenzeile({{s("maf_nergid"), -1}, {s("maf_nadtid"), pos}, {s("maf_nmenge"), 2}, {s("maf_npreis"), s("30.00")},
                 {s("maf_npreisf"), s("35.00")}, {s("maf_ngrpid"), material}});
    kostenzeile({{s("maf_nergid"), -1}, {s("maf_nmenge"), s("1.5")}, {s("maf_npreisf"), s("60.00")}, {s("maf_ngrpid"), lohn}});

    const Lauf l = rechnen();
    EXPECT_EQ(l.anzahl("Bestellung"), 0);
    ASSERT_EQ(l.anzahl("manuell"), 2);
    EXPECT_EQ(l.details[0].menge, dz("1"));
    EXPECT_EQ(l.summen.nistmat, dz("70.00"));
    EXPECT_EQ(l.summen.nistmat_netto, dz("60.00"));
    EXPECT_EQ(l.summen.nistlohn2, dz("90.00"));
    EXPECT_EQ(l.summen.nistzeit2, dz("1.5"));
    EXPECT_EQ(l.istGesamt(), l.listenGesamt());
}

// Target material stands for the actual material until a source finds data.
TEST_P(Istkosten, SollMaterialAlsIstMaterial) {
    global("Soll Material als Ist Material", "1");
    kostenposition("1", "4", 0, artikel("Winkel", {{s("art_nek"), s("12.50")}}));
    EXPECT_EQ(rechnen().summen.nistmat, dz("50.00"));
    kostenzeile({{s("maf_nmenge"), 1}, {s("maf_npreis"), s("80.00")}});
    const Lauf l = rechnen();
    EXPECT_EQ(l.summen.nistmat, dz("80.00"));
    EXPECT_EQ(l.anzahl("manuell"), 1);
}

TEST_P(Istkosten, LaserMitMaterial) {
    const qint64 laser = insert("kostst", "kos_nid", {{s("kos_cbez"), s("Laser mit Material")}});
    kostenzeile({{s("maf_nkosid"), laser}, {s("maf_nmenge"), 2}, {s("maf_npreisf"), s("150.00")}});
    kostenzeile({{s("maf_nkosid"), laser}, {s("maf_naufid"), beleg(11)}, {s("maf_nmenge"), 1}, {s("maf_npreisf"), s("99.00")}});
    const Lauf l = rechnen();
    EXPECT_EQ(l.summen.nkosid, laser);
    EXPECT_EQ(l.summen.nistmat2, dz("300.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Istkosten, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
