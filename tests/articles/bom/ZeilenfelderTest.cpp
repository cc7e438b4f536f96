// The plain fields of a line: quantity with its set times and sub-lines, long text, overhead
// box and the cost type's surcharge, number input.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/Zeilenregeln.h"

namespace mivo::test {
namespace {

using namespace articles::bom;

// These checks call free functions and need no database. As a plain TEST they run once under the
// suite name Zeilenfelder, while the TEST_P cases further down are registered as
// Engines/Zeilenfelder, so the name shared with the fixture class causes no clash.
TEST(Zeilenfelder, TextsAndBoxes) {
    // The trailing blank of "Halter " is dropped before the carriage return and "aus " are put
    // between the two names.
    EXPECT_EQ(langtextNachBeschreibung("Halter ", "", "Winkel 40x40", true), QString("Halter\raus Winkel 40x40"));
    EXPECT_EQ(langtextNachBeschreibung("Halter", "Winkel 40x40", "Winkel 40x40", true), QString("Halter\raus Winkel 40x40"))
        << "a long text that is still the component's name";
    // std::nullopt means that the field is to be left as it is. It comes back as soon as the long
    // text is neither empty nor equal to the component's name.
    EXPECT_EQ(langtextNachBeschreibung("Halter", "eigener Text", "Winkel 40x40", true), std::nullopt) << "an edited long text stays";
    EXPECT_EQ(langtextNachBeschreibung("Halter", "", "", false), std::nullopt) << "a free-text line";
    // Percent and factor are inverse: 20 becomes 1 + 20/100 = 1.2, and (1.2 - 1) * 100 gives 20
    // again. By the same rule a factor of 0 shows as -100, not as 0.
    EXPECT_EQ(zuschlagAnzeige(zuschlagFaktor(dec("20"))).normalized().toString(), "20");
    EXPECT_EQ(zuschlagFaktor(dec("20")).normalized().toString(), "1.2");
    EXPECT_EQ(zuschlagAnzeige(dec("0")).normalized().toString(), "-100") << "a factor of 0";
    // The settings text is right-aligned to ten characters with two decimals: six blanks, then
    // 1.20.
    EXPECT_EQ(einstellungText(dec("1.2")), "      1.20");
    struct Eingabe {
        const char* text;
        std::optional<const char*> wert;
    };
    // With a comma present, dots are thousands marks, so 1.234,5 is 1234.5; a dot on its own is
    // the decimal point, so 7.25 stays 7.25. Empty input counts as 0, but a word or a second comma
    // gives no value instead of a partial number.
    for (const Eingabe& e : {Eingabe{"12,5", "12.5"}, Eingabe{"1.234,5", "1234.5"}, Eingabe{"7.25", "7.25"}, Eingabe{"", "0"},
                             Eingabe{"zwölf", std::nullopt}, Eingabe{"1,2,3", std::nullopt}}) {
        SCOPED_TRACE(e.text);
        const auto z = zahlAusEingabe(e.text);
        // Comparing has_value first, and stopping on a mismatch, is what makes *e.wert valid
        // inside the branch below.
        ASSERT_EQ(z.has_value(), e.wert.has_value());
        if (z) {
            EXPECT_EQ(z->normalized().toString(), *e.wert);
        }
    }
}

// Adds nothing to BomTenant; it gives the TEST_P cases a suite name of their own and their engine
// parameter.
class Zeilenfelder : public BomTenant {};

TEST_P(Zeilenfelder, CertificatesByNameOrChoice) {
    createSchemaTables(*db, {"texte"});
    const qint64 id = insert("texte", "txt_nid", {{"txt_cbez", "APZ 3.1 nach EN 10204 mit Stempel"}, {"txt_mtxt", "Abnahmeprüfzeugnis 3.1"}});
    // The blanks around the name are ignored in the search. The stored name is longer than the
    // name handed back, which is cut to 20 characters; the search still compares the full stored
    // name.
    const auto z = zeugnisNachName(*db, " APZ 3.1 nach EN 10204 mit Stempel ");
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->text, "Abnahmeprüfzeugnis 3.1");
    EXPECT_EQ(z->name, "APZ 3.1 nach EN 1020") << "cut to the line's width";
    EXPECT_EQ(zeugnisNachName(*db, "APZ 3.1"), std::nullopt) << "the whole name only";
    EXPECT_EQ(zeugnisNachId(*db, id)->text, "Abnahmeprüfzeugnis 3.1");
    EXPECT_EQ(zeugnisNachId(*db, 987654), std::nullopt);
    // The text up to the line break is replaced, and the break and what follows stay. An empty
    // text simply becomes the new line.
    EXPECT_EQ(ersteZeileErsetzen("alt\r\nzweite Zeile", "neu"), "neu\r\nzweite Zeile");
    EXPECT_EQ(ersteZeileErsetzen("", "neu"), "neu");
}

TEST_P(Zeilenfelder, TheCostTypesSurchargeIsTheFactor) {
    // grp_nsatz is a percentage: 8 gives 1 + 8/100 = 1.08. A rate of 0 is read as "none given" and
    // yields std::nullopt, not the factor 1, so a caller can tell that the line's factor is to
    // stay.
    const qint64 acht = insert("stugrp", "grp_nid", {{"grp_cbez", "Zukauf"}, {"grp_nsatz", 8}});
    const qint64 null = insert("stugrp", "grp_nid", {{"grp_cbez", "Lohn"}, {"grp_nsatz", 0}});
    EXPECT_EQ(kostenartFaktor(*db, acht)->normalized().toString(), "1.08");
    EXPECT_EQ(kostenartFaktor(*db, null), std::nullopt) << "no surcharge leaves the factor";
    EXPECT_EQ(kostenartFaktor(*db, 987654), std::nullopt) << "an unknown cost type leaves the factor";
}

TEST_P(Zeilenfelder, TheQuantityScalesSetTimesAndKeepsThemThroughZero) {
    const qint64 stk = unit("Stk", 4), kg = unit("kg", 3);
    const qint64 owner = artikel("P-1", {{"art_nfert", 4}});
    const qint64 stueck = zeile(owner, 0, 4, "001", {{"stu_neinid2", stk}});
    const qint64 gewicht = zeile(owner, 0, 4, "002", {{"stu_neinid2", kg}});
    // The sub-line hangs on its line through stu_nstuid2. Its stu_nmenge2 of 4 matches the line's
    // starting quantity, so it shows whether changes to the line are carried down.
    const qint64 unter = zeile(owner, 0, 1, "001.001", {{"stu_nstuid2", stueck}, {"stu_nmenge2", 4}});
    const qint64 t1 = zeit(owner, 2, {{"sol_nstuid", stueck}});
    const qint64 t2 = zeit(owner, 2, {{"sol_nstuid", gewicht}});
    auto s = session();
    seiteOeffnen(*s, owner);
    // This cursor holds the owner's set times and nothing else. The second half of the test relies
    // on that: the component's set time is not in this buffer.
    db::Cursor& z = s->openTable("sollzeit", "sollzeit", db::OpenSpec::byKey("sol_nartid", owner));
    const auto zeitMenge = [&](qint64 id) {
        z.locateById(id);
        return dtext(z.value("sol_nmenge"));
    };
    // The steps for one line build on each other, since each starts from the set time the step
    // before it left. The kg line is the counter-example: its quantity doubles from 4 to 8, yet
    // its set time stays at 2.
    struct Schritt {
        qint64 zeile;
        const char *alt, *neu, *zeit;
    };
    // 4 -> 6 scales 2 to 3; 0 leaves 3; from 0 the last quantity other than 0 (6) counts: 12 gives 6.
    for (const Schritt& st : {Schritt{stueck, "4", "6", "3"}, Schritt{stueck, "6", "0", "3"}, Schritt{stueck, "6", "12", "6"},
                              Schritt{gewicht, "4", "8", "2"}}) {
        ASSERT_TRUE(mengeAendern(*s, owner, st.zeile, dec(st.alt), dec(st.neu)));
        EXPECT_EQ(zeitMenge(st.zeile == stueck ? t1 : t2), st.zeit) << st.alt << " -> " << st.neu;
    }
    db::Cursor& l = *s->cursor("stueckliste");
    l.locateById(unter);
    EXPECT_EQ(dtext(l.value("stu_nmenge2")), "12") << "the sub-line follows its line";
    l.locateById(stueck);
    EXPECT_EQ(dtext(l.value("stu_nmenge")), "12");
    // A line id that cannot be found gives false.
    EXPECT_FALSE(mengeAendern(*s, owner, 987654, dec("1"), dec("2")));

    // A line of a component's own bill, edited from the owner's page, scales the component's set
    // times beside the owner's buffer, and the session's commit saves them.
    const qint64 baugruppe = artikel("BG-1", {{"art_nfert", 2}});
    const qint64 fremd = zeile(baugruppe, 0, 4, "001", {{"stu_neinid2", stk}});
    const qint64 t3 = zeit(baugruppe, 2, {{"sol_nstuid", fremd}});
    // The line cursor must hold the component's line beside the owner's, hence the filter by owner
    // or by that one id. The pending changes are committed before the requery replaces the
    // buffer's rows.
    db::OpenSpec beide;
    beide.where = QStringLiteral("\"stu_nartid\" = ? OR \"stu_nid\" = ?");
    beide.params = {owner, fremd};
    ASSERT_TRUE(s->commitAll().ok);
    ASSERT_TRUE(l.requery(beide));
    // The component is passed as the owner here, because the line belongs to its bill. The set
    // time goes from 2 to 2 * 6 / 4 = 3.
    ASSERT_TRUE(mengeAendern(*s, baugruppe, fremd, dec("4"), dec("6")));
    EXPECT_EQ(zeitMenge(t1), "6") << "the owner's set times stay";
    ASSERT_TRUE(s->commitAll().ok);
    // scalar asks the database, not the buffer, so this proves that the commit wrote the
    // component's set time along with the session's other changes.
    EXPECT_DOUBLE_EQ(scalar("SELECT sol_nmenge FROM sollzeit WHERE sol_nid = ?", {t3}).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(scalar("SELECT sol_nmenge FROM sollzeit WHERE sol_nid = ?", {t1}).toDouble(), 6.0);
}

// Runs each TEST_P of the suite once for every entry of engines().
INSTANTIATE_TEST_SUITE_P(Engines, Zeilenfelder, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
