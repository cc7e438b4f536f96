// The print list of the bills behind positions and articles: unit conversion, explosion with
// structured positions and assembly marks, substitute lines, the picker, and the packing slip's
// reading without print, on both engines.
#include "frame/core/GlobalSettings.h"
#include "frame/procs/OrderBom.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "purchase/bomlists/Druckliste.h"
#include "purchase/bomlists/Registration.h"
#include "tests/purchase/bomlists/BomListTenant.h"

#include <QMap>

namespace mivo {
namespace {

using namespace purchase::bomlists;
using db::Decimal;
using test::BomListTest;

Decimal d(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }

class Druckliste : public BomListTest {
protected:
    std::vector<Druckzeile> liste(Druckaufruf a) {
        const std::optional<std::vector<Druckzeile>> z = stueckliste(*sitzung, a);
        EXPECT_TRUE(z);
        return z.value_or(std::vector<Druckzeile>{});
    }
    // A line of an article's own bill of material.
    qint64 artikelzeile(qint64 besitzer, const char* pos, qint64 komponente, const char* menge, QVariantMap mehr = {}) {
        mehr[s("stu_nartid")] = besitzer;
        mehr[s("stu_cpos")] = s(pos);
        mehr[s("stu_nuartid")] = komponente;
        mehr[s("stu_nmenge")] = s(menge);
        return insert("stueckliste", "stu_nid", std::move(mehr));
    }
    static const Druckzeile* finden(const std::vector<Druckzeile>& z, const char* pos) {
        for (const Druckzeile& r : z)
            if (r.stu_cpos.trimmed() == QString::fromUtf8(pos))
                return &r;
        return nullptr;
    }
};

// A position counted in pieces, 2000 high and 1500 wide; its calculation holds a square-metre
// and a running-metre line. The conversion only with the setting, and the converted measures cleared.
TEST_P(Druckliste, ConvertsAreaAndLengthLinesOfAPiecePosition) {
    const qint64 qm = einheit("m²", 2), lfm = einheit("lfm", 1);
    const qint64 a = auftrag("4711");
    const qint64 p = position(a, "1", {{s("adt_neinid"), stueck}, {s("adt_nhoch"), 2000}, {s("adt_nbreit"), 1500}, {s("adt_nmenge"), 5}});
    const qint64 kalk = artikel("KALK", {{s("art_nadtid"), p}});
    const qint64 blech = artikel("BLECH"), rohr = artikel("ROHR");
    artikelzeile(kalk, "1", blech, "2", {{s("stu_neinid2"), qm}, {s("stu_nhoch"), 2000}, {s("stu_nbreit"), 1500}});
    artikelzeile(kalk, "2", rohr, "3", {{s("stu_neinid2"), lfm}, {s("stu_nhoch"), 2000}});
    struct Fall {
        const char* setting;
        const char* flaeche;
        const char* laenge;
        const char* hoehe;
    };
    for (const Fall& f : {Fall{"1", "6", "6", "0"}, Fall{"0", "2", "3", "2000"}}) {
        SCOPED_TRACE(f.setting);
        einstellung("me_umrechnen", f.setting);
        Druckaufruf c;
        c.nid = p;
        const std::vector<Druckzeile> z = liste(c);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(finden(z, "1")->stu_nmenge, d(f.flaeche));
        EXPECT_EQ(finden(z, "1")->stu_nbreit, d(f.setting[0] == '1' ? "0" : "1500"));
        EXPECT_EQ(finden(z, "2")->stu_nmenge, d(f.laenge));
        EXPECT_EQ(finden(z, "2")->stu_nhoch, d(f.hoehe));
        // Per one unit of the position; the quantity to build stands beside it.
        EXPECT_EQ(finden(z, "1")->nmenge, d("5"));
        EXPECT_EQ(finden(z, "1")->ein_ntyp, 2);
        EXPECT_EQ(finden(z, "1")->auf_cfaufnr.trimmed(), s("4711"));
    }
}

// An article with an assembly that holds an assembly: all three levels with cumulated
// quantities and structured positions; without explosion only the article itself.
TEST_P(Druckliste, ArticleModeListsEveryLevelAndMarksAssemblies) {
    const qint64 x = artikel("X", {{s("art_cname"), s("Gestell")}}), baugruppe = artikel("BG", {{s("art_cname"), s("Rahmen")}});
    const qint64 unter = artikel("UB", {{s("art_cname"), s("Strebe")}}), teil = artikel("T", {{s("art_cname"), s("Schraube")}});
    artikelzeile(x, "1", baugruppe, "2");
    artikelzeile(baugruppe, "1", unter, "3");
    artikelzeile(unter, "1", teil, "4");
    artikelzeile(x, "2", 0, "1", {{s("stu_martbez"), s("Freitext")}, {s("stu_cartbez"), s("Freitext")}});
    Druckaufruf c;
    c.nid = x;
    c.nid2 = -1;
    const std::vector<Druckzeile> z = liste(c);
    struct Erwartet {
        const char* pos;
        const char* menge;
        bool baugruppe;
        const char* name;
    };
    const Erwartet erwartet[] = {{"", "1", true, "Gestell"},       {"1", "2", true, "Rahmen"},  {"1.1", "6", true, "Strebe"},
                                 {"1.1.1", "24", false, "Schraube"}, {"2", "1", false, "Freitext"}};
    ASSERT_EQ(z.size(), std::size(erwartet));
    for (std::size_t i = 0; i < z.size(); ++i) {
        SCOPED_TRACE(erwartet[i].pos);
        EXPECT_EQ(z[i].stu_cpos.trimmed(), s(erwartet[i].pos));
        EXPECT_EQ(z[i].stu_nmenge, d(erwartet[i].menge));
        EXPECT_EQ(z[i].baugruppe, erwartet[i].baugruppe);
        EXPECT_EQ(z[i].art_cname.trimmed(), s(erwartet[i].name));
        EXPECT_EQ(z[i].kalkid, x);
    }
    EXPECT_EQ(z[4].art_ckbez, QString()) << "a free-text line has no short name";
    EXPECT_EQ(z[1].grp_cbez, s("sonstiges"));

    c.lnorekursion = true;
    const std::vector<Druckzeile> flach = liste(c);
    ASSERT_EQ(flach.size(), 1u);
    EXPECT_FALSE(flach[0].baugruppe);
}

// The modes that find no position build nothing; an unknown article ends with "keine Daten"
// when printed and never reaches the picker.
TEST_P(Druckliste, NothingFoundAndNoData) {
    Druckaufruf keine;
    keine.nid = 987654;
    EXPECT_FALSE(stueckliste(*sitzung, keine));
    Druckaufruf unbekannt;
    unbekannt.nid = 987654;
    unbekannt.nid2 = -1;
    output::PrintContext context;
    bool gefragt = false;
    const Kostenartpicker picker = [&](const QStringList&, int) {
        gefragt = true;
        return std::optional<Kostenartwahl>();
    };
    EXPECT_FALSE(stuecklisteDrucken(*sitzung, unbekannt, picker, context, {}));
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(meldungen->shown().back().text, s("keine Daten"));
    EXPECT_TRUE(stuecklisteDrucken(*sitzung, keine, picker, context, {})) << "no position: true, nothing built";
}

// Without a bill of material a position lists its master article; its sub-positions come only
// in the whole-order mode, each quantity divided by the source's.
TEST_P(Druckliste, SubstituteLinesOfAPositionWithoutBill) {
    const qint64 a = auftrag("4711");
    const qint64 stamm = artikel("ST", {{s("art_cname"), s("Tor")}}), u1 = artikel("U1"), u2 = artikel("U2");
    const qint64 p = position(a, "1", {{s("adt_nartid2"), stamm}, {s("adt_nmenge"), 2}, {s("adt_czgnr"), s("Z-1")}});
    position(a, "1.1", {{s("adt_nartid2"), u1}, {s("adt_nmenge"), 4}});
    position(a, "1.1.1", {{s("adt_nartid2"), u2}, {s("adt_nmenge"), 1}});
    position(a, "1.2", {{s("adt_nmenge"), 3}});  // no master article: no line
    position(a, "1.3", {{s("adt_nartid2"), u1}, {s("adt_lstorno"), true}});
    position(a, "2", {{s("adt_nmenge"), 1}});  // neither bill nor master article: nothing
    struct Fall {
        const char* name;
        qint64 nid, nid2;
        std::vector<qint64> auswahl;
        std::vector<const char*> positionen;
    };
    const Fall faelle[] = {{"whole order", 0, a, {}, {"1", "1.1", "1.1.1"}},
                           {"one position", p, 0, {}, {"1"}},
                           {"chosen list", -1, 0, {p}, {"1"}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Druckaufruf c;
        c.nid = f.nid;
        c.nid2 = f.nid2;
        c.auswahl = f.auswahl;
        const std::vector<Druckzeile> z = liste(c);
        ASSERT_EQ(z.size(), f.positionen.size());
        for (std::size_t i = 0; i < z.size(); ++i)
            EXPECT_EQ(z[i].stu_cpos.trimmed(), s(f.positionen[i]));
        EXPECT_EQ(z[0].stu_nuartid, stamm);
        EXPECT_EQ(z[0].stu_cteil.trimmed(), s("Z-1"));
        EXPECT_EQ(z[0].stu_nmenge, d("1"));
        if (z.size() == 3) {
            EXPECT_EQ(z[1].stu_nmenge, d("2"));
            EXPECT_EQ(z[1].stu_nid, -1);
            EXPECT_EQ(z[2].stu_nmenge, d("0.5"));
        }
    }
}

// The picker: cost types ticked away vanish; sort 1 blanks the grouping, 2 orders by it.
TEST_P(Druckliste, CostTypePickerFiltersAndSorts) {
    const qint64 blech = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Blech")}});
    const qint64 kauf = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Kaufteile")}});
    const qint64 x = artikel("X");
    artikelzeile(x, "1", 0, "1", {{s("stu_ngrpid"), kauf}});
    artikelzeile(x, "2", 0, "1", {{s("stu_ngrpid"), blech}});
    artikelzeile(x, "3", 0, "1");
    Druckaufruf c;
    c.nid = x;
    c.nid2 = -1;
    const std::vector<Druckzeile> alle = liste(c);
    EXPECT_EQ(kostenarten(alle), (QStringList{s("Blech"), s("Kaufteile"), s("sonstiges")}));
    std::vector<Druckzeile> z = alle;
    wahlAnwenden(z, {{s("Blech"), s("Kaufteile")}, 2});
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].stu_cpos.trimmed(), s("2"));
    z = alle;
    wahlAnwenden(z, {{s("Blech"), s("Kaufteile"), s("sonstiges")}, 1});
    ASSERT_EQ(z.size(), 4u);
    for (const Druckzeile& r : z)
        EXPECT_TRUE(r.grp_cbez.isEmpty());
    z = alle;
    wahlAnwenden(z, {{}, 1});
    EXPECT_TRUE(z.empty());
}

// The packing slip reads the bill without print: an assembly of the calculation with its
// sub-lines; totals per article are the position quantity x the line quantity.
TEST_P(Druckliste, PackingSlipReadsTheExplodedBill) {
    registerBomListServices();
    const qint64 a = auftrag("4711");
    const qint64 p = position(a, "1", {{s("adt_nmenge"), 2}});
    const qint64 kalk = artikel("KALK", {{s("art_nadtid"), p}});
    const qint64 rahmen = artikel("RA-1"), schraube = artikel("SCH-M8"), platte = artikel("PL-10");
    const qint64 oben = artikelzeile(kalk, "1", rahmen, "1");
    artikelzeile(kalk, "1.1", schraube, "3", {{s("stu_nstuid2"), oben}});
    artikelzeile(kalk, "1.2", platte, "2", {{s("stu_nstuid2"), oben}});
    const std::optional<std::vector<frame::OrderBomLine>> linien = frame::orderBom(*sitzung, p, Decimal(2), false);
    frame::setOrderBom({});
    ASSERT_TRUE(linien);
    QMap<qint64, Decimal> summe;
    for (const frame::OrderBomLine& l : *linien)
        if (!l.baugruppe)
            summe[l.stu_nuartid] = *Decimal::add(summe.value(l.stu_nuartid), *Decimal::mul(l.nmenge2, l.stu_nmenge));
    EXPECT_EQ(summe.value(schraube), d("6"));
    EXPECT_EQ(summe.value(platte), d("4"));
    EXPECT_FALSE(summe.contains(rahmen)) << "the assembly is marked";
    ASSERT_EQ(linien->size(), 3u);
    EXPECT_EQ(linien->at(1).stu_nstuid2, oben);
}

INSTANTIATE_TEST_SUITE_P(Engines, Druckliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
