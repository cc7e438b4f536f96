// The rules of one line and the checks over a stored bill of material; renumbering.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Sortieren.h"
#include "articles/bom/Zeilenregeln.h"

namespace mivo::test {
namespace {

using namespace articles::bom;

// The third argument of bedarf is the key of the top line. Only a positive key brings in the
// second quantity, 2 x 3 = 6; with 0 or -1 the line's own 2 stands alone. normalized() drops
// trailing zeros where the number of decimals is not part of the rule.
TEST(Zeilenregeln, NeedWeightDivisorAndRate) {
    EXPECT_EQ(bedarf(dec("2"), dec("3"), 17).normalized().toString(), "6") << "a sub-line's need";
    EXPECT_EQ(bedarf(dec("2"), dec("3"), 0).normalized().toString(), "2") << "a top-level line";
    EXPECT_EQ(bedarf(dec("2"), dec("3"), -1).normalized().toString(), "2");
    EXPECT_EQ(gewicht(dec("8"), dec("0")).toString(), "8");
    EXPECT_EQ(gewicht(dec("8"), dec("12.5")).toString(), "12.5") << "the finished weight first";
    // A division gives three decimals, 10 / 4 = 2.500, whereas divisor 0 returns the weight just
    // as it came in.
    EXPECT_EQ(einzelgewicht(dec("10"), dec("4")).toString(), "2.500");
    EXPECT_EQ(einzelgewicht(dec("10"), dec("0")).toString(), "10") << "divisor 0 shows the weight";
    EXPECT_EQ(zuschlagFaktor(dec("15")).normalized().toString(), "1.15");
    EXPECT_EQ(zuschlagFaktor(dec("0")).normalized().toString(), "1");
    EXPECT_EQ(faktorOderEins(dec("0")).toString(), "1");
    EXPECT_EQ(faktorOderEins(dec("1.2")).toString(), "1.2");
    EXPECT_EQ(positionsText(1), "001");
    EXPECT_EQ(positionsText(42), "042");
    EXPECT_EQ(positionsText(999), "999");
    // Three digits are a minimum width: longer numbers are not cut.
    EXPECT_EQ(positionsText(1000), "1000");
}

class Stueckliste : public BomTenant {};

TEST_P(Stueckliste, SubLinesFollowTheirTopLinesQuantity) {
    // With art_nfert 4 the article may have sub-lines. The next test uses 1, for which the same
    // check complains.
    const qint64 kalk = artikel("K-1", {{"art_nfert", 4}});
    const qint64 top = zeile(kalk, 0, 3, "10");
    // A sub-line points to its top line through stu_nstuid2 and keeps a copy of that line's
    // quantity in stu_nmenge2. The copy has to follow the original, and both are 3 here.
    const qint64 unter = zeile(kalk, 0, 2, "10.1", {{"stu_nstuid2", top}, {"stu_nmenge2", 3}});
    EXPECT_TRUE(pruefen(*db, kalk).isEmpty());
    auto s = session();
    seiteOeffnen(*s, kalk);
    // This changes the copies in the buffered sub-lines and leaves the top line alone, so the need
    // becomes 2 x 5 = 10.
    unterzeilenMengeSetzen(*s, "stueckliste", top, dec("5"));
    db::Cursor& l = *s->cursor("stueckliste");
    l.locateById(unter);
    EXPECT_EQ(dtext(l.value("stu_nmenge2")), "5");
    EXPECT_EQ(bedarf(l.value("stu_nmenge").toDecimal(), l.value("stu_nmenge2").toDecimal(), top).normalized().toString(), "10");
    // pruefen reads the database, so the mismatch of 5 against 3 can be reported only after the
    // commit.
    ASSERT_TRUE(s->commit(l).ok);
    EXPECT_EQ(pruefen(*db, kalk), QStringList{"1 Unterzeile(n) mit einer anderen Menge2 als der Menge ihrer Hauptzeile"})
        << "the top-level line's own quantity is still 3";
}

TEST_P(Stueckliste, TheChecksNameEachBrokenRule) {
    const qint64 produkt = artikel("P-1", {{"art_nfert", 1}});
    const qint64 fremd = artikel("P-2", {{"art_nfert", 1}});
    const qint64 top = zeile(produkt, 0, 1, "1");
    zeile(produkt, 0, 1, "1.1", {{"stu_nstuid2", top}, {"stu_nmenge2", 1}});
    // No line has this key. The orphan breaks two rules at once: it is the one line without a top
    // line, and it is also one of the two sub-lines in an article that may not have them.
    zeile(produkt, 0, 1, "9.1", {{"stu_nstuid2", 999999}, {"stu_nmenge2", 1}});
    const qint64 andere = zeile(fremd, 0, 1, "1");
    // The set time belongs to the first article but names a line of the second, so a check for the
    // line's mere existence would miss it.
    zeit(produkt, 1, {{"sol_nstuid", andere}});
    const QStringList f = pruefen(*db, produkt);
    // The whole list is compared, so the order of the messages is fixed as well, and no message
    // about quantities may appear: the valid sub-line's 1 equals its top line's 1.
    EXPECT_EQ(f, (QStringList{"1 Unterzeile(n) ohne ihre Hauptzeile in dieser Stückliste",
                              "2 Unterzeile(n) in einem Artikel, der keine Kalkulation ist",
                              "1 Sollzeit(en) zu einer Zeile, die nicht in dieser Stückliste steht"}));
}

TEST_P(Stueckliste, SortingRenumbersTheLinesInTheNewOrder) {
    const qint64 p = artikel("P-1");
    const qint64 a = zeile(p, 0, 1, "7", {{"stu_nsort", 5}, {"stu_cartbez", "erste"}});
    const qint64 b = zeile(p, 0, 1, "8", {{"stu_nsort", 6}});
    const qint64 c = zeile(p, 0, 1, "9", {{"stu_nsort", 7}});
    auto s = session();
    seiteOeffnen(*s, p);
    // An unsaved edit of the page is stored together with the new numbers.
    s->cursor("stueckliste")->locateById(a);
    s->cursor("stueckliste")->setValue("stu_cartbez", db::Value(QStringLiteral("geändert")));
    // A number is the place in the list, not a count of the lines found: c gets 1, the unknown key
    // uses up 2, a gets 3 and b gets 4.
    ASSERT_TRUE(sortierenUebernehmen(*s, "stueckliste", {c, 424242, a, b}));
    // The lambda reads the tables, not the buffer. The test itself never commits, so these values
    // show that the call stored them.
    const auto zeileVon = [&](qint64 id) {
        return QStringLiteral("%1/%2").arg(scalar("SELECT stu_cpos FROM stueckliste WHERE stu_nid = ?", {id}).toString().trimmed(),
                                           scalar("SELECT stu_nsort FROM stueckliste WHERE stu_nid = ?", {id}).toString());
    };
    EXPECT_EQ(zeileVon(c), "001/1");
    EXPECT_EQ(zeileVon(a), "003/3") << "a key without a line uses up its place";
    EXPECT_EQ(zeileVon(b), "004/4");
    EXPECT_EQ(scalar("SELECT stu_cartbez FROM stueckliste WHERE stu_nid = ?", {a}).toString().trimmed(), "geändert");
    EXPECT_EQ(s->cursor("stueckliste")->position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Stueckliste, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
