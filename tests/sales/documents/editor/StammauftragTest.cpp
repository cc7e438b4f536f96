#include "tests/sales/documents/editor/PositionBefehleTenant.h"

#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/Stammauftrag.h"
#include "sales/positions/PositionKopieren.h"

namespace mivo::test {
namespace {

class StammauftragTest : public PositionBefehleTenant {
public:
    int zeilen(const char* table, const char* feld, qint64 wert) {
        return count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ?").arg(s(table), s(feld)), {wert});
    }
};

TEST_P(StammauftragTest, WithoutAMasterOrderTheNewOrderHasNoPositions) {
    const qint64 angebot = beleg(10);
    pos(angebot, "001");
    const qint64 neu = beleg(11);
    oeffnen(neu);
    doc->stand.nid = 0;
    EXPECT_FALSE(sales::createstammauftrag(*doc));
    EXPECT_EQ(zeilen("auftragdetail", "adt_naufid", neu), 0);
    EXPECT_EQ(doc->stand.nid, 0);
}

// The first stored master order supplies groups and positions: nesting kept with the copies'
// ids, source links cleared, side rows and work steps copied with them.
TEST_P(StammauftragTest, TheFirstMasterOrderIsCopiedWithItsNestedGroups) {
    const qint64 stamm = beleg(sales::kStammauftrag);
    const qint64 zweiter = beleg(sales::kStammauftrag);
    pos(zweiter, "009");
    const qint64 oben = gruppe(stamm, "1", "Oben");
    const qint64 innen = gruppe(stamm, "1.1", "Innen", oben);
    const qint64 p1 = pos(stamm, "001", "10", "2", {{s("adt_npogid"), innen}, {s("adt_nadtid1"), 77}, {s("adt_nadtid2"), 78},
                                                  {s("adt_cprodukt"), s("Blech")}});
    pos(stamm, "002", "5", "1", {{s("adt_npogid"), 4242}});  // a group outside the master order
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p1}, {s("adz_lf2"), true}});
    insert("posschritte", "pos_nid", {{s("pos_nadtid"), p1}, {s("pos_naufid"), stamm}, {s("pos_norder"), 3}});

    const qint64 neu = beleg(11);
    oeffnen(neu);
    doc->stand.nid = 0;
    ASSERT_TRUE(sales::createstammauftrag(*doc)) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(nummern(neu), (QStringList{"001", "002"}));
    EXPECT_EQ(doc->stand.nid, neu);

    QSqlQuery g = db->exec(s("SELECT \"pog_nid\", \"pog_cgrp\", \"pog_npogid\" FROM \"posgruppen\" WHERE \"pog_naufid\" = ? ORDER BY \"pog_nid\""),
                           {neu});
    QHash<QString, qint64> grp, eltern;
    while (g.next()) {
        grp.insert(g.value(1).toString().trimmed(), g.value(0).toLongLong());
        eltern.insert(g.value(1).toString().trimmed(), g.value(2).toLongLong());
    }
    ASSERT_EQ(grp.size(), 2);
    EXPECT_NE(grp.value(s("Oben")), oben);
    EXPECT_EQ(eltern.value(s("Innen")), grp.value(s("Oben")));
    EXPECT_EQ(eltern.value(s("Oben")), 0);

    QSqlQuery p = db->exec(s("SELECT \"adt_nid\", \"adt_npogid\", \"adt_nadtid1\", \"adt_nadtid2\", \"adt_cprodukt\", \"adt_nvk\" "
                             "FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_npos\""),
                           {neu});
    ASSERT_TRUE(p.next());
    const qint64 kopie = p.value(0).toLongLong();
    EXPECT_EQ(p.value(1).toLongLong(), grp.value(s("Innen")));
    EXPECT_EQ(p.value(2).toLongLong(), 0);
    EXPECT_EQ(p.value(3).toLongLong(), 0);
    EXPECT_EQ(p.value(4).toString().trimmed(), s("Blech"));
    EXPECT_DOUBLE_EQ(p.value(5).toDouble(), 10.0);
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(1).toLongLong(), 4242) << "a link outside the map stays";
    EXPECT_EQ(zeilen("adtzusatz", "adz_nadtid", kopie), 1);
    EXPECT_TRUE(field("adtzusatz", "adz_lf2", "adz_nadtid", kopie).toBool());
    EXPECT_EQ(zeilen("posschritte", "pos_nadtid", kopie), 1);
    EXPECT_EQ(field("posschritte", "pos_naufid", "pos_nadtid", kopie).toLongLong(), neu);
    // The master order itself is untouched.
    EXPECT_EQ(nummern(stamm), (QStringList{"001", "002"}));
    EXPECT_EQ(zeilen("posgruppen", "pog_naufid", stamm), 2);
}

// A master position with a calculation cannot be copied without the calculation copy: nothing
// is written.
TEST_P(StammauftragTest, APositionWithACalculationIsNotCopiedHalf) {
    const qint64 stamm = beleg(sales::kStammauftrag);
    const qint64 p1 = pos(stamm, "001");
    insert("artikel", "art_nid", {{s("art_nadtid"), p1}, {s("art_nfert"), 4}});
    gruppe(stamm, "1", "G");
    const qint64 neu = beleg(11);
    oeffnen(neu);
    doc->stand.nid = 0;
    EXPECT_FALSE(sales::createstammauftrag(*doc));
    EXPECT_EQ(messages.shown().back().text, s("Kalkulation kopieren nicht verfügbar"));
    EXPECT_EQ(zeilen("auftragdetail", "adt_naufid", neu), 0);
    EXPECT_EQ(zeilen("posgruppen", "pog_naufid", neu), 0);
    EXPECT_FALSE(doc->session().hasPendingChanges());
}

// `pos_kopieren` as the position editor calls it: the new row appended in the caller's buffer
// with its number takes the source's fields and dependent rows and keeps its number and
// document; the caller's save writes everything at once. A missing source copies nothing.
TEST_P(StammauftragTest, ThePositionCopyFillsTheCallersNewRow) {
    const qint64 quelleBeleg = beleg(10);
    const qint64 g = gruppe(quelleBeleg, "1", "G");
    const qint64 quelle = pos(quelleBeleg, "004", "12.5", "3", {{s("adt_npogid"), g}, {s("adt_cprodukt"), s("Winkel")}});
    insert("aufparam", "adp_nid", {{s("adp_nadtid"), quelle}, {s("adp_cwert"), s("rot")}});
    const qint64 ziel = beleg(11);
    auto ses = session();
    db::Cursor& c = ses->openTable(s("auftragdetail"), s("position"), db::OpenSpec::none());
    const qint64 neu = c.appendWithDefaults(true);
    c.setValue(s("adt_naufid"), db::Value(ziel));
    c.setValue(s("adt_npos"), db::Value(s("007")));
    ASSERT_TRUE(sales::pos_kopieren(*ses, neu, quelle, true, true));
    EXPECT_EQ(c.id(), neu) << "the new position stays current";
    EXPECT_EQ(zeilen("aufparam", "adp_nadtid", neu), 0) << "nothing written before the caller's save";
    ASSERT_TRUE(ses->commitAll());
    EXPECT_EQ(field("auftragdetail", "adt_npos", "adt_nid", neu).toString().trimmed(), s("007"));
    EXPECT_EQ(field("auftragdetail", "adt_naufid", "adt_nid", neu).toLongLong(), ziel);
    EXPECT_EQ(field("auftragdetail", "adt_npogid", "adt_nid", neu).toLongLong(), g);
    EXPECT_EQ(field("auftragdetail", "adt_cprodukt", "adt_nid", neu).toString().trimmed(), s("Winkel"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", neu), s("12.50"));
    EXPECT_EQ(field("aufparam", "adp_cwert", "adp_nadtid", neu).toString().trimmed(), s("rot"));
    EXPECT_EQ(zeilen("aufparam", "adp_nadtid", quelle), 1);

    EXPECT_FALSE(sales::pos_kopieren(*ses, neu, 999999, true, true));
    EXPECT_TRUE(messages.shown().back().text.contains(s("nicht gefunden")));
    EXPECT_FALSE(ses->hasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(Engines, StammauftragTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
