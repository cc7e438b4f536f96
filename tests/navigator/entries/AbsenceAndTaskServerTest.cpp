#include "DeleteTenant.h"

#include "frame/core/AppEvents.h"
#include "navigator/entries/AbsenceCell.h"

#include <map>

using namespace mivo;
using mivo::test::DeleteTenant;

namespace {

class AbsenceAndTaskServer : public DeleteTenant {
protected:
    void TearDown() override {
        navigator::registerAbsenceTaskLookup({});
        navigator::registerTaskServerDelete({});
        DeleteTenant::TearDown();
    }
    // Stands in for the working-time subsystem: the absence tasks by person and day.
    void registerAbsences() {
        navigator::registerAbsenceTaskLookup([this](db::Database& d, qint64 person, const QDate& day, bool deleted) -> qint64 {
            const auto it = absences.find({person, day});
            if (it == absences.end())
                return 0;
            const bool marked = d.scalar(QStringLiteral("SELECT COUNT(*) FROM aufgaben WHERE auf_nid = ? AND row_deleted = %1").arg(d.trueLiteral()),
                                         {it->second})
                                    .toLongLong() == 1;
            return marked == deleted ? it->second : 0;
        });
    }
    std::map<std::pair<qint64, QDate>, qint64> absences;
};

TEST_P(AbsenceAndTaskServer, TheCellOfTheCalendarNamesPersonAndDay) {
    const struct {
        int column;
        qint64 nuser;
        qint64 rowPerson;
        int month;
        qint64 person;
        QDate day;  // invalid: the cell is no day
    } cases[] = {
        {7, 5, 0, 3, 5, QDate(2026, 3, 5)},     // year view: column less 2, the chosen person
        {6, -1, 8, 3, 8, QDate(2026, 3, 5)},    // group month view: column less 1, the row's person
        {6, 5, 8, 3, 8, QDate(2026, 3, 4)},     // a per_nid column names the person in any view
        {31, -1, 8, 2, 8, QDate()},             // 30 February
        {2, 5, 0, 3, 5, QDate()},               // the month-name column
        {6, -1, 0, 3, -1, QDate()},             // group view without a person column
    };
    for (const auto& k : cases) {
        const navigator::AbsenceCell cell = navigator::absenceCell(k.column, k.nuser, k.rowPerson, 2026, k.month);
        EXPECT_EQ(cell.person, k.person) << k.column;
        EXPECT_EQ(cell.day, k.day) << k.column;
    }
}

// Deleting on a cell takes that person's absence of the day, and only that; the restore brings it
// back. Without the working-time subsystem both are refused before anything is asked or written.
TEST_P(AbsenceAndTaskServer, TheAbsenceCalendarDeletesAndRestoresTheCellsAbsence) {
    const qint64 fifth = insert("aufgaben", {{"auf_nperid", 8}, {"auf_ddate", QDate(2026, 3, 5)}});
    const qint64 sixth = insert("aufgaben", {{"auf_nperid", 8}, {"auf_ddate", QDate(2026, 3, 6)}});
    const qint64 other = insert("aufgaben", {{"auf_nperid", 9}, {"auf_ddate", QDate(2026, 3, 5)}});
    absences = {{{8, QDate(2026, 3, 5)}, fifth}, {{8, QDate(2026, 3, 6)}, sixth}, {{9, QDate(2026, 3, 5)}, other}};
    const navigator::AbsenceCell cell = navigator::absenceCell(6, -1, 8, 2026, 3);

    navigator::DeleteRequest r = request("person", 28, {});
    r.absence = cell;
    navigator::RestoreRequest back;
    back.listType = 28;
    back.table = QStringLiteral("person");
    back.keyField = QStringLiteral("per_nid");
    back.locks = locks.get();
    back.absence = cell;
    messages.answerMessage(frame::ResultOk);
    EXPECT_EQ(erase(r).result, std::optional<bool>(false));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(navigator::wiederherstellen(*db, back, kUser).ok);
    const QString missing = QStringLiteral("Die Funktion „checkurlaub“ ist nicht verfügbar.");
    EXPECT_EQ(messages.shownTexts(), (QStringList{missing, missing}));
    EXPECT_TRUE(live("aufgaben", fifth));

    registerAbsences();
    const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM loeschprotokoll"));
    messages.answerMessage(frame::ResultYes);
    const navigator::DeleteOutcome out = erase(r);
    EXPECT_EQ(out.deleted, 1);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Möchten Sie wirklich 1 Eintrag löschen"));
    EXPECT_FALSE(live("aufgaben", fifth));
    EXPECT_TRUE(live("aufgaben", sixth));
    EXPECT_TRUE(live("aufgaben", other));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM loeschprotokoll")), before + 1);
    EXPECT_EQ(binRows(), 0);

    // A cell that is no day deletes nothing.
    r.absence = navigator::absenceCell(31, -1, 8, 2026, 2);
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(erase(r).deleted, 0);
    EXPECT_TRUE(live("aufgaben", sixth));

    messages.answerMessage(frame::ResultYes);
    const navigator::RestoreOutcome restored = navigator::wiederherstellen(*db, back, kUser);
    EXPECT_TRUE(restored.ok);
    EXPECT_EQ(restored.restored, 1);
    EXPECT_TRUE(live("aufgaben", fifth));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// A deleted task's item in the mail and fax server goes after the task's commit, never before
// and never for a task that stayed; a missing server routine does not keep the task, and the
// status line says once what was left out.
TEST_P(AbsenceAndTaskServer, TheTasksServerItemGoesOnlyWithTheTask) {
    struct Call {
        QDateTime statusTime;
        qint64 serverId;
    };
    const struct Case {
        const char* name;
        bool setting;
        bool routine;
        QString refusal;  // the routine's answer
        bool failCommit;
        int calls;           // server items deleted
        bool deleted;
        int dialogs;         // after the question
        QString message;     // the last one
        QString status;      // told in the status line
    } cases[] = {
        {"setting off", false, true, {}, false, 0, true, 0, {}, {}},
        {"mirrored", true, true, {}, false, 2, true, 0, {}, {}},
        // No box: the status line tells it, once per login and not per task or run.
        {"server routine missing", true, false, {}, false, 0, true, 0, {},
         QStringLiteral("Beim Löschen ausgelassen: Die Funktion „Aufgabe im Mail- und Faxserver löschen“ ist nicht verfügbar.")},
        {"server routine missing again", true, false, {}, false, 0, true, 0, {}, {}},
        {"server refuses", true, true, QStringLiteral("Server nicht erreichbar"), false, 2, true, 2,
         QStringLiteral("Die Aufgabe wurde gelöscht, ihr Eintrag im Mail- und Faxserver nicht."), {}},
        {"the task's commit fails", true, true, {}, true, 0, false, 1, QStringLiteral("Der Eintrag wurde nicht gelöscht."), {}},
    };
    const QDateTime stamp(QDate(2026, 3, 2), QTime(9, 30));
    QStringList status;
    const auto connection = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    frame::forgetStatusTextsTold();
    for (const Case& k : cases) {
        status.clear();
        const qint64 a = insert("aufgaben", {{"auf_toutlook", stamp}, {"auf_ntobitid", 41}});
        const qint64 b = insert("aufgaben", {{"auf_toutlook", stamp.addDays(1)}, {"auf_ntobitid", 42}});
        std::vector<Call> calls;
        if (k.routine)
            navigator::registerTaskServerDelete([&](const QDateTime& t, qint64 id) {
                calls.push_back({t, id});
                return k.refusal;
            });
        else
            navigator::registerTaskServerDelete({});
        if (k.failCommit)
            failWrites(QStringLiteral("aufgaben"), QStringLiteral("UPDATE"));
        navigator::DeleteRequest r = request("aufgaben", 6, {a, b});
        r.taskServer = k.setting;
        const size_t shownBefore = messages.shown().size();
        messages.answerMessage(frame::ResultYes);
        erase(r);
        if (k.failCommit)
            stopFailing(QStringLiteral("aufgaben"));
        EXPECT_EQ(int(calls.size()), k.calls) << k.name;
        if (k.calls == 2) {
            EXPECT_EQ(calls[0].statusTime, stamp) << k.name;
            EXPECT_EQ(calls[0].serverId, 41) << k.name;
            EXPECT_EQ(calls[1].serverId, 42) << k.name;
        }
        EXPECT_EQ(live("aufgaben", a), !k.deleted) << k.name;
        EXPECT_EQ(live("aufgaben", b), !k.deleted) << k.name;
        EXPECT_EQ(messages.shown().size() - shownBefore, size_t(1 + k.dialogs)) << k.name;
        if (!k.message.isEmpty()) {
            EXPECT_EQ(messages.shown().back().text, k.message) << k.name;
        }
        if (!k.refusal.isEmpty()) {
            EXPECT_EQ(messages.shown().back().detail, k.refusal) << k.name;
        }
        EXPECT_EQ(status.filter(QStringLiteral("ausgelassen")), k.status.isEmpty() ? QStringList() : QStringList{k.status}) << k.name;
    }
    QObject::disconnect(connection);
}

INSTANTIATE_TEST_SUITE_P(Engines, AbsenceAndTaskServer, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
