// The coating rows of a bill-of-material line (`stbeschichtungen`): chosen with the keyboard in
// the coating box, which brings the catalogue price, priced by hand, deleted; stored only with OK.
#include "tests/articles/bom/BomTenant.h"

#include "app/StuecklistenForms.h"
#include "articles/bom/forms/StbeschichtungenForm.h"
#include "articles/forms/ArtikelSeite.h"
#include "frame/nav/EntryForms.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"

#include <QComboBox>
#include <QTableView>
#include <QTest>

namespace mivo::test {
namespace {

using articles::bom::StbeschichtungenForm;

// The fixture holds one article with one bill line, and two catalogue coatings at different
// prices, 12 and 4.5, so a price in the form also tells which coating it came from.
class Stbeschichtungen : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        // Both catalogue rows below go into `beschichtung`, so the table has to exist before the
        // inserts.
        createSchemaTables(*db, {"beschichtung", "uiconfig"});
        app::registerStuecklistenForms();
        pulver = insert(QStringLiteral("beschichtung"), QStringLiteral("bes_nid"),
                        {{QStringLiteral("bes_cbez"), QStringLiteral("Pulver")}, {QStringLiteral("bes_npreis"), 12}, {QStringLiteral("bes_nart"), 2}});
        zink = insert(QStringLiteral("beschichtung"), QStringLiteral("bes_nid"),
                      {{QStringLiteral("bes_cbez"), QStringLiteral("Verzinken")}, {QStringLiteral("bes_npreis"), 4.5}, {QStringLiteral("bes_nart"), 1}});
        owner = artikel(QStringLiteral("P-1"), {{QStringLiteral("art_nfert"), 1}});
        linie = zeile(owner, artikel(QStringLiteral("M-1")), 1, QStringLiteral("001"));
    }
    void TearDown() override {
        // The page registry is reached through a free function, not through the fixture, so the
        // entry is overwritten with an empty one instead of being left to the next test.
        articles::registerArtikelSeite(QStringLiteral("stueckliste"), {});
        BomTenant::TearDown();
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("stbeschichtungen");
        s.typeCode = StbeschichtungenForm::kTyp;
        return s;
    }
    // The coating chosen with the keyboard: the box focused, Home, then arrow down to the name.
    static void waehlen(StbeschichtungenForm& f, const char* name) {
        // A failing ASSERT in this helper returns from the helper only; the calling test runs on,
        // with the failure recorded.
        ASSERT_TRUE(fokussieren(f.beschichtung));
        QTest::keyClick(f.beschichtung, Qt::Key_Home);
        // At most count() key presses: a name that is not in the box ends the loop too, and the
        // comparison below then reports it.
        for (int i = 0; i < f.beschichtung->count() && f.beschichtung->currentText() != QString::fromUtf8(name); ++i)
            QTest::keyClick(f.beschichtung, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(f.beschichtung->currentText(), QString::fromUtf8(name));
    }
    // "coating price" of the line's live rows, by coating name.
    QStringList zeilen() {
        // Read from the database and not from the form's model, so the result shows what is
        // stored. Numbers lose trailing zeros on the way through double: 12.00 gives "Pulver 12",
        // 5.25 gives "Verzinken 5.25".
        QStringList out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT b.bes_cbez, s.stb_npreis FROM stbeschichtungen s JOIN beschichtung b ON b.bes_nid = s.stb_nbesid "
                                              "WHERE s.stb_nstuid = ? AND s.row_deleted = %1 ORDER BY b.bes_cbez")
                                   .arg(db->falseLiteral()),
                               {linie});
        while (q.next())
            out << QStringLiteral("%1 %2").arg(q.value(0).toString().trimmed()).arg(q.value(1).toDouble());
        return out;
    }
    qint64 pulver = 0, zink = 0, owner = 0, linie = 0;
};

TEST_P(Stbeschichtungen, TypedCoatingsBringTheirPriceAndAreStoredWithOk) {
    EXPECT_TRUE(nav::entryFormRegistered(QStringLiteral("stbeschichtungen")));
    {
        // The form lives in a block of its own, so it is already destroyed when the table is read
        // at the end.
        StbeschichtungenForm f(setup(), linie);
        ASSERT_TRUE(f.geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(f.modell->rowCount(), 0);
        f.neuKnopf->click();
        waehlen(f, "Verzinken");
        EXPECT_EQ(f.beschichtung->currentText(), QStringLiteral("Verzinken"));
        EXPECT_EQ(f.modell->data(f.modell->index(0, 0), Qt::DisplayRole).toString().trimmed(), QStringLiteral("Verzinken"));
        EXPECT_DOUBLE_EQ(f.preis->text().replace(u',', u'.').toDouble(), 4.5) << "the catalogue price";
        tippen(f.preis, QStringLiteral("5,25"));
        // The second row leaves its catalogue price of 12 alone, while the first keeps the typed
        // 5,25; the stored rows must show both kinds side by side.
        f.neuKnopf->click();
        waehlen(f, "Pulver");
        EXPECT_EQ(f.modell->rowCount(), 2);
        EXPECT_TRUE(zeilen().isEmpty()) << "nothing stored before OK";
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Pulver 12"), QStringLiteral("Verzinken 5.25")}));
}

TEST_P(Stbeschichtungen, DeletingAsksAndARowWithoutCoatingIsRefused) {
    // The price 11 differs from the catalogue's 12, so a stored price that was replaced by the
    // catalogue's would be noticed.
    insert(QStringLiteral("stbeschichtungen"), QStringLiteral("stb_nid"),
           {{QStringLiteral("stb_nstuid"), linie}, {QStringLiteral("stb_nbesid"), pulver}, {QStringLiteral("stb_npreis"), 11}});
    // This row hangs on another line's id. It must not turn up in the form.
    insert(QStringLiteral("stbeschichtungen"), QStringLiteral("stb_nid"),
           {{QStringLiteral("stb_nstuid"), linie + 1000}, {QStringLiteral("stb_nbesid"), zink}, {QStringLiteral("stb_npreis"), 3}});
    StbeschichtungenForm f(setup(), linie);
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_EQ(f.modell->rowCount(), 1) << "only this line's rows";
    EXPECT_EQ(f.beschichtung->currentText(), QStringLiteral("Pulver"));
    // The answer is laid down before the click, because the question is asked while the click is
    // still being handled.
    messages.answerMessage(frame::ResultNo);
    f.loeschenKnopf->click();
    EXPECT_EQ(f.modell->rowCount(), 1);
    messages.answerMessage(frame::ResultYes);
    f.loeschenKnopf->click();
    EXPECT_EQ(f.modell->rowCount(), 0);
    // An empty row makes OK fail as a whole: the deletion confirmed above is not written either,
    // and the table still holds "Pulver 11".
    f.neuKnopf->click();
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f.okClick());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Bitte wählen Sie für jede Zeile eine Beschichtung."));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Pulver 11")}) << "nothing stored";
    // After the refusal the same form goes on with the same row. Once it has a coating, OK writes
    // the deletion and the new row together.
    waehlen(f, "Verzinken");
    ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Verzinken 4.5")});
}

TEST_P(Stbeschichtungen, WithoutItsLineTheFormStaysClosed) {
    messages.answerMessage(frame::ResultOk);
    StbeschichtungenForm f(setup(), linie + 999);
    EXPECT_FALSE(f.geoeffnet());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Die Stücklistenzeile wurde nicht gefunden."));
}

INSTANTIATE_TEST_SUITE_P(Engines, Stbeschichtungen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
