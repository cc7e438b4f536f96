/*
 * Checks the follow-up task that can be made for a down-payment slot of a sales document, from the
 * dialog's answer down to the task and reminder rows. The dialog is replaced by a stub that
 * records the values offered and returns a prepared answer, so that answer has to be set before
 * createwvl() is called. The steps of the first test build on each other and their row counts add
 * up. The second test starts from a document that exists only in its buffers.
 */
#include "sales/documents/editor/Abschlagswiedervorlage.h"

#include "frame/data/StandardHooks.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "tests/sales/documents/editor/FlagsTenant.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

class Abschlagswiedervorlage : public FlagsTenant {
protected:
    void SetUp() override {
        FlagsTenant::SetUp();
        createSchemaTables(*db, {"auferinner"});
    }
    // The dialog as the user answers it: the values shown are recorded, `antwort` returned.
    void dialog(std::optional<sales::Wiedervorlage> antwort) {
        // The current services are copied and only the dialog is exchanged, so the others stay in
        // force. A further call replaces the answer, while `gezeigt` goes on collecting across all
        // of them.
        sales::BelegformDienste d = sales::belegformDienste();
        d.wiedervorlage = [this, antwort](sales::SalesDocument&, const sales::Wiedervorlage& vorgabe) {
            gezeigt.push_back(vorgabe);
            return antwort;
        };
        sales::setBelegformDienste(std::move(d));
    }
    int zahl(const char* sql, const QVariantList& params) { return db->scalar(s(sql), params).toInt(); }
    std::vector<sales::Wiedervorlage> gezeigt;
};

// Slot 2 twice, No the second time: two tasks of kind 192 with a reminder each; Yes edits the
// first and unticking its reminder deletes that task's reminders; without the dialog nothing.
TEST_P(Abschlagswiedervorlage, FollowUpsOfADownPaymentSlot) {
    const qint64 auf = mitZusatz(11, {{s("auf_cfaufnr"), s("A-77")}});
    auto doc = oeffnen(auf);
    const QDate faellig(2027, 3, 15);
    const QDateTime um(QDate(2027, 3, 14), QTime(9, 0));

    // No dialog has been set up yet: the call returns false and tells the user instead of failing.
    EXPECT_FALSE(sales::createwvl(*doc, 192, faellig));
    EXPECT_EQ(messages.shownTexts().back(), s("Die Wiedervorlage ist noch nicht verfügbar."));

    dialog(sales::Wiedervorlage{false, um, s("egal")});
    EXPECT_FALSE(sales::createwvl(*doc, 192, faellig)) << "not ticked: nothing made";
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"aufgaben\"", {}), 0);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_TRUE(gezeigt[0].erinnern);
    // The dialog is offered midnight of the due date and a subject built from the order's number;
    // the time in `um` comes only from the prepared answer.
    EXPECT_EQ(gezeigt[0].zeit, QDateTime(faellig, QTime(0, 0)));
    EXPECT_EQ(gezeigt[0].betreff, s("Abschlagsrechnung für Auftrag A-77"));

    dialog(sales::Wiedervorlage{true, um, s("Abschlag 2")});
    EXPECT_TRUE(sales::createwvl(*doc, 192, faellig));
    // No declines editing the existing task, which leads to a second task for the same slot rather
    // than to nothing.
    messages.answerMessage(frame::ResultNo);
    EXPECT_TRUE(sales::createwvl(*doc, 192, faellig));
    EXPECT_EQ(messages.shownTexts().back(), s("Es ist bereits eine Wiedervorlage vorhanden, möchten Sie diese bearbeiten?"));
    // The task is dated by the due date, 15 March at 07:00, and not by the reminder time of 14
    // March 09:00 chosen in the dialog.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_naufid\" = ? AND \"auf_ntyp\" = 192 AND \"auf_nuser\" = ?"
                   " AND \"auf_nprio\" = 2 AND \"auf_ctime\" = '07:00' AND \"auf_ddate\" = ?",
                   {auf, kUser, faellig}),
              2);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"auferinner\" e JOIN \"aufgaben\" a ON a.\"auf_nid\" = e.\"eri_naufid\""
                   " WHERE e.\"eri_nperid\" = ?",
                   {kUser}),
              2);

    // Unticked has two meanings: above, with no task yet, nothing was made; here, with a task
    // being edited, its changes are stored and its reminder goes.
    dialog(sales::Wiedervorlage{false, um, s("Abschlag 2 erledigt")});
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(sales::createwvl(*doc, 192, faellig));
    EXPECT_EQ(gezeigt.back().betreff, s("Abschlag 2")) << "the task's own values shown";
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_lnotify\" = ? AND \"auf_cbetreff\" = 'Abschlag 2 erledigt'",
                   {false}),
              1);
    // Deleted reminders are recognised by row_deleted, so the count has to filter on it.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"auferinner\" WHERE \"row_deleted\" = ?", {false}), 1)
        << "the edited task's reminder is gone, the other task's stays";
    // Still two, so the edit changed a task and did not add a third.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"aufgaben\"", {}), 2);
}

// From a new document not stored yet the document is saved first: the task points to the stored
// document, which a later cancel keeps.
TEST_P(Abschlagswiedervorlage, ANewDocumentIsStoredBeforeItsTask) {
    auto doc = std::make_unique<sales::SalesDocument>(*db);
    frame::attachStandardHooks(doc->session(), kUser);
    db::Cursor& a = doc->session().openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::none());
    // The row is only appended to the cursor and not saved, so the document has an id but no row
    // in the database.
    a.appendWithDefaults(true);
    a.setValue(s("auf_nstatus"), db::Value(qint64(11)));
    doc->lneuerdatensatz = true;
    doc->aufnid = a.id();
    doc->nstatus = 11;
    doc->session().openTable(s("auftragdetail"), s(sales::SalesDocument::kPositionen), db::OpenSpec::byKey(s("adt_naufid"), doc->aufnid));
    dialog(sales::Wiedervorlage{true, QDateTime(QDate(2027, 3, 14), QTime(9, 0)), s("Abschlag 1")});
    ASSERT_TRUE(sales::createwvl(*doc, 191, QDate(2027, 3, 15)));
    EXPECT_TRUE(doc->stand.lsaved);
    // Read after the call, so the checks use the id the document has once it is stored.
    const qint64 gespeichert = doc->aufnid;
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ?", {gespeichert}), 1) << "the document is stored";
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_naufid\" = ?", {gespeichert}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Abschlagswiedervorlage, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
