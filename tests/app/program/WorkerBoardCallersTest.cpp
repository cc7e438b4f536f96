// The day plans' copy and move and the worker board as the program registers them, reached the
// way their callers reach them: the list's copy and move of the day-plan list, the toolbar
// member "werker" and the form opener the detail list calls by name.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "platform/db/Value.h"
#include "production/dayplan/forms/TagcopyDialog.h"
#include "production/dayplan/forms/WerkerForm.h"
#include "production/forms/Werkerbaum.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/entries/EntryCopy.h"
#include "navigator/services/EntryMove.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>
#include <QDateEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace dpf = production::dayplan::forms;
QString s(const char* t) { return QString::fromUtf8(t); }

// Runs `oeffnen`, which shows a modal form, and hands the form to `pruefen` once it is open.
template <class Form>
bool modal(const std::function<void()>& oeffnen, const std::function<void(Form&)>& pruefen) {
    bool gesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto* f = qobject_cast<Form*>(QApplication::activeModalWidget());
        if (f && !gesehen) {
            gesehen = true;
            pruefen(*f);
            if (f->isVisible())
                f->done(QDialog::Rejected);
        }
    });
    uhr.start();
    oeffnen();
    uhr.stop();
    return gesehen;
}

class WorkerBoardCallers : public ProgramTenant {
protected:
    void TearDown() override {
        navigator::clearHauptliste(this);
        ProgramTenant::TearDown();
    }
    qint64 zeile(const char* table, const char* key, const QVariantMap& v) { return insertKeyedRow(*db, s(table), s(key), v); }
    QDate tag(qint64 id) {
        return db::fromStorage({s("tag_dfert"), db::FieldType::Date}, db->scalar(s("SELECT tag_dfert FROM tagplan WHERE tag_nid = ?"), {id})).toDate();
    }
    // The main window's day-plan list with the day plans ticked.
    void liste(const std::vector<qint64>& tagplaene) {
        sitzung = std::make_unique<db::DataSession>(*db);
        db::Cursor& c = sitzung->createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical},
                                                            {s("interne_id"), db::FieldType::Integer},
                                                            {s("interne_raff"), db::FieldType::Integer}});
        for (qint64 t : tagplaene) {
            c.append();
            c.setValue(s("auswahl"), true);
            c.setValue(s("interne_id"), t);
            c.setValue(s("interne_raff"), 0);
        }
        navigator::setHauptliste(this, [this] { return sitzung->cursor(s("curerg")); });
    }
    std::unique_ptr<db::DataSession> sitzung;
};

TEST_P(WorkerBoardCallers, CopyAndMoveOfTheDayPlanListRunTheDialog) {
    const qint64 t = zeile("tagplan", "tag_nid", {{s("tag_dfert"), QDate(2026, 3, 6)}, {s("tag_nsoll"), 45}, {s("tag_lerled"), true}});
    liste({t});
    frame::ScriptedMessageService m;
    navigator::entries::CopyRequest kopie;
    kopie.listType = 41;
    EXPECT_TRUE(modal<dpf::TagcopyDialog>([&] { navigator::entries::eintragKopieren(*db, kopie, 1); },
                                          [](dpf::TagcopyDialog& d) {
                                              EXPECT_EQ(d.windowTitle(), s("Tagesplan kopieren"));
                                              d.nachDatum->setDate(QDate(2026, 3, 9));
                                              EXPECT_TRUE(d.okClick());
                                          }));
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM tagplan WHERE tag_nsoll = 45 AND tag_lerled = ?"), {false}).toInt(), 1);
    navigator::MoveRequest verschieben;
    verschieben.listType = 41;
    EXPECT_TRUE(modal<dpf::TagcopyDialog>([&] { navigator::eintragVerschieben(*db, {}, verschieben, 1); },
                                          [](dpf::TagcopyDialog& d) {
                                              EXPECT_EQ(d.windowTitle(), s("Tagesplan verschieben"));
                                              d.nachDatum->setDate(QDate(2026, 3, 10));
                                              EXPECT_TRUE(d.okClick());
                                          }));
    EXPECT_EQ(tag(t), QDate(2026, 3, 10));
}

TEST_P(WorkerBoardCallers, TheToolbarMemberIsThereAndTheBoardOpenedByNameAssignsTheTickedDayPlans) {
    const navigator::MemberCommand* member = nullptr;
    for (const navigator::MemberCommand& c : navigator::memberCommands())
        if (c.name == s("werker"))
            member = &c;
    ASSERT_NE(member, nullptr);
    EXPECT_FALSE(member->rule) << "shown by the per-type switch on the day-plan and positions lists";
    EXPECT_TRUE(member->click);
    const qint64 person = zeile("person", "per_nid", {{s("per_cnachname"), s("Anna")}, {s("per_cname"), s("Anna")}, {s("per_nart"), 0}});
    const qint64 t = zeile("tagplan", "tag_nid", {{s("tag_dfert"), QDate(2026, 3, 6)}, {s("tag_nsoll"), 90}});
    liste({t});
    frame::appContext().nav.akt_ntyp = 41;
    frame::ScriptedMessageService m;
    EXPECT_TRUE(modal<dpf::WerkerForm>([&] { nav::openEntryForm({s("werker"), {}, true, false}); },
                                       [&](dpf::WerkerForm& f) {
                                           f.setDatum(QDate(2026, 3, 9));
                                           ASSERT_TRUE(f.werker->ankreuzen(s("_%1").arg(person), true));
                                           EXPECT_TRUE(f.okClick());
                                       }));
    EXPECT_EQ(tag(t), QDate(2026, 3, 9));
    EXPECT_EQ(db->scalar(s("SELECT tag_nperid1 FROM tagplan WHERE tag_nid = ?"), {t}).toLongLong(), person);
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
}

TEST_P(WorkerBoardCallers, ThePlanPrintsAreDefinitionsOfTheirListsWithTheirRoutines) {
    const auto definitionen = output::ladeStandarddefinitionen(s(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"));
    QStringList gefunden;
    for (const auto& d : definitionen)
        if (d.befehl == s("DO tagesplan2") || d.befehl == s("DO wochenplan"))
            gefunden << d.befehl + s(" ") + QString::number(d.status);
    EXPECT_EQ(gefunden, (QStringList{s("DO tagesplan2 41"), s("DO wochenplan 40")}));
    for (const char* routine : {"tagesplan2", "wochenplan"})
        EXPECT_NE(sales::print::druckbefehle().routine(s(routine)), nullptr) << routine;
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkerBoardCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
