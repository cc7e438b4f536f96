#include "tests/production/costing/KostenquellenTenant.h"

namespace mivo::test {
namespace {

using Sollmaterial = KostenquellenTenant;

// A position without costing article falls back to its master article's purchase price, unless
// the master article has a bill of material and the earlier rules are off.
TEST_P(Sollmaterial, OhneKalkulationZaehltDerEinkaufspreisDesStammartikels) {
    struct Fall {
        const char* name;
        bool stammMitStueckliste;
        const char* schalter;
        const char* erwartet;
    };
    for (const Fall& f : {Fall{"ohne Stückliste", false, "0", "50.00"}, Fall{"mit Stückliste", true, "0", "0"},
                          Fall{"mit Stückliste, Änderungen", true, "1", "50.00"}}) {
        SCOPED_TRACE(f.name);
        basis.positionen.clear();
        const qint64 stamm = artikel("Winkel", {{s("art_nek"), s("12.50")}});
        if (f.stammMitStueckliste)
            zeile(stamm, "1", "3.00");
        frame::savetestsetting(s("Änderungen Nachkalkulation"), s(f.schalter));
        kostenposition("1", "4", 0, stamm);
        const Lauf l = rechnen();
        EXPECT_EQ(l.summen.nsollmat, dz(f.erwartet));
        EXPECT_EQ(l.summen.nmat, dz(f.erwartet));
    }
}

// The costing article's lines count times the position quantity, the line that is the master
// article itself left out; order bills add per part kind, split into electrical and other parts.
TEST_P(Sollmaterial, KalkulationUndAuftragsstuecklisten) {
    const qint64 stamm = artikel("Tor");
    const qint64 kalk = artikel("Kalkulation Tor", {{s("art_nfert"), 4}});
    zeile(kalk, "2", "5.00");                                                               // 10.00
    zeile(kalk, "1", "7.00", {{s("stu_nkalk1"), s("1.5")}, {s("stu_nkalk4"), 10}});         // 11.55
    zeile(kalk, "1", "100.00", {{s("stu_nuartid"), stamm}});                                // the master article: left out
    zeile(kalk, "1", "1.00", {{s("stu_nstuid2"), 99}});                                     // not top-level
    const qint64 pos = kostenposition("1", "3", kalk, stamm);
    const qint64 kopf = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), auftrag}, {s("st2_nadtid"), pos}, {s("st2_nmenge"), 2}});
    zeile(0, "1", "4.00", {{s("stu_nst2id"), kopf}, {s("stu_cteilart"), s("EK1")}, {s("stu_nkalk1"), 0}});  // factor 0 counts as 1
    zeile(0, "1", "6.00", {{s("stu_nst2id"), kopf}, {s("stu_cteilart"), s("M")}});
    const qint64 ohnePos = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), auftrag}, {s("st2_nmenge"), 0}});
    zeile(0, "1", "1.50", {{s("stu_nst2id"), ohnePos}, {s("stu_cteilart"), s("EK")}});

    const Lauf l = rechnen();
    // 3 × 21.55 + 2 × 4 + 2 × 6 + 1 × 1.50
    EXPECT_EQ(l.summen.nmat, dz("86.15"));
    EXPECT_EQ(l.summen.nsollmat, dz("86.15"));
    EXPECT_EQ(l.summen.nsollmat_ek, dz("9.50"));
    EXPECT_EQ(l.summen.nsollmat_mech, dz("12.00"));

    // Costed alone, the position does not take the document's bill.
    basis.aufruf.nadtid = pos;
    EXPECT_EQ(rechnen().summen.nsollmat_ek, dz("8.00"));
}

// One top-level line with an existing cost type splits the target by cost kind over all lines
// (the master article's line too); the order bills then count in no total but their parts.
TEST_P(Sollmaterial, KostenartTeiltDasSollAuf) {
    const qint64 stamm = artikel("Tor");
    const qint64 kalk = artikel("Kalkulation Tor", {{s("art_nfert"), 4}});
    zeile(kalk, "1.5", "40.00", {{s("stu_ngrpid"), lohn}});
    zeile(kalk, "1", "30.00", {{s("stu_ngrpid"), fremd}});
    zeile(kalk, "1", "10.00", {{s("stu_nuartid"), stamm}});
    zeile(kalk, "1", "5.00", {{s("stu_ngrpid"), 9999}});  // no such cost type: material
    const qint64 pos = kostenposition("1", "2", kalk, stamm);
    const qint64 kopf = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), auftrag}, {s("st2_nadtid"), pos}, {s("st2_nmenge"), 1}});
    zeile(0, "1", "4.00", {{s("stu_nst2id"), kopf}, {s("stu_cteilart"), s("EK")}});
    kostenzeile({{s("maf_nergid"), -2}, {s("maf_ngrpid"), lohn}, {s("maf_nmenge"), 3}, {s("maf_npreisf"), s("40.00")}});

    const Lauf l = rechnen();
    EXPECT_EQ(l.summen.nmat, dz("0"));
    EXPECT_EQ(l.summen.nsollmat, dz("30.00"));
    EXPECT_EQ(l.summen.nsollfremd, dz("60.00"));
    // 2 × 60.00 from the line, 3 h at 40.00 entered by hand
    EXPECT_EQ(l.summen.nsolllohn2, dz("240.00"));
    EXPECT_EQ(l.summen.nsollzeit2, dz("6"));
    EXPECT_EQ(l.summen.nsollmat_ek, dz("4.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Sollmaterial, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
