/*
 * Draws numbers from ranges stored in the nummern table and checks each number's text together
 * with the counter behind it. A test stores a range with bereich and draws through
 * frame::neue_nummer; zaehlerLesen and zaehlerAendern then work on the same counter, so both sides
 * have to build the same counter key. The last test checks a range's limits and mask without a
 * database.
 */
#include "PropertiesTenant.h"

#include "frame/data/NumberRanges.h"
#include "masters/properties/Nummernkreis.h"

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class Nummern : public test::PropertiesTenant {
public:
    void bereich(const QString& key, const QString& maske, int typ = 1, qint64 von = 1, qint64 bis = 999999) {
        insert("nummern", "num_nid",
               {{s("num_ckey"), key}, {s("num_cmaske"), maske}, {s("num_nvon"), von}, {s("num_nbis"), bis}, {s("num_ntyp"), typ}});
    }
    // The fixed default date keeps the drawn numbers independent of the day the tests run.
    QString ziehen(const QString& key, const QDate& datum = QDate(2026, 3, 5)) {
        frame::NeueNummer a;
        a.ckey = key;
        a.ddatum = datum;
        a.lentguelt = true;
        return frame::neue_nummer(*db, a);
    }
};

TEST_P(Nummern, AFolderWithoutRangeDrawsFromItsParent) {
    ordner(s("50_"), s("AUF"));
    ordner(s("51_"), s("50_"));
    bereich(s("50_"), s("A####"));
    EXPECT_EQ(ziehen(s("51_")), s("A0001"));
    EXPECT_EQ(ziehen(s("50_")), s("A0002")) << "one counter for parent and sub-folder";
    // The counter goes by the parent's key although the first draw came through 51_, and it holds
    // the last number given out.
    EXPECT_EQ(zaehlerLesen(*db, zaehlerSchluessel(s("50_"), 1, {})), 2);
}

TEST_P(Nummern, AMonthlyRangeCountsPerMonth) {
    bereich(s("60_"), s("YYMM-###"), 2);
    EXPECT_EQ(ziehen(s("60_"), QDate(2026, 1, 10)), s("2601-001"));
    EXPECT_EQ(ziehen(s("60_"), QDate(2026, 1, 20)), s("2601-002"));
    EXPECT_EQ(ziehen(s("60_"), QDate(2026, 2, 1)), s("2602-001"));
    // Any day leads to its month's counter: 31 January finds the one that the draws of the 10th
    // and 20th raised to 2.
    EXPECT_EQ(zaehlerLesen(*db, zaehlerSchluessel(s("60_"), 2, QDate(2026, 1, 31))), 2);
    EXPECT_FALSE(zaehlerLesen(*db, zaehlerSchluessel(s("60_"), 2, QDate(2026, 3, 1)))) << "a month without numbers has no counter";
}

// Past the end the draw is refused rather than handing out numbers a second time.
TEST_P(Nummern, TheEndOfTheRangeWarnsAndTheNextDrawIsRefused) {
    bereich(s("70_"), s("######"));
    ASSERT_EQ(ziehen(s("70_")), s("000001"));
    // Puts the counter one below the upper limit of 999999, so that the next draw is the last one
    // the range has.
    ASSERT_EQ(zaehlerAendern(*db, s("$70_"), 999998), QString());
    EXPECT_EQ(ziehen(s("70_")), s("999999"));
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("Nummernbereichsende wurde erreicht")));
    EXPECT_EQ(ziehen(s("70_")), QString());
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("Nummernbereichsende wurde überschritten")));
    // The refused draw leaves the counter at the limit.
    EXPECT_EQ(zaehlerLesen(*db, s("$70_")), 999999);
}

TEST_P(Nummern, AChangedCounterGivesTheNextNumber) {
    bereich(s("80_"), s("#"));
    ziehen(s("80_"));
    EXPECT_EQ(zaehlerAendern(*db, s("$80_"), 41), QString());
    // The mask has a single digit place, yet 42 comes out whole: a number wider than its mask is
    // not cut.
    EXPECT_EQ(ziehen(s("80_")), s("42"));
    EXPECT_FALSE(zaehlerAendern(*db, s("$81_"), 5).isEmpty()) << "a missing counter is told";
    EXPECT_FALSE(zaehlerLesen(*db, s("$81_")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Nummern, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(Nummernbereich, BadRangesAreRefusedWithTheirReason) {
    Nummernbereich b;
    EXPECT_EQ(bereichPruefen(b), QString()) << "the defaults of a new range";
    b.von = 100;
    b.bis = 99;
    EXPECT_TRUE(bereichPruefen(b).contains(s("\"bis\" (99) liegt unter \"von\" (100)")));
    // Equal limits are in order, so the check gets as far as the mask, which is one character too
    // long.
    b.bis = 100;
    b.maske = QString(31, QLatin1Char('#'));
    EXPECT_TRUE(bereichPruefen(b).contains(s("länger als 30 Zeichen")));
}

}  // namespace
