#include "production/capacity/Grobplan.h"
#include "tests/production/capacity/KapazitaetTenant.h"

#include <map>

namespace mivo::test {
namespace {

namespace cap = production::capacity;

// 2026 has 53 ISO weeks: week 50 begins on 7 December 2026, week 2 of 2027 on 11 January 2027.
class Grobplan : public KapazitaetTenant {
public:
    qint64 auf = 0, g1 = 0, g2 = 0;
    void SetUp() override {
        KapazitaetTenant::SetUp();
        auf = auftrag("A-1");
        g1 = gruppe("G1");
        g2 = gruppe("G2");
    }
    cap::MarkierteReservierung markiert(qint64 id) {
        const auto r = db->firstRow(t("SELECT krs_nkgrid, krs_nkw, krs_njahr FROM kapares WHERE krs_nid = ?"), {id});
        return {id, r->value(0).toLongLong(), auf, r->value(1).toInt(), r->value(2).toInt()};
    }
    QString woche(qint64 id) {
        const auto r = db->firstRow(t("SELECT krs_nkw, krs_njahr FROM kapares WHERE krs_nid = ? AND row_deleted = ") + db->falseLiteral(), {id});
        return r ? QStringLiteral("%1/%2").arg(r->value(0).toInt()).arg(r->value(1).toInt()) : t("gelöscht");
    }
    cap::GrobplanErgebnis lauf(int kw, int jahr, bool alle, bool folge, const std::vector<cap::MarkierteReservierung>& m) {
        auto s = session();
        return cap::grobplan(*s, {kw, jahr, alle, folge}, m);
    }
};

// The four combinations of the two check boxes over one order's reservations.
TEST_P(Grobplan, CheckBoxesDecideWhatMoves) {
    struct Fall {
        bool alle, folge;
        int anzahl;
        const char *markiert, *spaeter, *andereGruppe, *andereGleich, *frueher;
    };
    const Fall faelle[] = {
        {false, true, 2, "2/2027", "4/2027", "52/2026", "50/2026", "48/2026"},
        {true, true, 4, "2/2027", "4/2027", "4/2027", "2/2027", "48/2026"},
        {true, false, 2, "2/2027", "52/2026", "52/2026", "2/2027", "48/2026"},
        {false, false, 1, "2/2027", "52/2026", "52/2026", "50/2026", "48/2026"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "alle " << f.alle << " folge " << f.folge);
        db->exec(t("DELETE FROM kapares"));
        const qint64 m = reservierung(auf, g1, 50, 2026, 120);
        const qint64 spaeter = reservierung(auf, g1, 52, 2026, 60);
        const qint64 andere = reservierung(auf, g2, 52, 2026, 60);
        const qint64 gleich = reservierung(auf, g2, 50, 2026, 30);
        const qint64 frueher = reservierung(auf, g1, 48, 2026, 60);
        const cap::GrobplanErgebnis e = lauf(2, 2027, f.alle, f.folge, {markiert(m)});
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        EXPECT_EQ(e.umgeplant, f.anzahl);
        EXPECT_EQ(e.status, QStringLiteral("%1 Datensätze umgeplant").arg(f.anzahl));
        EXPECT_EQ(woche(m), t(f.markiert));
        EXPECT_EQ(woche(spaeter), t(f.spaeter));
        EXPECT_EQ(woche(andere), t(f.andereGruppe));
        EXPECT_EQ(woche(gleich), t(f.andereGleich));
        EXPECT_EQ(woche(frueher), t(f.frueher));
    }
}

// Back from week 2 of 2027 to week 50 of 2026 is -5 weeks; week 4 follows to week 52.
TEST_P(Grobplan, BackwardsOverTheYearWith53Weeks) {
    EXPECT_EQ(cap::wochenAbstand(50, 2026, 2, 2027), 5);
    EXPECT_EQ(cap::wochenAbstand(2, 2027, 50, 2026), -5);
    const qint64 m = reservierung(auf, g1, 2, 2027, 60);
    const qint64 spaeter = reservierung(auf, g1, 4, 2027, 60);
    ASSERT_TRUE(lauf(50, 2026, true, true, {markiert(m)}).ok);
    EXPECT_EQ(woche(m), t("50/2026"));
    EXPECT_EQ(woche(spaeter), t("52/2026"));
}

// A reservation of the group already in the target week takes the minutes and stays; two
// marked rows of one order move its later weeks once; a marked row gone is passed over.
TEST_P(Grobplan, MergesIntoTheTargetWeekAndMovesOncePerRun) {
    const qint64 m = reservierung(auf, g1, 50, 2026, 120);
    const qint64 m2 = reservierung(auf, g1, 51, 2026, 30);
    const qint64 spaeter = reservierung(auf, g1, 52, 2026, 60);
    const qint64 ziel = reservierung(auf, g1, 2, 2027, 45);
    auto weg = markiert(m);
    weg.id = 99999;
    const cap::GrobplanErgebnis e = lauf(2, 2027, true, true, {markiert(m), markiert(m2), weg});
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(woche(ziel), t("2/2027"));
    EXPECT_EQ(woche(m), t("gelöscht"));
    EXPECT_DOUBLE_EQ(scalar("SELECT krs_nzeit FROM kapares WHERE krs_nid = ?", {ziel}).toDouble(), 165);
    EXPECT_EQ(woche(m2), t("3/2027"));
    EXPECT_EQ(woche(spaeter), t("4/2027"));
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM kapares WHERE row_deleted = ") + db->falseLiteral()).toInt(), 3);
}

// Hundreds of orders in one run, more than one statement's share of keys: each marked row goes
// to the target week, the order's later week follows one week behind, a row standing in the
// target week takes the minutes of the one landing beside it; a mark listed under another
// order is still found by its key. Each reservation written leaves a history row, one merged
// away two (the move and the deletion).
TEST_P(Grobplan, ManyOrdersInOneRun) {
    constexpr int kAuftraege = 700;
    struct Zeile {
        qint64 id;
        const char* woche;
        double minuten;
    };
    std::vector<Zeile> erwartet;
    std::vector<cap::MarkierteReservierung> marken;
    qint64 fremd = 0;
    {
        db::Transaction tx(*db);
        for (int i = 0; i < kAuftraege; ++i) {
            const qint64 a = auftrag("A-n");
            const qint64 m = reservierung(a, g1, 10, 2026, 100 + i);
            const qint64 folgt = reservierung(a, g1, 11, 2026, 10);
            erwartet.push_back({folgt, "21/2026", 10});
            if (i % 7 == 0) {
                const qint64 dort = reservierung(a, g1, 20, 2026, 5);
                erwartet.push_back({m, "gelöscht", 0});
                erwartet.push_back({dort, "20/2026", 105.0 + i});
            } else {
                erwartet.push_back({m, "20/2026", 100.0 + i});
            }
            marken.push_back({m, g1, a, 10, 2026});
        }
        // Listed under an order it does not belong to: moved alone, by its key.
        const qint64 anderer = auftrag("A-x");
        fremd = reservierung(anderer, g2, 10, 2026, 7);
        marken.push_back({fremd, g2, auf, 10, 2026});
        erwartet.push_back({fremd, "20/2026", 7});
        tx.commit();
    }
    const int vorher = scalar("SELECT COUNT(*) FROM histuser WHERE ctable = ?", {t("kapares")}).toInt();
    const cap::GrobplanErgebnis e = lauf(20, 2026, false, true, marken);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.umgeplant, 2 * kAuftraege + 1);
    int geschrieben = 0;
    for (const Zeile& z : erwartet) {
        SCOPED_TRACE(z.id);
        EXPECT_EQ(woche(z.id), t(z.woche));
        if (z.minuten > 0) {
            EXPECT_DOUBLE_EQ(scalar("SELECT krs_nzeit FROM kapares WHERE krs_nid = ?", {z.id}).toDouble(), z.minuten);
        }
        const int eintraege = z.minuten > 0 ? 1 : 2;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM histuser WHERE ctable = ? AND nid = ?", {t("kapares"), z.id}).toInt(), eintraege);
        geschrieben += eintraege;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM histuser WHERE ctable = ?", {t("kapares")}).toInt() - vorher, geschrieben);
}

TEST_P(Grobplan, WeekTheYearLacksChangesNothing) {
    const qint64 m = reservierung(auf, g1, 50, 2026, 120);
    const cap::GrobplanErgebnis e = lauf(53, 2027, true, true, {markiert(m)});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fehler, t(cap::kUngueltigeWoche));
    EXPECT_EQ(woche(m), t("50/2026"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Grobplan, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
