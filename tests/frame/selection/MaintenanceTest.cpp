#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/selection/DelReferenzen.h"
#include "tests/frame/reminders/TasksTenant.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TasksTenant;

namespace {

class MaintenanceTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void markDeleted(const QString& table, const QString& key, qint64 id) {
        t.db().exec(QStringLiteral("UPDATE %1 SET row_deleted = %2 WHERE %3 = ?").arg(table, t.db().trueLiteral(), key), {id});
    }
    TasksTenant& t = TasksTenant::forEngine(GetParam());
    ScriptedMessageService messages;
};

TEST_P(MaintenanceTest, CleanDataReportsFiveZeroCounts) {
    messages.answerMessage(ResultYes);
    db::DataSession s(t.db());
    ASSERT_TRUE(del_referenzen(s));
    ASSERT_GE(messages.shown().size(), 2u);  // question, wait messages, report
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Möchten Sie wirklich löschen ?"));
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Fertig"));
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("     0 Positionen wurden gelöscht\r"
                                                       "     0 Kalkulationen wurden gelöscht\r"
                                                       "     0 Stücklisteneinträge wurden gelöscht\r"
                                                       "     0 Vorgabezeiten wurden gelöscht\r"
                                                       "     0 Zuordnungen wurden gelöscht\rFertig"));
}

TEST_P(MaintenanceTest, OrphansGoAlongTheChainAndAreCounted) {
    t.insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_nstatus", 14}});         // delivery note
    t.insert(QStringLiteral("auftrag"), {{"auf_nid", 2}, {"auf_nstatus", 11}});         // order
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 10}, {"adt_naufid", 1}});
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 11}, {"adt_naufid", 999}});  // no document
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 12}, {"adt_naufid", 2}});
    t.insert(QStringLiteral("artikel"), {{"art_nid", 20}, {"art_nfert", 3}, {"art_nadtid", 10}});  // costing, delivered
    t.insert(QStringLiteral("artikel"), {{"art_nid", 21}, {"art_nfert", 3}, {"art_nadtid", 11}});  // of the orphan
    t.insert(QStringLiteral("artikel"), {{"art_nid", 22}, {"art_nfert", 4}, {"art_nadtid", 12}});  // order: stays
    t.insert(QStringLiteral("artikel"), {{"art_nid", 23}});
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 30}, {"stu_nartid", 21}});
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 31}, {"stu_nartid", 23}});
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 32}, {"stu_nartid", 24}});  // never existed
    t.insert(QStringLiteral("sollzeit"), {{"sol_nid", 40}, {"sol_nartid", 21}});
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 60}});
    t.insert(QStringLiteral("katzuordnung"), {{"akt_nid", 50}, {"akt_nkatid", 999}});
    t.insert(QStringLiteral("katzuordnung"), {{"akt_nid", 51}, {"akt_nkatid", 60}});
    t.insert(QStringLiteral("katzuordnung"), {{"akt_nid", 52}, {"akt_nkatid", 61}});
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 61}});
    markDeleted(QStringLiteral("kategorien"), QStringLiteral("kat_nid"), 61);  // a deleted folder counts as missing

    db::DataSession s(t.db());
    QStringList steps;
    const DelReferenzenCounts c = deleteLostReferences(s, [&](const QString& m) { steps << m; });
    EXPECT_EQ(steps.size(), 6);
    EXPECT_EQ(steps.front(), QStringLiteral("Lösche überflüssige Kalkulationen "));
    EXPECT_EQ(c.kalkulationenGeliefert, 1);
    EXPECT_EQ(c.positionen, 1);
    EXPECT_EQ(c.kalkulationen, 1);
    EXPECT_EQ(c.stuecklisten, 2);
    EXPECT_EQ(c.zeiten, 1);
    EXPECT_EQ(c.zuordnungen, 2);
    EXPECT_EQ(t.count(QStringLiteral("auftragdetail")), 2) << "the delivered position itself stays";
    EXPECT_EQ(t.count(QStringLiteral("artikel")), 2);
    EXPECT_EQ(t.count(QStringLiteral("artikel"), QStringLiteral("art_nid = 22")), 1);
    EXPECT_TRUE(delReferenzenReport(c).startsWith(QStringLiteral("     1 Positionen wurden gelöscht\r     2 Kalkulationen")));

    messages.answerMessage(ResultNo);
    EXPECT_FALSE(del_referenzen(s));
    EXPECT_EQ(messages.shown().size(), 1u) << "No stops before anything is done";
}

TEST_P(MaintenanceTest, KorrekturReattachesBookingsToTheirWorkingDay) {
    const QDateTime at(QDate(2026, 3, 10), QTime(7, 30));
    // person 5: its day 100 was deleted, no other day that date -> restored
    t.insert(QStringLiteral("arbeitszeitist"), {{"azi_nid", 100}, {"azi_nperid", 5}, {"azi_ddatum", QDate(2026, 3, 10)}});
    markDeleted(QStringLiteral("arbeitszeitist"), QStringLiteral("azi_nid"), 100);
    t.insert(QStringLiteral("istzeit"), {{"ist_nid", 1}, {"ist_nart", 11}, {"ist_naziid", 100}, {"ist_nperid", 5}, {"ist_ddatum", at}});
    // person 6: two live days that date -> left alone
    t.insert(QStringLiteral("arbeitszeitist"), {{"azi_nid", 110}, {"azi_nperid", 6}, {"azi_ddatum", QDate(2026, 3, 10)}});
    t.insert(QStringLiteral("arbeitszeitist"), {{"azi_nid", 111}, {"azi_nperid", 6}, {"azi_ddatum", QDate(2026, 3, 10)}});
    t.insert(QStringLiteral("istzeit"), {{"ist_nid", 2}, {"ist_nart", 11}, {"ist_naziid", 101}, {"ist_nperid", 6}, {"ist_ddatum", at}});
    // person 7: exactly one live day -> attached to it
    t.insert(QStringLiteral("arbeitszeitist"), {{"azi_nid", 120}, {"azi_nperid", 7}, {"azi_ddatum", QDate(2026, 3, 10)}});
    t.insert(QStringLiteral("istzeit"), {{"ist_nid", 3}, {"ist_nart", 11}, {"ist_naziid", 102}, {"ist_nperid", 7}, {"ist_ddatum", at}});
    // another kind is not touched
    t.insert(QStringLiteral("istzeit"), {{"ist_nid", 4}, {"ist_nart", 1}, {"ist_naziid", 103}, {"ist_nperid", 7}, {"ist_ddatum", at}});

    db::DataSession s(t.db());
    EXPECT_EQ(korrektur(s), 2);
    EXPECT_EQ(t.count(QStringLiteral("arbeitszeitist"), QStringLiteral("azi_nid = 100")), 1);
    EXPECT_EQ(t.value(QStringLiteral("istzeit"), 1, QStringLiteral("ist_naziid")).toInt(), 100);
    EXPECT_EQ(t.value(QStringLiteral("istzeit"), 2, QStringLiteral("ist_naziid")).toInt(), 101);
    EXPECT_EQ(t.value(QStringLiteral("istzeit"), 3, QStringLiteral("ist_naziid")).toInt(), 120);
    EXPECT_EQ(t.value(QStringLiteral("istzeit"), 4, QStringLiteral("ist_naziid")).toInt(), 103);
    EXPECT_EQ(korrektur(s), 0) << "a second run finds nothing to do";

    // The menu item says what it did.
    const QString titel = QStringLiteral("Zeitbuchungen korrigieren");
    const std::pair<int, QString> laeufe[] = {{0, QStringLiteral("Es mussten keine Zeitbuchungen korrigiert werden.")},
                                              {1, QStringLiteral("Es wurde 1 Zeitbuchung korrigiert.")},
                                              {2, QStringLiteral("Es wurden 2 Zeitbuchungen korrigiert.")}};
    int nid = 10;
    for (const auto& [verwaist, meldung] : laeufe) {
        SCOPED_TRACE(verwaist);
        for (int i = 0; i < verwaist; ++i, ++nid)
            t.insert(QStringLiteral("istzeit"),
                     {{"ist_nid", nid}, {"ist_nart", 11}, {"ist_naziid", 900 + nid}, {"ist_nperid", 7}, {"ist_ddatum", at}});
        EXPECT_TRUE(zeitbuchungenKorrigieren(s));
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, meldung);
        EXPECT_EQ(messages.shown().back().title, titel);
    }
    EXPECT_EQ(t.value(QStringLiteral("istzeit"), nid - 1, QStringLiteral("ist_naziid")).toInt(), 120);
}

INSTANTIATE_TEST_SUITE_P(Engines, MaintenanceTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
