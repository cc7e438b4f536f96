/*
 * Drives a text dialog that edits one field of a cursor in the caller's session. The fixture
 * creates that session with a one-row cursor and stores one block in texte. The dialog reaches the
 * session through its setup, the field through a "cursor.field" string and the block through a
 * picker callback. The tests compare the cursor with the database to tell text that is written at
 * once from blocks that wait for OK.
 */
#include "tests/masters/properties/PropertiesTenant.h"

#include "masters/properties/forms/TextDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/TableMeta.h"
#include "ui/base/BaseButton.h"

#include <QPlainTextEdit>

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class TextDialogTest : public test::PropertiesTenant {
protected:
    void SetUp() override {
        PropertiesTenant::SetUp();
        aufrufer = session();
        db::FieldMeta memo{s("mtext"), db::FieldType::Memo};
        db::FieldMeta kurz{s("ckurz"), db::FieldType::Character, 40};
        db::Cursor& c = aufrufer->createCursor(s("curtext"), {memo, kurz});
        // feld() reads the current row, so one has to exist before a dialog opens.
        c.append();
        baustein = insert("texte", "txt_nid", {{s("txt_ntyp"), 9}, {s("txt_mtxt"), s("B")}, {s("txt_cbez"), s("Baustein")}});
    }
    std::unique_ptr<forms::TextDialog> oeffnen(const QString& quelle, qint64 wahl) {
        ui::FormSetup f;
        f.database = db.get();
        f.sharedSession = aufrufer.get();
        // The type handed to the picker is 400 plus the txt_ntyp of the stored block: 400 + 9 =
        // 409. The lambda holds its own copy of wahl, since the dialog calls it after this
        // function has returned.
        auto d = std::make_unique<forms::TextDialog>(f, quelle, QString(), [wahl](int typ) {
            EXPECT_EQ(typ, 409);
            return wahl;
        });
        return d;
    }
    QString feld(const char* name) { return aufrufer->cursor(s("curtext"))->value(s(name)).toString(); }
    // The dialogs get a raw pointer to this session. They are locals of the test bodies, so they
    // are gone before the fixture releases it.
    std::unique_ptr<db::DataSession> aufrufer;
    qint64 baustein = 0;
};

TEST_P(TextDialogTest, LoadingAModuleAppendsOrReplacesOnTheAnswer) {
    // The typed text is "A " and the block is "B". Yes drops the trailing blank and joins both
    // with a carriage return; No leaves only the block.
    for (const auto& [antwort, erwartet] : {std::pair{frame::ResultYes, s("A\rB")}, std::pair{frame::ResultNo, s("B")}}) {
        auto d = oeffnen(s("curtext.mtext"), baustein);
        ASSERT_TRUE(d->geoeffnet());
        d->text->setPlainText(s("A "));
        messages.answerMessage(antwort);
        d->bausteinLaden();
        EXPECT_EQ(feld("mtext"), erwartet) << "the caller's field is written at once";
    }
    auto leer = oeffnen(s("curtext.mtext"), baustein);
    leer->text->setPlainText(QString());
    // The list still holds the questions from the loop above, so sizes are compared instead of
    // expecting zero.
    const qsizetype vorher = messages.shownTexts().size();
    leer->bausteinLaden();
    EXPECT_EQ(feld("mtext"), s("B"));
    EXPECT_EQ(messages.shownTexts().size(), vorher) << "an empty field takes the block without a question";
    auto abgebrochen = oeffnen(s("curtext.mtext"), -1);
    abgebrochen->bausteinLaden();
    EXPECT_EQ(feld("mtext"), s("B")) << "a cancelled picker changes nothing";
}

TEST_P(TextDialogTest, ACharacterFieldKeepsItsWidth) {
    auto d = oeffnen(s("curtext.ckurz"), baustein);
    d->text->setPlainText(QString(50, QLatin1Char('x')));
    EXPECT_EQ(feld("ckurz").size(), 40);
}

TEST_P(TextDialogTest, OkCommitsOnlyTheNewModuleAndLeavesTheCallersEditsPending) {
    // This row is pending in the very session the dialog shares, so an OK that committed the whole
    // session would store it as well.
    db::Cursor& person = aufrufer->openTable(s("person"), s("person"), db::OpenSpec::none());
    person.append();
    person.setValue(s("per_cname"), db::Value(s("pending")));
    auto d = oeffnen(s("curtext.mtext"), baustein);
    d->text->setPlainText(s("Zeile eins\nZeile zwei\nZeile drei"));
    messages.answerInput(s("Zeile eins"));
    d->bausteinSpeichern();
    // The one row is the block from SetUp.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM texte")), 1) << "the module waits for OK";
    EXPECT_TRUE(d->okClick());
    EXPECT_FALSE(d->labort());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM texte WHERE txt_ntyp = 9 AND txt_cbez = 'Zeile eins'")), 1);
    EXPECT_EQ(scalar(s("SELECT txt_mtxt FROM texte WHERE txt_cbez = 'Zeile eins'")).toString(), s("Zeile eins\nZeile zwei\nZeile drei"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM person")), 0) << "the caller's other edits wait for the caller's OK";
    EXPECT_TRUE(person.hasPendingChanges());
}

TEST_P(TextDialogTest, CancelAsksForAPendingModuleAndDiscardsIt) {
    auto d = oeffnen(s("curtext.mtext"), baustein);
    d->text->setPlainText(s("getippt"));
    messages.answerInput(s("Neu"));
    d->bausteinSpeichern();
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(d->cancelClick()) << "No keeps the dialog open";
    EXPECT_FALSE(d->labort());
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(d->cancelClick());
    EXPECT_TRUE(d->labort());
    EXPECT_TRUE(messages.shownTexts().contains(s("Möchten Sie wirklich 'Abbrechen' ?")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM texte")), 1) << "no new block";
    EXPECT_EQ(feld("mtext"), s("getippt")) << "the typed text stays in the caller's row";
}

INSTANTIATE_TEST_SUITE_P(Engines, TextDialogTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
