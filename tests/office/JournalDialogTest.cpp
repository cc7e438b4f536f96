// The journal entry screen on the caller's current journal row, with and without the reason.
#include "frame/core/AppContext.h"
#include "office/forms/JournalDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/office/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

class JournalDialogTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // Prepares what a caller of the dialog would have: a person as author and an open journal
    // cursor standing on a new, filled but unsaved row. The row is not committed here, which lets
    // the test tell the buffer and the table apart.
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"journal", "person", "nummern"});
        context.context().tenant.database = db.get();
        user = insertKeyedRow(*db, t("person"), t("per_nid"), {{t("per_cname"), t("Becker")}});
        session = std::make_unique<db::DataSession>(*db);
        // The cursor is opened without loading rows, so the appended one is its only and current
        // row.
        journal = &session->openTable(t("journal"), t("journal"), db::OpenSpec::none());
        journal->appendWithDefaults(true);
        journal->setValue(t("jou_nuser"), user);
        journal->setValue(t("jou_derst"), QDateTime(QDate(2026, 12, 30), QTime(9, 15)));
        journal->setValue(t("jou_mbem"), db::Value::memo(t("Status: erledigt")));
    }
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
    std::unique_ptr<db::DataSession> session;
    // Points to a cursor that belongs to the session, so it is valid only while the session lives
    // and must not be deleted.
    db::Cursor* journal = nullptr;
    qint64 user = 0;
};

// What it shows; OK writes into the caller's buffer only; the caller's commit stores it.
TEST_P(JournalDialogTest, ShowsRowAndFillsCallersBuffer) {
    // Both variants run on the same buffered row, first without and then with the reason. The
    // order matters for the end of the test, where the contact and the reason from the second pass
    // are expected in the table.
    for (const bool begruendung : {false, true}) {
        SCOPED_TRACE(begruendung);
        // Puts the starting text back, because the first pass has overwritten it with its own
        // entry.
        journal->setValue(t("jou_mbem"), db::Value::memo(t("Status: erledigt")));
        office::forms::JournalDialog d(*journal, begruendung);
        EXPECT_EQ(d.windowTitle(), t("Journal"));
        EXPECT_EQ(d.benutzer()->text(), t("Becker"));
        // Looks only for the day of 30.12.2026, so the check does not depend on how date and time
        // are formatted.
        EXPECT_TRUE(d.erstellt()->text().contains(t("30")));
        EXPECT_EQ(d.hinweis()->toPlainText(), t("Status: erledigt"));
        // Without the reason, the contact field is not created at all and its accessor gives a
        // null pointer. Callers have to test for that, as the branch below does by its flag.
        EXPECT_EQ(d.ansprechpartner() != nullptr, begruendung);
        // A refresh could switch fields on again by its general rules, so the two read-only fields
        // are checked after it.
        d.refresh();
        EXPECT_FALSE(d.benutzer()->isEnabled()) << "stays disabled after a refresh";
        EXPECT_FALSE(d.erstellt()->isEnabled());
        // Escape or the window's close button ends in reject. The dialog ignores it, and a result
        // of 0 shows that it was not finished.
        d.reject();
        EXPECT_EQ(d.result(), 0) << "only OK closes";
        d.hinweis()->setPlainText(t("Kunde hat angerufen"));
        if (begruendung) {
            d.ansprechpartner()->setText(t("Frau Weiß"));
            d.begruendung()->setPlainText(t("Liefertermin verschoben"));
        }
        d.ok();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        // The cursor already carries the new text although nothing has been committed.
        EXPECT_EQ(journal->value(t("jou_mbem")).toString(), t("Kunde hat angerufen"));
    }
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM journal")).toInt(), 0) << "the dialog saves nothing itself";
    // The commit by the caller's session stores the one row, with what the last pass left in its
    // buffer.
    ASSERT_TRUE(session->commitAll().ok);
    // Trimmed so that blanks filling up a fixed-width column do not matter.
    EXPECT_EQ(db->scalar(t("SELECT jou_cansprech FROM journal")).toString().trimmed(), t("Frau Weiß"));
    EXPECT_EQ(db->scalar(t("SELECT jou_mtext FROM journal")).toString(), t("Liefertermin verschoben"));
}

TEST_P(JournalDialogTest, Bildschirmfoto) {
    if (!bildschirmfotosAn() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    // The local dialog hides the fixture's member of the same name, hence the explicit this.
    office::forms::JournalDialog journal(*this->journal, false);
    EXPECT_TRUE(bildschirmfoto(journal, t("journal")));
    office::forms::JournalDialog mitGrund(*this->journal, true);
    EXPECT_TRUE(bildschirmfoto(mitGrund, t("journal2")));
}

INSTANTIATE_TEST_SUITE_P(Engines, JournalDialogTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
