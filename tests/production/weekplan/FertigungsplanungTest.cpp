// The production planning of marked orders: positions, week plans and the day plans under them.
#include "production/weekplan/Fertigungsplanung.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

using production::weekplan::fertigungsplanung;

class WeekplanPps : public WochenplanTenant {
protected:
    // "order: pos [week group qty: day step worker; …] (loose days)" per order.
    QStringList baum(const QVector<qint64>& ids) {
        QStringList out;
        for (const auto& a : fertigungsplanung(*db, ids)) {
            QStringList ps;
            for (const auto& p : a.positionen) {
                const auto tage = [](const auto& liste) {
                    QStringList t;
                    for (const auto& x : liste)
                        t << x.datum.toString(QStringLiteral("dd.MM.")) + u' ' + x.arbeitsschritt + u' ' + x.mitarbeiter;
                    return t.join(QStringLiteral("; "));
                };
                QStringList ws;
                for (const auto& w : p.wochen)
                    ws << QStringLiteral("%1/%2 %3 %4: %5").arg(w.kw).arg(w.jahr).arg(w.gruppe).arg(w.menge).arg(tage(w.tage));
                ps << QStringLiteral("%1 [%2] (%3)").arg(p.pos, ws.join(QStringLiteral(" | ")), tage(p.ohneWoche));
            }
            out << a.nummer + QStringLiteral(": ") + ps.join(QStringLiteral(", "));
        }
        return out;
    }
};

// Day plans stand under the week plan they were made from; one of no (or a deleted) week plan
// under the position; orders come in the order asked, missing ones are left out.
TEST_P(WeekplanPps, DayPlansUnderTheirWeekPlansOrdersInTheOrderAsked) {
    const qint64 a = beleg(2011, {{s("auf_cfaufnr"), s("FA-1")}}), b = beleg(2011, {{s("auf_cfaufnr"), s("FA-2")}});
    const qint64 p1 = position(a, "100.00", "4", {{s("adt_npos"), s("1")}});
    position(b, "100.00", "1", {{s("adt_npos"), s("1")}});
    const qint64 g = gruppe("Montage");
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
    db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cnachname\", \"per_cvorname\") VALUES (?, ?, ?)"), {61, s("Kraus"), s("Eva")});
    const qint64 w12 = plan(p1, 12, 2026, g, 3);
    plan(p1, 13, 2026, g, 1);
    const qint64 weg = plan(p1, 14, 2026, g, 0);
    db->exec(s("UPDATE planung SET row_deleted = ? WHERE pla_nid = ?"), {true, weg});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), p1}, {s("tag_nplaid"), w12}, {s("tag_dfert"), QDate(2026, 3, 17)}, {s("tag_narbid"), schritt},
                                  {s("tag_nperid1"), 61}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), p1}, {s("tag_nplaid"), w12}, {s("tag_dfert"), QDate(2026, 3, 16)}, {s("tag_narbid"), schritt}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), p1}, {s("tag_nplaid"), weg}, {s("tag_dfert"), QDate(2026, 3, 30)}});
    EXPECT_EQ(baum({b, a + b + 100, a}),
              (QStringList{s("FA-2: 1 [] ()"),
                           s("FA-1: 1 [12/2026 Montage 3: 16.03. Schweißen ; 17.03. Schweißen Kraus, Eva | 13/2026 Montage 1: ] (30.03.  )")}));
}

// The next step of a week plan: target times in their order, those with a day plan of that
// week plan skipped; none once all are planned.
TEST_P(WeekplanPps, NextStepOfAWeekPlanSkipsThePlannedOnes) {
    const qint64 p = pos(auftrag(), "2");
    const qint64 w = plan(p, 12, 2026, 0, 2);
    const qint64 kalk = insert("artikel", "art_nid", {{s("art_nadtid"), p}});
    const qint64 schweissen = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
    const qint64 montage = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Montage")}});
    const qint64 zweiter = insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_narbid"), montage}, {s("sol_npos"), 2}, {s("sol_nte"), 30}});
    const qint64 erster = insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_narbid"), schweissen}, {s("sol_npos"), 1}, {s("sol_nte"), 45}});
    auto n = production::weekplan::naechsterSchritt(*db, p, w);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->solid, erster);
    EXPECT_EQ(n->arbid, schweissen);
    EXPECT_DOUBLE_EQ(n->minuten, 90);
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), p}, {s("tag_nplaid"), w}, {s("tag_narbid"), schweissen}});
    n = production::weekplan::naechsterSchritt(*db, p, w);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->solid, zweiter);
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), p}, {s("tag_nplaid"), w}, {s("tag_narbid"), montage}});
    EXPECT_FALSE(production::weekplan::naechsterSchritt(*db, p, w));
    EXPECT_FALSE(production::weekplan::naechsterSchritt(*db, p, w + 99)) << "no such week plan";
}

INSTANTIATE_TEST_SUITE_P(Engines, WeekplanPps, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
