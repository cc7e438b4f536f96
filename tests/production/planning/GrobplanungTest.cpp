#include "production/planning/Grobplanung.h"

#include "platform/db/Cursor.h"
#include "tests/production/planning/PlanungTenant.h"

namespace mivo::test {
namespace {

namespace P = production::planning;

class Grobplanung : public PlanungTenant {
protected:
    // Minutes reserved per "kw/jahr" of the document and group.
    QMap<QString, double> reserviert(qint64 auf, qint64 gruppe) {
        QMap<QString, double> out;
        QSqlQuery q = db->exec(s("SELECT \"krs_nkw\", \"krs_njahr\", \"krs_nzeit\" FROM \"kapares\" WHERE \"krs_naufid\" = ?"
                                 " AND \"krs_nkgrid\" = ? AND \"row_deleted\" = ?"),
                               {auf, gruppe, false});
        while (q.next())
            out.insert(q.value(0).toString() + u'/' + q.value(1).toString(), q.value(2).toDouble());
        return out;
    }
};

// Total time in days and the latest start: 50 hours before Friday 30.10.2015 give 7 days and
// Saturday 10.10.2015; up to 32 hours (fewer than 5 days) give none.
TEST_P(Grobplanung, LatestStartTriesTheOffsetsOfTheWorkingDays) {
    const qint64 auf = beleg(11);
    const qint64 adt = pos(auf, "1", 2);
    sollzeit(adt, schritt("Schweißen"), 25 * 60);
    const double stunden = P::grobSollstunden(*db, auf);
    EXPECT_DOUBLE_EQ(stunden, 50);
    EXPECT_EQ(P::grobTage(stunden), 7);
    EXPECT_EQ(P::spaetesterFertigungsbeginn(*db, QDate(2015, 10, 30), P::grobTage(stunden)), QDate(2015, 10, 10));
    EXPECT_FALSE(P::spaetesterFertigungsbeginn(*db, QDate(2015, 10, 30), P::grobTage(32)).has_value());
}

// The window's weeks carry the ISO week-year: from week 53 of 2015 (Monday 28.12.2015) and from
// week 1 of 2015 (Monday 29.12.2014); a week the year lacks starts today; 51 weeks are refused.
TEST_P(Grobplanung, TheWindowCountsIsoWeeks) {
    const QDate heute(2026, 3, 4);
    struct Fall {
        int kw, jahr, richtung;
        QDate erster;
        QString kopf;
    };
    for (const Fall& f : std::vector<Fall>{{53, 2015, 1, QDate(2015, 12, 28), s("KW 53 2015")},
                                           {1, 2015, 1, QDate(2014, 12, 29), s("KW 1 2015")},
                                           {2, 2015, -1, QDate(2014, 12, 29), s("KW 1 2015")},
                                           {53, 2014, 1, heute, s("KW 11 2026")}}) {
        const auto w = P::wochenfenster(f.kw, f.jahr, f.richtung, 6, heute);
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->erster, f.erster);
        ASSERT_EQ(w->wochen.size(), 6u);
        EXPECT_EQ(P::wochenkopf(w->wochen.front()), f.kopf);
    }
    EXPECT_FALSE(P::wochenfenster(1, 2015, 1, 51, heute).has_value());
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Zu viele Wochen")});
}

// 30 hours of the calculation spread over 4 weeks before Friday 30.10.2015: 7.5 hours in each of
// weeks 40 to 43, stored as 450 minutes; a reservation outside the window is gone, the other
// group keeps what it had inside. 51 weeks: "Zu viele Wochen", nothing changes.
TEST_P(Grobplanung, SpreadingTheCalculationReplacesTheReservations) {
    const qint64 auf = beleg(11);
    const qint64 schweissen = insert("kapagrp", "kgr_nid", {{s("kgr_cbez"), s("Schweißerei")}});
    const qint64 montage = insert("kapagrp", "kgr_nid", {{s("kgr_cbez"), s("Montage")}});
    const qint64 adt = pos(auf, "1");
    const qint64 art = insert("artikel", "art_nid", {{s("art_nadtid"), adt}});
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), art}, {s("sol_narbid"), schritt("Schweißen", schweissen)},
                                   {s("sol_nmenge"), 1}, {s("sol_nte"), 1800}, {s("sol_ntr"), 0}});
    insert("kapares", "krs_nid", {{s("krs_naufid"), auf}, {s("krs_nkgrid"), schweissen}, {s("krs_nkw"), 10},
                                  {s("krs_njahr"), 2015}, {s("krs_nzeit"), 60}});
    insert("kapares", "krs_nid", {{s("krs_naufid"), auf}, {s("krs_nkgrid"), montage}, {s("krs_nkw"), 41},
                                  {s("krs_njahr"), 2015}, {s("krs_nzeit"), 120}});
    auto ses = session();
    db::Cursor& summen = P::kalkulationsstunden(*ses, auf);
    ASSERT_EQ(summen.rowCount(), 1);
    EXPECT_DOUBLE_EQ(summen.value(0, 2).toDouble(), 30);
    summen.setValue(0, 0, db::Value(true));

    EXPECT_FALSE(P::kalkulationVerteilen(*ses, auf, QDate(2015, 10, 30), 51, 0, QDate(2015, 9, 1)).has_value());
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Zu viele Wochen")});
    EXPECT_EQ(reserviert(auf, schweissen).size(), 1);

    const auto fenster = P::kalkulationVerteilen(*ses, auf, QDate(2015, 10, 30), 4, 0, QDate(2015, 9, 1));
    ASSERT_TRUE(fenster.has_value());
    const QMap<QString, double> erwartet{{s("40/2015"), 450}, {s("41/2015"), 450}, {s("42/2015"), 450}, {s("43/2015"), 450}};
    EXPECT_EQ(reserviert(auf, schweissen), erwartet);
    EXPECT_EQ(reserviert(auf, montage), (QMap<QString, double>{{s("41/2015"), 120}}));
    db::Cursor& grid = *ses->cursor(s(P::kKapagrid));
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_DOUBLE_EQ(grid.value(0, 1).toDouble(), 7.5);
    EXPECT_TRUE(grid.value(1, 1).isNull());

    // The grid read back shows the hours; the earliest reservation opens the window.
    const frame::Kalenderwoche start = P::startwoche(*db, auf, 20, 2015, QDate(2015, 9, 1));
    EXPECT_EQ(start, (frame::Kalenderwoche{40, 2015}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Grobplanung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
