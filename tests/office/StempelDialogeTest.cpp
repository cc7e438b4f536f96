// The stamp list of the logged-in user and the stamp editor.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/forms/StempelDialoge.h"
#include "platform/db/Database.h"
#include "tests/office/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// The literals here hold umlauts as UTF-8 bytes, so they are converted explicitly as UTF-8.
QString t(const char* text) { return QString::fromUtf8(text); }

// Each test starts on a new scratch database with three stamps: one owned by the logged-in user,
// one by another person and one with owner 0, which belongs to nobody. The two foreign ones show
// that the list filters by owner and that a deletion touches nothing else.
class StempelDialogeTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"stempel", "person", "nummern"});
        // Only a raw pointer is lent to the context; the fixture keeps ownership of the
        // connection.
        context.context().tenant.database = db.get();
        ich = int(insertKeyedRow(*db, t("person"), t("per_nid"), {{t("per_cname"), t("Becker")}}));
        const int andere = int(insertKeyedRow(*db, t("person"), t("per_nid"), {{t("per_cname"), t("Weiß")}}));
        context.context().user.nuserlogin = ich;
        eigener = stempel(ich, "Geprüft", "/bilder/geprueft.bmp");
        fremder = stempel(andere, "Erledigt", "/bilder/erledigt.gif");
        allgemein = stempel(0, "Eingang", "/bilder/eingang.bmp");
    }
    // Both hooks are static and outlast the test. The picture hook captures a local variable by
    // reference, so leaving it set would hand the next test a dangling reference.
    void TearDown() override {
        office::forms::StempelEditor::setBildwahl({});
        office::forms::StempelListe::setEditorOeffner({});
    }
    // Counts the rows not marked deleted that meet the condition. The condition is appended after
    // AND as it stands, so one containing OR needs its own parentheses.
    int lebend(const QString& where, const QVariantList& params) {
        return db->scalar(t("SELECT COUNT(*) FROM stempel WHERE row_deleted = ") + db->falseLiteral() + t(" AND ") + where, params).toInt();
    }
    qint64 stempel(int user, const char* bez, const char* datei) {
        return insertKeyedRow(*db, t("stempel"), t("ste_nid"), {{t("ste_nuser2"), user}, {t("ste_ckbez"), t(bez)}, {t("ste_cdatei"), t(datei)}});
    }
    static QStringList namen(const QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Members are destroyed in reverse order: the context goes before the connection it points to,
    // and the connection before its scratch database. Keep this order.
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
    frame::ScriptedMessageService meldungen;
    qint64 eigener = 0, fremder = 0, allgemein = 0;
    int ich = 0;
};

// Editing: a cancelled picture dialog keeps the file name, a chosen one replaces it; the owner
// changed to 0 takes the stamp out of the owner's list.
TEST_P(StempelDialogeTest, EditorKeepsNameOnCancelAndMovesOwner) {
    // Captured by reference, so one hook plays both cases: while the string is empty it answers
    // like a cancelled dialog, later it returns the new path.
    QString antwort;
    office::forms::StempelEditor::setBildwahl([&](QWidget*, const QString&) { return antwort; });
    office::forms::StempelEditor e(*db, eigener, 0);
    ASSERT_TRUE(e.gefunden());
    EXPECT_EQ(e.windowTitle(), t("Stempel"));
    EXPECT_FALSE(e.benutzer()->isHidden()) << "an existing stamp's owner can be changed";
    e.dateiWaehlen();
    EXPECT_EQ(e.dateiname()->text(), t("/bilder/geprueft.bmp"));
    antwort = t("/bilder/neu.pcx");
    e.dateiWaehlen();
    EXPECT_EQ(e.dateiname()->text(), t("/bilder/neu.pcx"));
    // The entry is found by its data, not its text; 0 is the value for no owner that line by line
    // ends up in ste_nuser2.
    e.benutzer()->setCurrentIndex(e.benutzer()->findData(0));
    ASSERT_TRUE(e.speichern());
    EXPECT_EQ(db->scalar(t("SELECT ste_cdatei FROM stempel WHERE ste_nid = ?"), {eigener}).toString().trimmed(), t("/bilder/neu.pcx"));
    EXPECT_EQ(db->scalar(t("SELECT ste_nuser2 FROM stempel WHERE ste_nid = ?"), {eigener}).toInt(), 0);
    office::forms::StempelListe liste(*db, ich);
    EXPECT_TRUE(namen(liste.liste()).isEmpty());

    // No stamp has this key. The editor can still be constructed, so callers have to ask
    // gefunden(); it has shown its message by then, and saving is refused.
    office::forms::StempelEditor fehlt(*db, 999999, 0);
    EXPECT_FALSE(fehlt.gefunden());
    EXPECT_EQ(meldungen.shownTexts().back(), t("Stempel nicht gefunden"));
    EXPECT_FALSE(fehlt.speichern());
}

// The list shows only the user's own stamps; adding gives the user's stamp with the owner box
// hidden; deleting is kept in the buffer until OK.
TEST_P(StempelDialogeTest, ListAddDeleteAndOk) {
    // The opener takes the place of the user at the editor: it runs inside hinzufuegen(), fills in
    // the fields and saves before the list carries on.
    office::forms::StempelListe::setEditorOeffner([](office::forms::StempelEditor& e) {
        EXPECT_TRUE(e.benutzer()->isHidden());
        EXPECT_TRUE(e.benutzerLabel()->isHidden());
        e.bezeichnung()->setText(t("Bezahlt"));
        e.dateiname()->setText(t("/bilder/bezahlt.bmp"));
        EXPECT_TRUE(e.speichern());
    });
    office::forms::StempelListe liste(*db, ich);
    EXPECT_EQ(namen(liste.liste()), QStringList{t("Geprüft")});
    liste.hinzufuegen();
    EXPECT_EQ(namen(liste.liste()), (QStringList{t("Geprüft"), t("Bezahlt")}));
    EXPECT_EQ(db->scalar(t("SELECT ste_nuser2 FROM stempel WHERE ste_ckbez = 'Bezahlt'")).toInt(), ich);
    // Deleting works on the current row; row 0 is the stamp from SetUp, as the added one stands
    // behind it.
    liste.liste()->setCurrentRow(0);
    liste.loeschen();
    EXPECT_EQ(namen(liste.liste()), QStringList{t("Bezahlt")});
    // The list has dropped the stamp while the table still counts it; ok() brings the count from 1
    // to 0.
    EXPECT_EQ(lebend(t("ste_nid = ?"), {eigener}), 1) << "saved only by OK";
    ASSERT_TRUE(liste.ok());
    EXPECT_EQ(lebend(t("ste_nid = ?"), {eigener}), 0);
    EXPECT_EQ(lebend(t("ste_nid IN (?, ?)"), {fremder, allgemein}), 2);
}

TEST_P(StempelDialogeTest, Bildschirmfoto) {
    // The picture names are fixed, so one engine is enough; a second run would produce the same
    // names again.
    if (!bildschirmfotosAn() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    stempel(ich, "Bezahlt", "/bilder/bezahlt.bmp");
    office::forms::StempelListe liste(*db, ich);
    EXPECT_TRUE(bildschirmfoto(liste, t("stempel1")));
    office::forms::StempelEditor editor(*db, eigener, 0);
    EXPECT_TRUE(bildschirmfoto(editor, t("stempel2")));
}

// Runs every test of the fixture once per available engine.
INSTANTIATE_TEST_SUITE_P(Engines, StempelDialogeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
