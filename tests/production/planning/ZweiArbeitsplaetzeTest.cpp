// One workstation runs the scheduler while another saves a day plan of the same worker and
// position, in a process of its own: the scheduler's questions keep nobody waiting, and the run
// plans around what the other committed while its conflict list was open.
#include "production/planning/Feinplanung.h"

#include "platform/db/Cursor.h"
#include "tests/production/planning/PlanungTenant.h"
#include "tests/support/Arbeitsplaetze.h"

namespace mivo::test {
namespace {

namespace P = production::planning;

const QDate kMontag(2026, 3, 2), kDienstag(2026, 3, 3);

class ZweiArbeitsplaetze : public PlanungTenant {
protected:
    void SetUp() override {
        PlanungTenant::SetUp();
        createSchemaTables(*db, {"zwerte"});
    }
};

TEST_P(ZweiArbeitsplaetze, TheOtherWorkstationSavesWhileTheConflictListIsOpen) {
    const db::ConnectionInfo& info = scratch->info();
    const bool pg = info.engine == db::Engine::PostgreSQL;
    qint64 werker = 20;  // a worker and a work step of his own per case, so that the cases do not meet
    for (const bool bestaetigt : {true, false}) {
        SCOPED_TRACE(bestaetigt ? "bestätigt" : "abgebrochen");
        ++werker;
        const qint64 schweissen = schritt("Schweißen"), montage = schritt("Montage");
        // The worker stands in the master data for welding: the run asks whether to take him.
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\", \"per_narbid\") VALUES (?, ?, ?)"),
                 {werker, s("Schmidt"), schweissen});
        // Monday: 300 minutes of the worker in another order, the conflict of the run.
        const qint64 fremd = beleg(11, {{s("auf_cfaufnr"), s("A-200")}});
        insert("tagplan", "tag_nid", {{s("tag_dfert"), kMontag}, {s("tag_naufid"), fremd}, {s("tag_nadtid"), pos(fremd, "3")},
                                      {s("tag_nsolid"), 999}, {s("tag_nperid1"), werker}, {s("tag_nsoll"), 300},
                                      {s("tag_nsoll2"), 300}, {s("tag_tvon"), QDateTime(kMontag, QTime(7, 0))},
                                      {s("tag_tbis"), QDateTime(kMontag, QTime(12, 30))}});
        const qint64 auf = beleg(11, {{s("auf_cfaufnr"), s("A-100")}});
        const qint64 adt = pos(auf, "1");
        const qint64 sol = sollzeit(adt, schweissen, 600);
        // Tuesday: the position's assembly, planned without a worker; the other workstation
        // gives it to the worker for the whole day while the conflict list is open.
        const qint64 woche = insert("planung", "pla_nid", {{s("pla_nadtid"), adt}, {s("pla_nkw"), 10}, {s("pla_njahr"), 2026}});
        const qint64 dienstag =
            insert("tagplan", "tag_nid", {{s("tag_dfert"), kDienstag}, {s("tag_naufid"), auf}, {s("tag_nadtid"), adt},
                                          {s("tag_nsolid"), sollzeit(adt, montage, 480)}, {s("tag_narbid"), montage},
                                          {s("tag_nsoll"), 480}, {s("tag_nmenge"), 1}, {s("tag_nplaid"), woche}});
        auto ses = session();
        P::Feinplanungswahl w;
        w.naufid = auf;
        P::feinplanungLaden(*ses, w, QDate(2026, 2, 1));
        messages.answerMessage(frame::ResultYes);  // take the worker of the master data
        const qsizetype vorher = messages.shownTexts().filter(s("Diese Resource verwenden")).size();
        QStringList anderer;
        int gezeigt = 0;
        production::planning::PlanungDienste d = planungVorher;
        d.konfliktliste = [&](db::Cursor& fehler) {
            ++gezeigt;
            EXPECT_EQ(fehler.rowCount(), 1);
            anderer = zugleichFreigeben(s(MIVO_TAGPLAN_WORKER),
                                        {{pg ? s("postgres") : s("sqlite"), pg ? info.database : info.path, QString::number(dienstag),
                                          QString::number(werker), s("480"), s("2026-04-30")}});
            return bestaetigt;
        };
        production::planning::setPlanungDienste(d);
        P::Planungsvorgaben v;
        v.naufid = auf;
        v.auftragsbeginn = kMontag;
        v.parallel = true;  // only the worker's own day counts
        v.heute = QDate(2026, 2, 1);
        P::einplanen(*ses, v);
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(anderer, QStringList{s("gespeichert")}) << "the other workstation waited on the question";
        EXPECT_EQ(field("tagplan", "tag_nperid1", "tag_nid", dienstag).toLongLong(), werker);
        EXPECT_EQ(datum("auftragdetail", "adt_dldate", "adt_nid", adt), QDate(2026, 4, 30));
        EXPECT_EQ(messages.shownTexts().filter(s("Diese Resource verwenden")).size(), vorher + 1) << "asked once, before the run";
        const auto p = plaene(adt, sol);
        if (!bestaetigt) {
            EXPECT_TRUE(p.empty());
            continue;
        }
        // Monday after the other order, Tuesday now the worker's assembly day, Wednesday the rest.
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].von, s("02.03. 12:30"));
        EXPECT_EQ(p[0].bis, s("02.03. 15:30"));
        EXPECT_EQ(p[1].von, s("04.03. 07:00"));
        EXPECT_EQ(p[1].bis, s("04.03. 14:30"));
        EXPECT_DOUBLE_EQ(p[1].soll2, 420);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZweiArbeitsplaetze, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
