/*
 * Drives the salutation form against a test database: create, reopen, rename, cancel and an
 * unknown id. SetUp stores one folder of type 31, and the form gets the same type code, so that a
 * new salutation can be filed there. Each test enters text through the boxes, ends with OK or
 * Cancel and then reads the tables directly, which shows what was really stored. Answers to
 * questions have to be queued in the message service before the click that asks them.
 */
#include "FormShots.h"
#include "MastersTenant.h"

#include "masters/Postanschrift.h"
#include "masters/forms/AnredeForm.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

using namespace mivo;

namespace {

class AnredeFormTest : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        ordner = insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                        {{QStringLiteral("kat_ckey"), QStringLiteral("ANR1")},
                         {QStringLiteral("kat_cparent"), QStringLiteral("ANR")},
                         {QStringLiteral("kat_ctext"), QStringLiteral("Personen")},
                         {QStringLiteral("kat_ntyp"), 31}});
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("anrede");
        // Has to agree with kat_ntyp of the folder in SetUp and with the akt_nstatus = 31 that the
        // filing test looks for.
        s.typeCode = 31;
        return s;
    }
    // Grants each right asked for, so that no test here fails for lack of permission.
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    // Setting the text alone is not an entry; confirm() completes it as leaving the box would and
    // may refuse. ASSERT_TRUE leaves only this helper: the test is marked as failed, but the
    // caller goes on.
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    // The column name is put into the statement as text, because a name cannot be bound; the id is
    // bound.
    QString text(const char* field, qint64 id) {
        return scalar(QStringLiteral("SELECT %1 FROM anrede WHERE anr_nid = ?").arg(QString::fromUtf8(field)), {id}).toString();
    }
    qint64 ordner = 0;
};

TEST_P(AnredeFormTest, ANewSalutationIsSavedFiledAndReopened) {
    qint64 id = 0;
    {
        // Id 0 asks for a new salutation, and the folder says where it is to be filed.
        masters::AnredeForm form(setup(), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.resize(640, 300);
        form.show();
        // The id exists as soon as the form is open. It is kept outside the block because the form
        // is destroyed before the tables are read and the row is opened again.
        id = form.session().cursor(QStringLiteral("anrede"))->id();
        EXPECT_GT(id, 0);
        EXPECT_EQ(form.nummer->text().trimmed(), QString::number(id));
        EXPECT_TRUE(form.nummer->locked()) << "the number is not edited";
        eingeben(form.bezeichnung, QStringLiteral("Frau"));
        eingeben(form.floskel, QStringLiteral("Sehr geehrte Frau %,"));
        test::saveShot(form, QStringLiteral("anrede"));
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(text("anr_cbez", id), QStringLiteral("Frau"));
    EXPECT_EQ(text("anr_cfloskel", id), QStringLiteral("Sehr geehrte Frau %,"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND akt_nstatus = 31"),
                    {id, ordner}),
              1)
        << "filed in the folder the user came from";

    masters::AnredeForm wieder(setup(), id, 0, alle());
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.bezeichnung->text().trimmed(), QStringLiteral("Frau"));
    eingeben(wieder.floskel, QStringLiteral("Liebe Frau %,"));
    ASSERT_TRUE(wieder.okClick());
    EXPECT_EQ(text("anr_cfloskel", id), QStringLiteral("Liebe Frau %,"));
}

TEST_P(AnredeFormTest, RenamingLeavesAddressesOnTheFallback) {
    salutation(QStringLiteral("Firma"), QStringLiteral("Sehr geehrte Damen und Herren,"));
    const qint64 frau = salutation(QStringLiteral("Frau"), QStringLiteral("Sehr geehrte Frau %,"));
    // The address keeps the salutation as the text "Frau", not as an id. After the rename to "Frau
    // Dr." that text matches no salutation, and the one named "Firma" takes over.
    const qint64 adr = address({{QStringLiteral("adr_canrede"), QStringLiteral("Frau")},
                                {QStringLiteral("adr_cvname"), QStringLiteral("Eva")},
                                {QStringLiteral("adr_cname"), QStringLiteral("Lang")}});
    {
        masters::AnredeForm form(setup(), frau, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        eingeben(form.bezeichnung, QStringLiteral("Frau Dr."));
        ASSERT_TRUE(form.okClick());
    }
    auto s = session();
    QString anschrift, anrede;
    // Fills both strings, the address lines each ending in a carriage return.
    masters::postanschrift(*s, anschrift, anrede, adr);
    EXPECT_EQ(anschrift, QStringLiteral("Eva\rLang\r")) << "the firm layout of \"Firma\"";
    EXPECT_EQ(anrede, QStringLiteral("Sehr geehrte Damen und Herren,"));
}

TEST_P(AnredeFormTest, ACancelledNewSalutationLeavesNoRow) {
    {
        masters::AnredeForm form(setup(), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        eingeben(form.bezeichnung, QStringLiteral("Verworfen"));
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form.cancelClick());
    }
    // The new salutation had an id while the form was open, yet neither its row nor a folder entry
    // may remain.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM anrede")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung")), 0);
}

TEST_P(AnredeFormTest, AnUnknownIdIsToldAndNotOpened) {
    masters::AnredeForm form(setup(), 4711, 0, alle());
    EXPECT_FALSE(form.geoeffnet());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Nicht gefunden"));
    // The mask keeps the icon bits of the message type and drops the button bits below them.
    EXPECT_EQ(messages.shown().front().type & 0xF0, frame::IconStop);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM anrede")), 0);
    // A failed opening must not leave a lock behind either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sperren")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, AnredeFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
