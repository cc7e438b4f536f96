// The day-plan entry: the new plan's date and presets, the refusals, the quantity, the week
// check, the weekday buttons, the stored span around a break and the day's load grid.
#include "production/dayplan/TagplanLast.h"
#include "production/dayplan/Tagplanform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/production/weekplan/WochenplanTenant.h"
#include "tests/production/planning/Zeitmodell.h"

namespace mivo::test {
namespace {

namespace dp = production::dayplan;

TEST(FolgenderArbeitstag, FridayToSundayGiveMonday) {
    const struct {
        QDate heute, erwartet;
    } faelle[] = {{QDate(2026, 1, 9), QDate(2026, 1, 12)},   // Friday
                  {QDate(2026, 1, 10), QDate(2026, 1, 12)},  // Saturday
                  {QDate(2026, 1, 11), QDate(2026, 1, 12)},  // Sunday
                  {QDate(2026, 1, 7), QDate(2026, 1, 8)}};   // Wednesday
    for (const auto& f : faelle)
        EXPECT_EQ(dp::folgenderArbeitstag(f.heute), f.erwartet) << f.heute.toString(Qt::ISODate).toStdString();
}

TEST(StartMinuten, OnlyTimesOfTheDay) {
    const struct {
        const char* text;
        int minuten;
    } faelle[] = {{"07:30", 450}, {"7:05", 425}, {"  :  ", 0}, {"", 0}, {"24:00", -1}, {"12:60", -1}, {"ab:cd", -1}, {"1230", -1}};
    for (const auto& f : faelle)
        EXPECT_EQ(dp::startMinuten(QString::fromUtf8(f.text)), f.minuten) << f.text;
}

class Tagplan : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        createSchemaTables(*db, {"maschinen", "zwerte", "zpositionen", "arbeitszeit", "arbeitszeitdetails", "zmodell", "schicht", "aufgaben",
                                 "kostst", "arbeitszeitist"});
        alt = time::zeitDienste();
        time::setZeitDienste(festesModell(alt));
    }
    void TearDown() override {
        time::setZeitDienste(alt);
        WochenplanTenant::TearDown();
    }
    time::ZeitDienste alt;

public:
    qint64 vorgabe(qint64 adt, double te, double tr, double menge = 1) {
        return insert("sollzeit", "sol_nid", {{s("sol_nadtid"), adt}, {s("sol_nte"), te}, {s("sol_ntr"), tr}, {s("sol_nmenge"), menge},
                                              {s("sol_mbem"), s("Kanten entgraten")}});
    }
    std::unique_ptr<dp::Tagplanform> oeffnen(db::DataSession& ses, dp::Tagplanform::Aufruf a) {
        return dp::Tagplanform::oeffnen(ses, a, QDate(2026, 1, 9));
    }
    int wochenplaene() { return count(s("SELECT COUNT(*) FROM planung WHERE row_deleted = ?"), {false}); }
    void ablegen(qint64 auf, qint64 werk) {
        const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("Aufträge")}, {s("kat_ntyp"), 11}, {s("kat_nwerid"), werk}});
        insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), auf}, {s("akt_nstatus"), 11}});
    }
};

TEST_P(Tagplan, NewPlanTakesTheWeekPlanTheTargetTimeAndTheListPresets) {
    const qint64 adt = pos(auftrag(), "4");
    const qint64 g = gruppe("Schlosserei");
    const qint64 wp = plan(adt, 3, 2026, g, 2);
    const qint64 sol = vorgabe(adt, 3, 20);
    auto ses = session();
    auto f = oeffnen(*ses, {0, wp, 7, 80, sol, adt, s("tag_nsort=5 and tag_dfert=DATE(2026,1,14) and adt_cfoo='x' and tag_nperid1=11")});
    ASSERT_TRUE(f);
    db::Cursor& c = f->tagplan();
    EXPECT_EQ(c.value(s("tag_nfgrid")).toInt(), g);
    EXPECT_EQ(c.value(s("tag_nplaid")).toInt(), wp);
    EXPECT_DOUBLE_EQ(c.value(s("tag_nmenge")).toDouble(), 2);
    EXPECT_EQ(c.value(s("tag_mbem")).toString(), s("Kanten entgraten"));
    EXPECT_EQ(c.value(s("tag_nsort")).toInt(), 5);
    EXPECT_EQ(c.value(s("tag_nperid1")).toInt(), 11);
    EXPECT_EQ(f->datum(), QDate(2026, 1, 14));  // the preset wins over the next working day
    EXPECT_EQ(f->auftragsnummer, s("A-100"));
    EXPECT_EQ(f->kw, 3);
    EXPECT_EQ(f->bundesland, s("N/A"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan")), 0);  // nothing stored before OK
}

TEST_P(Tagplan, RefusesWithoutTargetTimeACondensedMemberAndAGroupRow) {
    const qint64 adt = pos(auftrag(), "1");
    const qint64 gruppenzeile = insert("tagplan", "tag_nid", {{s("tag_nsoll"), 90}});
    const qint64 mitglied = insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_nraff"), gruppenzeile}});
    auto ses = session();
    EXPECT_FALSE(oeffnen(*ses, {0, 0, 7, 80, 0, adt, {}}));
    EXPECT_FALSE(oeffnen(*ses, {mitglied, 0, 0, 0, 0, 0, {}}));
    EXPECT_FALSE(oeffnen(*ses, {gruppenzeile, 0, 0, 0, 0, 0, {}}));
    EXPECT_FALSE(oeffnen(*ses, {999, 0, 0, 0, 0, 0, {}}));
    EXPECT_EQ(messages.shownTexts(),
              (QStringList{s(dp::kKeineVorgabezeiten), s(dp::kGerafft), s(dp::kPositionFehlt), s(dp::kPositionFehlt)}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan")), 2);
}

TEST_P(Tagplan, QuantityCountsUnitTimePerPieceAndSetUpOnceAndZeroIsRefused) {
    const qint64 adt = pos(auftrag(), "10");
    const qint64 sol = vorgabe(adt, 3, 20);
    auto ses = session();
    auto f = oeffnen(*ses, {0, 0, 7, 50, sol, adt, {}});
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->mengeEingeben(s("10")));
    EXPECT_DOUBLE_EQ(f->tagplan().value(s("tag_nsoll")).toDouble(), 50);
    for (const char* schlecht : {"0", "", "zehn"}) {
        EXPECT_FALSE(f->mengeEingeben(s(schlecht))) << schlecht;
        EXPECT_DOUBLE_EQ(f->tagplan().value(s("tag_nmenge")).toDouble(), 10);
    }
    EXPECT_FALSE(f->startzeitEingeben(s("7 Uhr")));
    EXPECT_TRUE(f->tagplan().value(s("tag_tstart")).toString().trimmed().isEmpty());
    EXPECT_EQ(messages.shownTexts().count(s(dp::kMengeFehlt)), 3);
}

TEST_P(Tagplan, WeekCheckNoKeepsTheLinkYesTakesTheExistingRowOfThatIsoWeek) {
    const qint64 adt = pos(auftrag(), "2");
    const qint64 g = gruppe("Dreherei");
    const qint64 wp = plan(adt, 2, 2026, g, 2);
    // 30 December 2024 lies in week 1 of 2025.
    const qint64 woche1 = plan(adt, 1, 2025, g, 2);
    const qint64 sol = vorgabe(adt, 3, 20);
    auto ses = session();
    auto f = oeffnen(*ses, {0, wp, 7, 50, sol, adt, {}});
    ASSERT_TRUE(f);
    messages.answerMessage(frame::ResultNo);
    f->datumVerlassen(QDate(2024, 12, 30));
    EXPECT_EQ(f->tagplan().value(s("tag_nplaid")).toInt(), wp);
    messages.answerMessage(frame::ResultYes);
    f->datumVerlassen(QDate(2024, 12, 31));
    EXPECT_EQ(f->tagplan().value(s("tag_nplaid")).toInt(), woche1);
    EXPECT_EQ(f->kw, 1);
    EXPECT_EQ(f->jahr, 2025);
    EXPECT_EQ(wochenplaene(), 2);
    EXPECT_TRUE(messages.shownTexts().first().endsWith(s("für die KW 1 einplanen")));
    // A day of the linked week asks nothing.
    const auto gefragt = messages.shown().size();
    f->datumVerlassen(QDate(2025, 1, 2));
    EXPECT_EQ(messages.shown().size(), gefragt);
}

TEST_P(Tagplan, WeekdayButtonsMoveWithinTheLinkedIsoWeek) {
    const qint64 adt = pos(auftrag(), "2");
    const qint64 sol = vorgabe(adt, 3, 20);
    const struct {
        int kw, jahr, tag;
        QDate erwartet;
        QStringList meldungen;
    } faelle[] = {{52, 2024, 1, QDate(2024, 12, 23), {}},
                  {1, 2025, 1, QDate(2024, 12, 30), {}},
                  {53, 2020, 7, QDate(2021, 1, 3), {}},
                  {0, 2026, 1, {}, {s(dp::kKeinWochenplan)}},
                  {5, 1899, 1, {}, {s(dp::kJahrPruefen)}},
                  {5, 0, 1, {}, {s(dp::kKeinWochenplan), s(dp::kJahrPruefen)}}};
    for (const auto& f : faelle) {
        const qint64 wp = plan(adt, f.kw, f.jahr, 0, 1);
        auto ses = session();
        auto form = oeffnen(*ses, {0, wp, 7, 50, sol, adt, {}});
        ASSERT_TRUE(form);
        const qsizetype bisher = messages.shownTexts().size();
        const QDate vorher = form->datum();
        EXPECT_EQ(form->wochentag(f.tag), f.meldungen.isEmpty());
        EXPECT_EQ(form->datum(), f.erwartet.isValid() ? f.erwartet : vorher) << f.kw << "/" << f.jahr;
        EXPECT_EQ(messages.shownTexts().mid(bisher), f.meldungen);
    }
}

TEST_P(Tagplan, OkStoresTheSpanPushedByTheBreakAndLinksTheIsoWeekOnce) {
    const qint64 adt = pos(auftrag(), "2");
    const qint64 sol = vorgabe(adt, 3, 20);
    auto ses = session();
    // A break 09:00-09:30 inside the span.
    time::ZeitDienste d = time::zeitDienste();
    d.pauseBerechnen = [](db::Database&, const QDateTime& von, const QDateTime& bis, qint64, const QDate&, qint64) {
        const QDateTime a = std::max(von, QDateTime(von.date(), QTime(9, 0))), b = std::min(bis, QDateTime(von.date(), QTime(9, 30)));
        return b > a ? double(a.secsTo(b)) / 3600.0 : 0.0;
    };
    time::setZeitDienste(d);
    auto f = oeffnen(*ses, {0, 0, 7, 240, sol, adt, {}});
    ASSERT_TRUE(f);
    f->tagplan().setValue(s("tag_nperid1"), db::Value(kWerker));
    f->tagplan().setValue(s("tag_nsoll2"), db::Value::numeric(240, 2));
    messages.answerMessage(frame::ResultNo);
    f->datumVerlassen(QDate(2021, 1, 4));  // no week plan linked: the question comes, No
    ASSERT_TRUE(f->startzeitEingeben(s("07:30")));
    ASSERT_TRUE(f->ok());
    const qint64 id = f->id();
    EXPECT_EQ(field("tagplan", "tag_tvon", "tag_nid", id).toDateTime().time(), QTime(7, 30));
    EXPECT_EQ(db::fromStorage({s("tag_tbis"), db::FieldType::DateTime}, field("tagplan", "tag_tbis", "tag_nid", id)).toDateTime(),
              QDateTime(QDate(2021, 1, 4), QTime(12, 0)));
    const qint64 wp = field("tagplan", "tag_nplaid", "tag_nid", id).toLongLong();
    EXPECT_EQ(field("planung", "pla_nkw", "pla_nid", wp).toInt(), 1);
    EXPECT_EQ(field("planung", "pla_njahr", "pla_nid", wp).toInt(), 2021);
    auto ses2 = session();
    auto wieder = oeffnen(*ses2, {id, 0, 0, 0, 0, 0, {}});
    ASSERT_TRUE(wieder);
    ASSERT_TRUE(wieder->ok());
    EXPECT_EQ(wochenplaene(), 1);
}

TEST_P(Tagplan, LoadGridCountsEachPlanOncePerWorkerAndMarksOverload) {
    const QDate tag(2026, 1, 12);
    const qint64 auf = auftrag();
    const qint64 adt = pos(auf, "1");
    ablegen(auf, 1);
    ablegen(auf, 1);  // filed twice: still once
    db->exec(s("INSERT INTO person (per_nid, per_cnachname, per_cvorname, per_nazeid) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
             {kWerker, s("Huber"), s("Jan"), modell(8), kOhneArbeitstage, s("Wacht"), s("Nils"), modell(0)});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_dfert"), tag}, {s("tag_nperid1"), kWerker}, {s("tag_nsoll2"), 300}, {s("tag_nsort"), 2}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_dfert"), tag}, {s("tag_nperid1"), kWerker}, {s("tag_nperid2"), kOhneArbeitstage},
                                  {s("tag_nsoll2"), 240}, {s("tag_nsort"), 1}});
    const dp::Werkerlast last = dp::tageslast(*db, tag, dp::Lastsicht::Personen, 1);
    ASSERT_EQ(last.summe.size(), 2u);
    const dp::Lastsumme& huber = last.summe[0];
    EXPECT_EQ(huber.name, s("Huber, Jan"));
    EXPECT_DOUBLE_EQ(huber.kapazitaet, 8);
    EXPECT_DOUBLE_EQ(huber.geplant, 9);
    EXPECT_EQ(huber.auslastung, s(" 112.50 %"));
    EXPECT_TRUE(huber.rot);
    const dp::Lastsumme& frei = last.summe[1];
    EXPECT_DOUBLE_EQ(frei.geplant, 0);
    EXPECT_FALSE(frei.rot);
    EXPECT_EQ(last.zeilen.size(), 3u);
    const auto seine = last.details(kWerker);
    ASSERT_EQ(seine.size(), 2u);
    EXPECT_EQ(seine[0].sortierung, 1);
    // Another plant's load does not hold the order.
    EXPECT_TRUE(dp::tageslast(*db, tag, dp::Lastsicht::Personen, 2).summe.empty());
}

TEST_P(Tagplan, MachineViewShowsTheEndAfterTheLatestStart) {
    const QDate tag(2026, 1, 12);
    const qint64 auf = auftrag();
    const qint64 adt = pos(auf, "1");
    ablegen(auf, 0);
    const qint64 saege = insert("maschinen", "mas_nid", {{s("mas_cbez"), s("Säge")}});
    const qint64 presse = insert("maschinen", "mas_nid", {{s("mas_cbez"), s("Presse")}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_dfert"), tag}, {s("tag_nmasid"), saege}, {s("tag_nsoll2"), 90}, {s("tag_tstart"), s("14:30")}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_dfert"), tag}, {s("tag_nmasid"), presse}, {s("tag_nsoll2"), 60}});
    const dp::Werkerlast last = dp::tageslast(*db, tag, dp::Lastsicht::Maschinen, 0);
    ASSERT_EQ(last.details(saege).size(), 1u);
    EXPECT_EQ(last.details(saege)[0].belegtBis, s("16:00"));
    EXPECT_EQ(last.details(presse)[0].belegtBis, s("00:00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Tagplan, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
