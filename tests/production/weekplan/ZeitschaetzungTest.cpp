// The time estimate of an order spread over its positions.
#include "production/weekplan/Zeitschaetzung.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

using production::weekplan::schaetzungGesperrt;
using production::weekplan::schaetzungVerteilen;

// Checks how an order's estimated minutes are spread over its positions by quantity, and when an
// estimate is refused. The order's rows go in through schaetzung, schaetzungVerteilen turns them
// into an estimate article with target times per position, and zeiten and einzelzeit read back the
// rows and the resulting time per piece. The refusals cover an order without quantities and a
// position that already has calculated times.
class Zeitschaetzung : public WochenplanTenant {
public:
    // An order's own rows sit in the same table as the articles' target times, told apart by the
    // negated order key in sol_nartid. The quantity 7 is a decoy: the shares expected below come
    // from the positions' quantities, never from it.
    qint64 schaetzung(qint64 auf, qint64 arb, double minuten, double ruesten = 0) {
        return insert("sollzeit", "sol_nid", {{s("sol_nartid"), -auf}, {s("sol_narbid"), arb}, {s("sol_nte"), minuten}, {s("sol_ntr"), ruesten},
                                              {s("sol_nmenge"), 7}, {s("sol_mbem"), s("geschätzt")}});
    }
    // "share x unit time [set-up]" of the position's estimate article, and the article count.
    QStringList zeiten(qint64 adt, int* artikel = nullptr) {
        if (artikel)
            *artikel = count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nadtid\" = ? AND \"art_nfert\" = 99 AND \"row_deleted\" = ?"),
                             {adt, false});
        // The join drops the order's own rows, since their negative sol_nartid matches no article
        // key. Articles are not filtered by art_nfert here, so times of a calculated article would
        // be listed too.
        QSqlQuery q = db->exec(s("SELECT s.\"sol_nmenge\", s.\"sol_nte\", s.\"sol_ntr\", s.\"sol_mbem\" FROM \"sollzeit\" s JOIN \"artikel\" a "
                                 "ON a.\"art_nid\" = s.\"sol_nartid\" WHERE a.\"art_nadtid\" = ? AND s.\"row_deleted\" = ? ORDER BY s.\"sol_nid\""),
                               {adt, false});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 x %2 +%3 %4").arg(q.value(0).toDouble()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble()).arg(q.value(3).toString());
        return out;
    }
    double einzelzeit(qint64 adt) { return field("auftragdetail", "adt_nsoll_te", "adt_nid", adt).toDouble(); }
};

// 30 and 10 pieces, 600 minutes: 0.75 x 20 and 0.25 x 60, 15 minutes per piece each; a second
// spread after the quantities changed replaces the rows.
TEST_P(Zeitschaetzung, SpreadsTheOrdersMinutesByQuantity) {
    const qint64 auf = auftrag();
    const qint64 a = pos(auf, "30"), b = pos(auf, "10");
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
    schaetzung(auf, schritt, 600);
    // The result tests false while an estimate is allowed; otherwise it compares equal to the text
    // of the refusal.
    ASSERT_FALSE(schaetzungGesperrt(*db, auf));
    auto ses = session();
    ASSERT_TRUE(schaetzungVerteilen(*ses, auf));
    int artikel = 0;
    EXPECT_EQ(zeiten(a, &artikel), QStringList{s("0.75 x 20 +0 geschätzt")});
    EXPECT_EQ(artikel, 1);
    EXPECT_EQ(zeiten(b), QStringList{s("0.25 x 60 +0 geschätzt")});
    EXPECT_DOUBLE_EQ(einzelzeit(a), 15);
    EXPECT_DOUBLE_EQ(einzelzeit(b), 15);

    // Changed behind the session's back, so the second spread has to read the quantities anew: of
    // 50 pieces a now has 0.6 and b 0.4, and 600 minutes over 20 pieces give b 30.
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_nmenge\" = 20 WHERE \"adt_nid\" = ?"), {b});
    ASSERT_TRUE(schaetzungVerteilen(*ses, auf));
    EXPECT_EQ(zeiten(a, &artikel), QStringList{s("0.6 x 20 +0 geschätzt")});
    // Still one article: a repeated spread must not pile up estimate articles.
    EXPECT_EQ(artikel, 1);
    EXPECT_EQ(zeiten(b, &artikel), QStringList{s("0.4 x 30 +0 geschätzt")});
    EXPECT_EQ(artikel, 1);
    // The order's own rows stay for the next opening.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"sollzeit\" WHERE \"sol_nartid\" = ? AND \"row_deleted\" = ?"), {-auf, false}), 1);
    // An order of estimate articles only may be estimated again.
    EXPECT_FALSE(schaetzungGesperrt(*db, auf));
}

TEST_P(Zeitschaetzung, QuantityZeroGetsNoRowsAndASumOfZeroIsRefused) {
    const qint64 auf = auftrag();
    const qint64 a = pos(auf, "4"), b = pos(auf, "0");
    schaetzung(auf, 1, 100, 5);
    auto ses = session();
    ASSERT_TRUE(schaetzungVerteilen(*ses, auf));
    EXPECT_EQ(zeiten(a), QStringList{s("1 x 25 +5 geschätzt")});
    // 1 x 25 minutes plus the 5 of set-up.
    EXPECT_DOUBLE_EQ(einzelzeit(a), 30);
    EXPECT_TRUE(zeiten(b).empty());
    EXPECT_DOUBLE_EQ(einzelzeit(b), 0);

    const qint64 leer = auftrag();
    const qint64 c = pos(leer, "0");
    schaetzung(leer, 1, 100);
    EXPECT_FALSE(schaetzungVerteilen(*ses, leer));
    EXPECT_TRUE(messages.shownTexts().contains(s("Die Positionen haben keine Menge")));
    // Deleted rows are counted as well, so the refusal has to come before an article is created.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nadtid\" = ?"), {c}), 0);
}

TEST_P(Zeitschaetzung, ACalculatedPositionRefusesTheEstimate) {
    const qint64 auf = auftrag();
    const qint64 a = pos(auf, "2");
    const qint64 kalk = insert("artikel", "art_nid", {{s("art_nadtid"), a}, {s("art_nfert"), 1}});
    EXPECT_FALSE(schaetzungGesperrt(*db, auf));  // an article without target times does not count
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_nte"), 3}});
    EXPECT_EQ(schaetzungGesperrt(*db, auf), s("Es sind bereits Positionen mit Vorgabezeiten vorhanden"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeitschaetzung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
