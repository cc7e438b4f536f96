// Dimensions of a line: which boxes are enabled, the area with its formulas, the coating
// factor and the coating rows.
#include "tests/articles/bom/BomTenant.h"

#include "articles/MaterialForm.h"
#include "articles/bom/Abmessungsfreigabe.h"
#include "articles/bom/Beschichtungen.h"
#include "articles/bom/Beschichtungszeilen.h"
#include "articles/bom/Flaeche.h"

namespace mivo::test {
namespace {

using namespace articles::bom;

TEST(Flaeche, AreaAndItsFormulas) {
    struct Fall {
        const char* name;
        FlaechenEingabe e;
        const char* flaeche;
        bool fehler;
    };
    const auto ein = [](const char* b, const char* h, bool lqm, const char* nqm, bool formeln, QString f1, QString f2) {
        FlaechenEingabe e;
        e.breit = dec(b);
        e.hoch = dec(h);
        e.lqm = lqm;
        e.nqm = dec(nqm);
        e.formelnAnwenden = formeln;
        e.formel1 = std::move(f1);
        e.formel2 = std::move(f2);
        return e;
    };
    const Fall faelle[] = {
        {"width times length", ein("1250", "2500", false, "0", false, {}, {}), "3.125", false},
        {"the manual area", ein("1250", "2500", true, "4.5", false, {}, {}), "4.5", false},
        {"the two-sided formula wins, manual or not", ein("1250", "2500", true, "4.5", true, "B*L", "2*B*L"), "6.25", false},
        {"formulas only with a single coating", ein("1250", "2500", false, "0", false, "B*L", "2*B*L"), "3.125", false},
        {"a formula over the depth fails", ein("1250", "2500", false, "0", true, "B*T", {}), "0", true},
        {"the next formula is still tried", ein("1000", "2000", false, "0", true, "B*T", "b*h"), "2", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Flaeche a = flaecheBerechnen(f.e);
        EXPECT_EQ(a.wert.normalized().toString(), f.flaeche);
        EXPECT_EQ(a.fehler, f.fehler);
    }
}

TEST(Abmessungsfreigabe, ByUnitComponentAndMaterialForm) {
    articles::MaterialForm rohr;
    rohr.ldu = true;
    rohr.ldu2 = true;
    struct Fall {
        const char* name;
        FreigabeEingabe e;
        // length, width, depth, thickness, outer and inner diameter
        std::array<bool, 6> frei;
        bool nullen;
    };
    FreigabeEingabe qm, stk, sonst, dick, form, fest;
    qm.einheitArt = 2;
    stk.einheitArt = 4;
    sonst.einheitArt = 5;
    dick.einheitArt = 2;
    dick.komponente = true;
    dick.ldick = true;
    form.komponente = true;
    form.lform = true;
    form.form = &rohr;
    fest = form;
    fest.nform = 3;
    fest.lbreit = true;
    const Fall faelle[] = {
        {"square metres: length and width", qm, {true, true, false, false, false, false}, false},
        {"pieces: none", stk, {false, false, false, false, false, false}, false},
        {"another kind: length, width, depth", sonst, {true, true, true, false, false, false}, false},
        {"the component's thickness alone", dick, {false, false, false, true, false, false}, false},
        {"a material form without fixed form", form, {true, false, false, false, true, true}, true},
        {"a fixed form follows the article", fest, {false, true, false, false, false, false}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Freigabe g = dimensionenFreigeben(f.e);
        EXPECT_EQ((std::array<bool, 6>{g.laenge, g.breite, g.tiefe, g.dicke, g.du, g.du2}), f.frei);
        EXPECT_EQ(g.gesperrteNullen, f.nullen);
    }
}

class Beschichtungen : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"beschichtung"});
        proKg = insert("beschichtung", "bes_nid", {{"bes_cbez", "Verzinken"}, {"bes_nart", 1}, {"bes_npreis", 1.5}});
        proQm = insert("beschichtung", "bes_nid", {{"bes_cbez", "Pulver"}, {"bes_nart", 2}, {"bes_npreis", 10}});
        owner = artikel("P-1");
    }
    qint64 proKg = 0, proQm = 0, owner = 0;
};

TEST_P(Beschichtungen, RowsAreSummedAndASingleCoatingGivesItsFactor) {
    const qint64 mehrere = zeile(owner, 0, 1, "001", {{"stu_ngew", 2}, {"stu_nbreit", 400}, {"stu_nhoch", 2000}});
    insert("stbeschichtungen", "stb_nid", {{"stb_nstuid", mehrere}, {"stb_nbesid", proKg}, {"stb_npreis", 1.5}});
    insert("stbeschichtungen", "stb_nid", {{"stb_nstuid", mehrere}, {"stb_nbesid", proQm}, {"stb_npreis", 10}});
    insert("stbeschichtungen", "stb_nid", {{"stb_nstuid", mehrere}, {"stb_nbesid", 987654}, {"stb_npreis", 3}, {"stb_nmenge", 9}});
    const qint64 einzeln = zeile(owner, 0, 1, "002", {{"stu_ngew", 2}, {"stu_ngew2", 3.5}, {"stu_nbesid", proKg}, {"stu_nbeschichtung", 4}});
    const qint64 ohne = zeile(owner, 0, 1, "003", {{"stu_nbeschichtung", 7}, {"stu_nbesid", 987654}});
    auto s = session();
    seiteOeffnen(*s, owner);

    const Beschichtungsstand m = beschichtungAufrollen(*s, mehrere, dec("0.8"), dec("0.8"));
    EXPECT_TRUE(m.mehrere) << "the page shows \"diverse\"";
    EXPECT_EQ(m.faktor.normalized().toString(), "1");
    EXPECT_EQ(m.preis.toString(), "11.00");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stbeschichtungen WHERE stb_nstuid = ? AND stb_nmenge = 2", {mehrere}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stbeschichtungen WHERE stb_nstuid = ? AND stb_nmenge = 0.8", {mehrere}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stbeschichtungen WHERE stb_nstuid = ? AND stb_nmenge = 0", {mehrere}).toInt(), 1)
        << "a coating not in the catalogue counts 0";
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nbeschichtung FROM stueckliste WHERE stu_nid = ?", {mehrere}).toDouble(), 11.0)
        << "the line is committed";

    const Beschichtungsstand e = beschichtungAufrollen(*s, einzeln, dec("0"), dec("0"));
    EXPECT_FALSE(e.mehrere);
    EXPECT_EQ(e.faktor.normalized().toString(), "3.5") << "the finished weight by kilogram";
    EXPECT_EQ(e.preis.normalized().toString(), "4");
    const Beschichtungsstand o = beschichtungAufrollen(*s, ohne, dec("1"), dec("1"));
    EXPECT_TRUE(o.faktor.isZero());
    EXPECT_EQ(o.preis.normalized().toString(), "7") << "a line without rows keeps its coating price";
    EXPECT_EQ(beschichtungsPreis(*db, proQm)->normalized().toString(), "10");
    EXPECT_EQ(beschichtungsPreis(*db, 987654), std::nullopt);
}

TEST_P(Beschichtungen, CoatingsAsOutsideWorkLinesFollowTheCoatedLine) {
    const qint64 verzinken = artikel("FL-ZINK"), pulver = artikel("FL-PULVER");
    db->exec("UPDATE beschichtung SET bes_nartid = ? WHERE bes_nid = ?", {verzinken, proKg});
    db->exec("UPDATE beschichtung SET bes_nartid = ? WHERE bes_nid = ?", {pulver, proQm});
    const qint64 ohneArtikel = insert("beschichtung", "bes_nid", {{"bes_cbez", "Beizen"}, {"bes_nart", 1}});
    const qint64 z = zeile(owner, 0, 3, "004", {{"stu_ngew", 2}, {"stu_nbesid", proKg}, {"stu_nsort", 4}});
    const qint64 fremd = zeile(owner, artikel("FL-SCHWEISSEN"), 1, "005", {{"stu_nstuid", z}});
    auto s = session();
    seiteOeffnen(*s, owner);
    db::Cursor& l = *s->cursor("stueckliste");
    const auto zeilen = [&] {
        QStringList out;
        for (int r = 0; r < l.rowCount(); ++r)
            if (!l.rowAt(r).deleted && l.value(r, l.fieldIndex("stu_nstuid")).toInt() == z)
                out << l.value(r, l.fieldIndex("stu_cartbez")).toString().trimmed() + "=" +
                           l.value(r, l.fieldIndex("stu_nmenge")).toDecimal().normalized().toString();
        out.sort();
        return out;
    };
    // The single coating by weight: 3 pieces of 2 kg.
    EXPECT_EQ(beschichtungszeilenAbgleichen(*s, owner, z, dec("0.5")), 1);
    EXPECT_EQ(zeilen(), (QStringList{"=1", "Verzinken=6"})) << "an outside-work line of its own stays";
    // Several coatings: the rows add the powder by area; a coating without article adds no line.
    insert("stbeschichtungen", "stb_nid", {{"stb_nstuid", z}, {"stb_nbesid", proQm}});
    insert("stbeschichtungen", "stb_nid", {{"stb_nstuid", z}, {"stb_nbesid", ohneArtikel}});
    l.locateById(z);
    l.setValue("stu_nmenge", db::Value::numeric(dec("4"), 3));
    EXPECT_EQ(beschichtungszeilenAbgleichen(*s, owner, z, dec("0.5")), 2);
    EXPECT_EQ(zeilen(), (QStringList{"=1", "Pulver=2", "Verzinken=8"})) << "brought up to date with the quantity";
    // The single coating removed: its line goes.
    l.locateById(z);
    l.setValue("stu_nbesid", db::Value(qint64(0)));
    EXPECT_EQ(beschichtungszeilenAbgleichen(*s, owner, z, dec("0.5")), 1);
    EXPECT_EQ(zeilen(), (QStringList{"=1", "Pulver=2"}));
    ASSERT_TRUE(s->commit(l).ok);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nstuid = ? AND row_deleted = ?", {z, false}).toInt(), 2);
    EXPECT_EQ(l.id(), z);
    (void)fremd;
}

// A coating of a kind beyond 1 to 3 counts the coated line's plain weight: its outside-work line
// is sized as the roll-up prices the line, never by the coating line's own weight.
TEST_P(Beschichtungen, OtherKindsSizeTheirLineByTheCoatedLinesWeight) {
    const qint64 eloxal = artikel("FL-ELOXAL");
    const qint64 sonst = insert("beschichtung", "bes_nid", {{"bes_cbez", "Eloxal"}, {"bes_nart", 4}, {"bes_nartid", eloxal}});
    const qint64 z = zeile(owner, 0, 3, "006", {{"stu_ngew", 2}, {"stu_ngew2", 3.5}, {"stu_nbesid", sonst}});
    auto s = session();
    seiteOeffnen(*s, owner);
    db::Cursor& l = *s->cursor("stueckliste");
    const auto menge = [&] {
        for (int r = 0; r < l.rowCount(); ++r)
            if (!l.rowAt(r).deleted && l.value(r, l.fieldIndex("stu_nstuid")).toInt() == z)
                return l.value(r, l.fieldIndex("stu_nmenge")).toDecimal().normalized().toString();
        return QString();
    };
    EXPECT_EQ(beschichtungAufrollen(*s, z, dec("0.5"), dec("0.5")).faktor.normalized().toString(), "2");
    ASSERT_EQ(beschichtungszeilenAbgleichen(*s, owner, z, dec("0.5")), 1);
    EXPECT_EQ(menge(), "6") << "3 pieces of 2 kg, the finished weight not counted";
    // The coating line's own weight, whatever it holds, does not count on the next update.
    for (int r = 0; r < l.rowCount(); ++r)
        if (l.value(r, l.fieldIndex("stu_nstuid")).toInt() == z)
            l.setValue(r, l.fieldIndex("stu_ngew"), db::Value::numeric(dec("9"), 3));
    ASSERT_EQ(beschichtungszeilenAbgleichen(*s, owner, z, dec("0.5")), 1);
    EXPECT_EQ(menge(), "6");
}

INSTANTIATE_TEST_SUITE_P(Engines, Beschichtungen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
