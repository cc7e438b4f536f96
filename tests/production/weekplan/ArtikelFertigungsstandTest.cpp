// The production status of an article: its open positions, each with the status of its day plans.
#include "production/weekplan/ArtikelFertigungsstand.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

using production::weekplan::offenePositionen;

// Lists the open positions of one article and checks which ones appear and with what status. SetUp
// stores the article, a work step and a worker; the tests add orders and positions through
// posMit() and compare the result as text built by stand(). Since stand() asks for the fixture's
// own article, a position of another article must not show up in it.
class WeekplanArtikelStand : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        artikel = insert("artikel", "art_nid", {{s("art_ckbez"), s("Tor")}});
        schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
        // Inserted with a fixed key, so that bookings can name the worker through kWerker.
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kWerker, s("Kraus")});
    }
    // Every position is ordered with a quantity of 4, so 4 in `adt_ngeliefert` makes it fully
    // delivered.
    qint64 posMit(qint64 auf, QVariantMap v) { return position(auf, "100.00", "4", std::move(v)); }
    // "order/pos status…" per open position.
    QStringList stand() {
        // A position without day plans ends in a blank, because nothing is joined after it.
        QStringList out;
        for (const auto& p : offenePositionen(*db, artikel)) {
            QStringList st;
            for (const auto& z : p.stand.zeilen)
                st << z.status + u' ' + QString::number(z.istzeit);
            out << p.auftrag + u'/' + p.pos + u' ' + st.join(u',');
        }
        return out;
    }
    static constexpr qint64 kWerker = 41;
    qint64 artikel = 0, schritt = 0;
};

// Open positions of orders list, as master or calculation article, with their booked status;
// cancelled, delivered, deleted positions and those of offers or of other articles do not.
TEST_P(WeekplanArtikelStand, OpenPositionsOfOrdersWithTheirStatus) {
    const qint64 a1 = beleg(11, {{s("auf_cfaufnr"), s("A-1")}, {s("auf_deing"), QDate(2025, 3, 1)}});
    const qint64 a2 = beleg(11, {{s("auf_cfaufnr"), s("A-2")}, {s("auf_deing"), QDate(2025, 3, 2)}});
    const qint64 angebot = beleg(1, {{s("auf_cfaufnr"), s("N-1")}});
    const qint64 gebucht = posMit(a1, {{s("adt_nartid"), artikel}, {s("adt_npos"), s("1")}});
    // Only the second article field is set here; that alone has to be enough for the position to
    // be listed.
    posMit(a2, {{s("adt_nartid2"), artikel}, {s("adt_npos"), s("3")}});
    posMit(a1, {{s("adt_nartid"), artikel}, {s("adt_npos"), s("2")}, {s("adt_lstorno"), true}});
    posMit(a1, {{s("adt_nartid"), artikel}, {s("adt_npos"), s("4")}, {s("adt_ngeliefert"), 4}});
    posMit(a1, {{s("adt_nartid"), artikel + 1}, {s("adt_npos"), s("5")}});
    posMit(angebot, {{s("adt_nartid"), artikel}, {s("adt_npos"), s("1")}});
    const qint64 geloescht = posMit(a1, {{s("adt_nartid"), artikel}, {s("adt_npos"), s("6")}});
    // Deleting means setting a flag: the row stays in the table, and the query has to leave it
    // out.
    db->exec(s("UPDATE auftragdetail SET row_deleted = ? WHERE adt_nid = ?"), {true, geloescht});
    const qint64 tag = insert("tagplan", "tag_nid", {{s("tag_nadtid"), gebucht}, {s("tag_narbid"), schritt}, {s("tag_nist"), 2}});
    // Kind 1 gets 1 x 1.5 = 1.5 hours and kind 2 gets 2 x 1.5 = 3, so the expected text shows
    // which booking became "Begonnen" and which "Beendet".
    for (int art : {1, 2})
        insert("istzeit2", "ist_nid", {{s("ist_ntagid"), tag}, {s("ist_nadtid"), gebucht}, {s("ist_nperid"), kWerker}, {s("ist_nart"), art},
                                       {s("ist_nte"), art * 1.5}, {s("ist_ddatum"), s("2025-03-04 12:00:00")}});
    EXPECT_EQ(stand(), (QStringList{s("A-1/1 Begonnen 1.5,Beendet 3"), s("A-2/3 ")}));
}

// Article key 0 and an existing article without positions give the same result: an empty list and
// no message to the user.
TEST_P(WeekplanArtikelStand, NoArticleOrNoOpenPositionGivesAnEmptyList) {
    EXPECT_TRUE(offenePositionen(*db, 0).empty());
    EXPECT_TRUE(offenePositionen(*db, artikel).empty());
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, WeekplanArtikelStand, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
