// The navigator's places the model queries fill, tested through their callers: "Bearbeiten" on
// a missing working day of list 508 creates it from the person's model; the absence calendar
// deletes and restores the planned vacation of the cell.
#include "tests/time/forms/ZeitFormTenant.h"

#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "navigator/entries/AbsenceCell.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"
#include "navigator/services/StartForm.h"

using namespace mivo;

namespace mivo::test {
namespace {

class Platzhalter : public ZeitFormTenant {
protected:
    void TearDown() override {
        // The handler of the first test holds that test's local vector by reference, so it has to
        // go even when a failed ASSERT leaves the test early; TearDown runs in that case too.
        nav::unregisterEntryForm(t("ticketzeiten"));
        ZeitFormTenant::TearDown();
    }
};

TEST_P(Platzhalter, AMissingWorkingDayIsMadeFromTheModel) {
    // A night shift: 22:00 to 06:00 is 8 hours, less the half hour from 02:00 gives the 7.5.
    const qint64 m = modell("Nacht", {{8, "22:00", "06:00", 7.5, "02:00-02:30"}});
    const qint64 p = person("Huber", m);
    // The second row ties list 508 to the table arbeitszeitist and its key azi_nid; the context
    // below names both the number and the row's key AZI.
    const auto load = nav::parseMenuBaum(t("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem\n"
                                           "PERSONAL;;Personal;personal;1;0;;;;;;1111\n"
                                           "AZI;PERSONAL;Arbeitstage;;2;508;;azist;;arbeitszeitist;azi_nid;1111\n"),
                                         t("test"));
    std::vector<nav::EntryFormCall> calls;
    // Records each call and reports it as handled, so the test sees the arguments a form would
    // open with.
    nav::registerEntryForm(t("ticketzeiten"), [&](const nav::EntryFormCall& c) {
        calls.push_back(c);
        return true;
    });
    navigator::StartFormContext ctx;
    ctx.db = db.get();
    ctx.registry = &load.rows;
    ctx.akt_typ = 508;
    ctx.akt_key = t("AZI");
    ctx.nuser = kUser;
    ctx.berechtigung = [](const QString&, int) { return true; };
    // The row has a person and no azi_nid, which is what makes the day a missing one.
    ctx.currentRow.insert(t("intern_perid"), p);
    ctx.akt_datum = QDate(2024, 6, 5);
    // The answer is laid down first because the question comes up inside startform.
    messages.answerMessage(frame::ResultYes);
    navigator::startform(ctx, 1, true);
    ASSERT_EQ(calls.size(), 1u) << messages.shownTexts().join(QLatin1Char('|')).toStdString();
    const qint64 tag = calls.front().args.value(0).toLongLong();
    EXPECT_GT(tag, 0);
    EXPECT_EQ(scalar(t("SELECT azi_cvon FROM arbeitszeitist WHERE azi_nid = ?"), {tag}).toString(), t("22:00"));
    EXPECT_EQ(scalar(t("SELECT azi_cbis FROM arbeitszeitist WHERE azi_nid = ?"), {tag}).toString(), t("06:00"));
    EXPECT_EQ(scalar(t("SELECT azi_cpause1 FROM arbeitszeitist WHERE azi_nid = ?"), {tag}).toString().trimmed(), t("02:00-02:30"));
    EXPECT_EQ(scalar(t("SELECT azi_npause FROM arbeitszeitist WHERE azi_nid = ?"), {tag}).toDouble(), 0.5);
    // 06:00 lies before 22:00, so the day of 5 June ends on 6 June.
    EXPECT_EQ(time::getTime(*db, tag)->dEnd, QDate(2024, 6, 6));
    EXPECT_EQ(messages.shownTexts(), QStringList{t("Neuen Arbeitstag anlegen ?")});

    // "Neu" on an empty list: no row, no person; the navigator offers the persons. Cancelled,
    // nothing is written and nothing opens; a chosen person gets the day from the model.
    int tage = scalar(t("SELECT COUNT(*) FROM arbeitszeitist")).toInt();
    const qint64 zweite = person("Berg", m);
    qint64 gewaehlt = -1;
    QList<int> typen;
    // Answers the choice of persons: the number goes back through nnummer, and since the handler
    // returns true either way, a cancelled choice shows as -1.
    nav::registerSubsystem(t("hauptfrm"), [&](const QVariantMap& args, QVariantMap& a) {
        typen << args.value(t("typ")).toInt();
        a[t("nnummer")] = gewaehlt;
        return true;
    });
    ctx.currentRow.clear();
    navigator::startform(ctx, -1, true);
    EXPECT_EQ(typen, QList<int>{8});
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist")).toInt(), tage);
    gewaehlt = zweite;
    messages.answerMessage(frame::ResultYes);
    navigator::startform(ctx, -1, true);
    // An empty function takes the place of the handler, which refers to locals of this test; done
    // ahead of the ASSERT, which may leave the test.
    nav::registerSubsystem(t("hauptfrm"), {});
    ASSERT_EQ(calls.size(), 2u) << messages.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(t("SELECT azi_nperid FROM arbeitszeitist WHERE azi_nid = ?"), {calls.back().args.value(0)}).toLongLong(), zweite);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist")).toInt(), ++tage);
    // Back to one recorded call, so that the next opening is again the second.
    calls.pop_back();

    // A row of the list of working days is the day itself: "Bearbeiten" opens it, asks nothing
    // and writes no further day.
    const std::size_t gefragt = messages.shownTexts().size();
    ctx.currentRow.insert(t("azi_nid"), tag);
    navigator::startform(ctx, tag, false);
    ASSERT_EQ(calls.size(), 2u) << messages.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(calls.back().args, QVariantList{tag});
    EXPECT_EQ(std::size_t(messages.shownTexts().size()), gefragt);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist")).toInt(), tage);
}

TEST_P(Platzhalter, TheAbsenceCalendarDeletesAndRestoresThePlannedVacation) {
    const qint64 p = person("Huber", 0);
    // Runs from 4 to 6 March and so covers the cell's day without starting on it.
    const qint64 urlaub = insert("aufgaben", "auf_nid",
                                 {{t("auf_ntyp"), 2}, {t("auf_nuser"), p}, {t("auf_ddate"), QDate(2026, 3, 4)},
                                  {t("auf_tdateend"), time::stempel(QDateTime(QDate(2026, 3, 6), QTime(17, 0)))}});
    // Another person's vacation on the very day of the cell; it must stay live, as the match goes
    // by person as well as by day.
    const qint64 anderer = insert("aufgaben", "auf_nid",
                                  {{t("auf_ntyp"), 2}, {t("auf_nuser"), p + 1}, {t("auf_ddate"), QDate(2026, 3, 5)},
                                   {t("auf_tdateend"), time::stempel(QDateTime(QDate(2026, 3, 5), QTime(17, 0)))}});
    // Deletion shows in row_deleted while the row stays, so a live task is counted by that flag,
    // in the engine's own spelling of false.
    const auto live = [&](qint64 id) {
        return scalar(t("SELECT COUNT(*) FROM aufgaben WHERE auf_nid = ? AND row_deleted = %1").arg(db->falseLiteral()), {id}).toInt() == 1;
    };
    // The column is one more than the day of the month: 6 gives 5 March, 9 below gives 8 March.
    const navigator::AbsenceCell cell = navigator::absenceCell(6, -1, p, 2026, 3);  // 5 March
    // The result is the number of tasks marked, hence 1 here and 0 for a day without vacation.
    EXPECT_EQ(navigator::markAbsenceTask(*db, nullptr, cell, kUser, false), 1);
    EXPECT_FALSE(live(urlaub));
    EXPECT_TRUE(live(anderer));
    EXPECT_EQ(navigator::markAbsenceTask(*db, nullptr, navigator::absenceCell(9, -1, p, 2026, 3), kUser, false), 0);  // 8 March: none
    EXPECT_EQ(navigator::markAbsenceTask(*db, nullptr, cell, kUser, true), 1);
    EXPECT_TRUE(live(urlaub));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Platzhalter, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
