// The forms offscreen: a place with subordinate places saved, reopened and cancelled; a sheet
// with lines valued, saved, reopened, and a new sheet cancelled; the levels grid refusing text;
// the stock check's trees.
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "stock/inventory/forms/BestaendeForm.h"
#include "stock/inventory/forms/BestandsdetailsForm.h"
#include "stock/inventory/forms/InventurForm.h"
#include "stock/inventory/forms/LagerplForm.h"
#include "tests/stock/inventory/InventoryFixture.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"

#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace I = stock::inventory::forms;

namespace {

// Adds what the forms need beyond the tables: an application context that lives as long as one
// test and points at the same database as the test's own checks.
class InventoryFormsTest : public InventoryTest {
protected:
    // The base class goes first, since it prepares the database that the context is then pointed
    // at.
    void SetUp() override {
        InventoryTest::SetUp();
        frame::AppContext& c = app.context();
        c.tenant.database = &db();
        c.user.nuserlogin = 7;
    }
    // Form name and type code are passed on as given; a form that takes this setup works on the
    // test's database and not on one of its own.
    ui::FormSetup setup(const char* name, int typ) {
        ui::FormSetup s;
        s.database = &db();
        s.formName = QString::fromUtf8(name);
        s.typeCode = typ;
        return s;
    }
    // Grants every right asked for, so no result in these tests depends on the user's rights.
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    // Types and confirms, as setText() alone does not commit the entry. The ASSERT leaves only
    // this helper: after a refused entry the test is marked failed but runs on.
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    frame::ScopedAppContext app;
};

// The picture of a form for the review, when MIVO_SHOT_DIR names a folder (under Xvfb).
void bildschirmfoto(QWidget& form, const char* name) {
    // An ordinary run has no such variable and takes no pictures.
    const QString ordner = qEnvironmentVariable("MIVO_SHOT_DIR");
    if (ordner.isEmpty())
        return;
    form.move(0, 0);
    mivo::test::bildschirmfoto(ordner + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
}

// Formats with the default locale, as the expected text must carry the decimal separator of the
// machine running the test: 10 is "10.00" or "10,00".
QString betrag(double d) { return QLocale().toString(d, 'f', 2); }

// Reads the visible rows from top to bottom. Each cell asked for must have an item, because item()
// gives null for one never set.
QStringList spalte(const QTableWidget& t, int c) {
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.item(r, c)->text();
    return out;
}

}  // namespace

TEST_P(InventoryFormsTest, PlaceWithSubordinatePlacesIsSavedReopenedAndCancelled) {
    Lager x(db());
    qint64 id = 0;
    {
        I::LagerplForm f(setup("lagerpl", 7), 0, 0, alle());
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        // The new place has its id before OK. It is kept here because the form is gone at the end
        // of the block, and the checks after it look at the database alone.
        id = f.session().cursor(QStringLiteral("lagerplatz"))->id();
        eingeben(f.bezeichnung, QStringLiteral("Regal A"));
        f.hinzufuegen(x.halle1);
        // The answer has to be waiting before the call that shows the message, here the second
        // attempt to add Halle 1.
        messages.answerMessage(frame::ResultOk);
        f.hinzufuegen(x.halle1);
        EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Lagerort ist bereits zugeordnet"));
        f.hinzufuegen(std::nullopt);  // picker cancelled
        EXPECT_EQ(spalte(*f.unterplaetze, 0), QStringList{QStringLiteral("Halle 1")});
        bildschirmfoto(f, "lagerpl");
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(x.f.value(F::lagerplatz::kTable, id, F::lagerplatz::lpl_cbez).toString().trimmed(), QStringLiteral("Regal A"));
    // One link, although Halle 1 was added twice and the picker cancelled once.
    EXPECT_EQ(x.f.count(F::lagerpl2::kTable), 1);
    {
        I::LagerplForm f(setup("lagerpl", 7), id, 0, alle());
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        EXPECT_EQ(spalte(*f.unterplaetze, 0), QStringList{QStringLiteral("Halle 1")});
        // loeschen() works on the current row, so one has to be chosen first.
        f.unterplaetze->setCurrentCell(0, 0);
        f.loeschen();
        f.hinzufuegen(x.halle2);
        EXPECT_EQ(spalte(*f.unterplaetze, 0), QStringList{QStringLiteral("Halle 2")});
        // Answers the question that Cancel asks about the unsaved changes.
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(f.cancelClick());
    }
    EXPECT_EQ(x.f.count(F::lagerpl2::kTable), 1) << "the cancelled edits of the links went back with the place";
    // The count alone would also be 1 if Halle 2 had replaced Halle 1; this shows that the old
    // link is the one that survived.
    EXPECT_EQ(x.f.count(F::lagerpl2::kTable, QStringLiteral("la2_nlagid2 = ?"), {x.halle1}), 1);
    {
        // a new place cancelled after a link was added leaves neither
        I::LagerplForm f(setup("lagerpl", 7), 0, 0, alle());
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        f.hinzufuegen(x.halle2);
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(f.cancelClick());
    }
    EXPECT_EQ(x.f.count(F::lagerpl2::kTable), 1);
    // Regal A and three others; the cancelled place would be the fifth.
    EXPECT_EQ(x.f.count(F::lagerplatz::kTable), 4);
    messages.answerMessage(frame::ResultOk);
    // No place has this id, so the form tells the user and reports itself as not opened.
    I::LagerplForm fehlt(setup("lagerpl", 7), id + 100, 0, alle());
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Lagerplatz nicht gefunden"));
}

TEST_P(InventoryFormsTest, SheetWithLinesIsSavedReopenedAndANewOneCancelledLeavesNothing) {
    Lager x(db());
    qint64 id = 0;
    {
        I::InventurForm f(setup("inventur", 7001), 0, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        // Known before the sheet is stored; the count of its lines after OK needs it.
        id = f.session().cursor(QStringLiteral("inventur"))->id();
        // Compared through the same rule and not with a fixed year, since early in a year the
        // sheet still belongs to the year before.
        EXPECT_EQ(f.jahr->text().trimmed().toInt(), stock::inventory::inventurjahr(QDate::currentDate()));
        eingeben(f.blatt, QStringLiteral("B-1"));
        f.hinzufuegen();
        f.material->setValue(x.schraube);
        // The value is set by code, so the test itself calls the step that takes over the chosen
        // article's name and price.
        f.artikelGewaehlt();
        eingeben(f.menge, QStringLiteral("4"));
        f.hinzufuegen();
        eingeben(f.inventar, QStringLiteral("X9"));
        eingeben(f.menge, QStringLiteral("1"));
        EXPECT_EQ(spalte(*f.grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(f.grid->item(0, 3)->text(), QStringLiteral("Schraube"));
        EXPECT_EQ(f.grid->item(0, 12)->text(), betrag(10)) << "4 at the article's 2.50";
        EXPECT_EQ(f.summeEk->text(), betrag(10));
        EXPECT_EQ(x.f.count(F::invdetails::kTable), 0) << "the lines of a new sheet wait for its OK";
        // Neither line matches, so the grid is empty and the sum, which covers the shown lines
        // only, drops to 0. Both lines are still on the sheet, as the two stored ones after OK
        // prove.
        f.suchen->setText(QStringLiteral("mutter"));
        EXPECT_EQ(f.grid->rowCount(), 0);
        EXPECT_EQ(f.summeEk->text(), betrag(0));
        f.suchen->clear();
        bildschirmfoto(f, "inventur");
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(x.f.count(F::inventur::kTable), 1);
    EXPECT_EQ(x.f.count(F::invdetails::kTable, QStringLiteral("ind_ninvid = ?"), {id}), 2);
    {
        I::InventurForm f(setup("inventur", 7001), id, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        EXPECT_EQ(f.blatt->text().trimmed(), QStringLiteral("B-1"));
        ASSERT_EQ(f.grid->rowCount(), 2);
        // Taken before the deletion, as the list no longer holds the line afterwards.
        const qint64 zweite = f.liste().zeilen[1].id;
        messages.answerMessage(frame::ResultOk);
        // The same id twice: the first deletes the line, the second finds nothing and brings up
        // the message with that id.
        f.zeilenLoeschen({zweite, zweite});
        EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Löschen fehlgeschlagen %1").arg(zweite)) << "gone already";
        EXPECT_EQ(x.f.count(F::invdetails::kTable), 1) << "a stored sheet's deletion is stored at once";
        f.grid->setCurrentCell(0, 0);
        eingeben(f.menge, QStringLiteral("6"));
        EXPECT_EQ(x.f.count(F::invdetails::kTable, QStringLiteral("ind_nmenge = 6")), 1) << "a count on a stored sheet is kept at once";
        f.hinzufuegen();
        EXPECT_EQ(spalte(*f.grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << "the number reused";
        QTemporaryDir dir;
        EXPECT_TRUE(f.drucken(dir.filePath(QStringLiteral("i.xlsx"))));
        EXPECT_EQ(zellenLesen(dir.filePath(QStringLiteral("i.xlsx"))).value(QStringLiteral("A2")), QStringLiteral("Blatt: B-1"));
        ASSERT_TRUE(f.okClick());
    }
    // The line that was kept and the one added after the deletion.
    EXPECT_EQ(x.f.count(F::invdetails::kTable), 2);
    {
        I::InventurForm f(setup("inventur", 7001), 0, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        f.hinzufuegen();
        // Two lines on a sheet never stored; the counts below must stay at the first sheet's 1 and
        // 2.
        f.hinzufuegen();
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(f.cancelClick());
    }
    EXPECT_EQ(x.f.count(F::inventur::kTable), 1);
    EXPECT_EQ(x.f.count(F::invdetails::kTable), 2) << "Cancel of a new sheet leaves no lines";
}

TEST_P(InventoryFormsTest, LevelsGridRefusesTextAndStoresChangedRows) {
    Lager x(db());
    const qint64 p = x.f.parcel(x.schraube, x.halle1, "10");
    const qint64 q = x.f.parcel(x.profil, x.halle2, "2");
    // The 0 stands for a list row without a parcel and gives no grid row, so q is in row 1 and not
    // in row 2.
    I::BestaendeForm f(db(), {p, 0, q});
    f.show();
    ASSERT_EQ(f.grid->rowCount(), 2);
    EXPECT_EQ(f.grid->item(1, I::BestaendeForm::Lagerort)->text(), QStringLiteral("Halle 2"));
    EXPECT_EQ(f.grid->item(1, I::BestaendeForm::Datum)->text(), QString()) << "no opening date: empty";
    EXPECT_EQ(f.grid->currentColumn(), int(I::BestaendeForm::Bestand));
    EXPECT_FALSE(f.grid->item(0, I::BestaendeForm::Artikel)->flags() & Qt::ItemIsEditable);
    // Setting the text counts as an edit: the row turns bold at once even though the text is no
    // number. The check waits until saving.
    f.grid->item(0, I::BestaendeForm::Bestand)->setText(QStringLiteral("sieben"));
    EXPECT_TRUE(f.grid->item(0, I::BestaendeForm::Bestand)->font().bold());
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f.speichern());
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Bitte geben Sie in Zeile 1 eine gültige Menge ein"));
    // The refused save has written nothing. The message counts rows from 1, so grid row 0 is
    // "Zeile 1".
    EXPECT_EQ(x.f.stock(p), dec("10"));
    f.grid->item(0, I::BestaendeForm::Bestand)->setText(QStringLiteral("7"));
    bildschirmfoto(f, "bestaende");
    EXPECT_TRUE(f.speichern()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(x.f.stock(p), dec("7"));
    EXPECT_EQ(x.f.stock(q), dec("2"));
    // One movement for the parcel changed from 10 to 7; the untouched row of q gets none.
    EXPECT_EQ(x.bewegungen(), 1);
    x.invariantenPruefen();
}

TEST_P(InventoryFormsTest, StockCheckShowsBothTrees) {
    Lager x(db());
    x.f.parcel(x.schraube, x.halle1, "3");
    I::BestandsdetailsForm f(db(), x.schraube, dec("5"));
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    ASSERT_EQ(f.hierarchie->topLevelItemCount(), 1);
    // Need 5 less stock 3 leaves a shortfall of 2, shown as a negative number in column 4.
    EXPECT_EQ(f.hierarchie->topLevelItem(0)->text(4), QStringLiteral("-2"));
    f.seiten->setCurrentIndex(1);
    ASSERT_EQ(f.summen->topLevelItemCount(), 1);
    EXPECT_EQ(f.summen->topLevelItem(0)->text(2), QStringLiteral("5"));
    // Selecting a row hands its article's id to nindex.
    f.summen->setCurrentItem(f.summen->topLevelItem(0));
    EXPECT_EQ(f.nindex, x.schraube);
    bildschirmfoto(f, "bestandsdetails");
    I::BestandsdetailsForm fehlt(db(), x.schraube + 1000, dec("1"));
    EXPECT_FALSE(fehlt.geoeffnet());
}

// The derived fixture is a suite of its own: the instantiation of InventoryTest does not cover it,
// and without this line its tests would not run.
INSTANTIATE_TEST_SUITE_P(Engines, InventoryFormsTest, ::testing::ValuesIn(engines()), EngineParamName());
