/*
 * Opens the customer-state form on rows put into kundenstati by SQL, then compares the grid and
 * the table with what is expected. Names edited in place are kept by OK and dropped by Cancel.
 * Opening the form can itself add states 1 to 6, and these are committed at once, so a later
 * Cancel doesn't take them back.
 */
#include "FormShots.h"
#include "MastersTenant.h"

#include "masters/Kundenstati.h"
#include "masters/forms/StatiForm.h"
#include "ui/base/BaseGrid.h"

#include <QAbstractItemModel>

using namespace mivo;

namespace {

class StatiFormTest : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        db->exec(QStringLiteral("DELETE FROM kundenstati"));
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("stati");
        return s;
    }
    // The text is spliced in behind VALUES as a ready list of tuples, so it must not be empty.
    // row_deleted is left to the column default, and alle() finds the rows only if that default
    // means not deleted.
    void staende(const QString& values) { db->exec(QStringLiteral("INSERT INTO kundenstati (kds_nid, kds_cbez) VALUES ") + values); }
    QString alle() {
        QStringList out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT kds_nid, kds_cbez FROM kundenstati WHERE row_deleted = ? ORDER BY kds_nid"),
                               {false});
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return out.join(QLatin1Char(' '));
    }
    // Reads column 0 through the model in grid order; trimming keeps any padding of the names out
    // of the comparison.
    static QStringList gezeigt(const masters::StatiForm& form) {
        QStringList out;
        const QAbstractItemModel* m = form.grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString().trimmed();
        return out;
    }
};

TEST_P(StatiFormTest, NamesAreEditedInPlaceSavedAndShownAgain) {
    staende(QStringLiteral("(1, 'Status 1'), (2, 'Status 2'), (3, 'Status 3'), (4, 'Status 4'), (5, 'Status 5'), (6, 'Status 6')"));
    {
        masters::StatiForm form(setup());
        ASSERT_TRUE(form.geoeffnet());
        form.resize(400, 320);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Stati"));
        EXPECT_EQ(form.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bezeichnung"));
        EXPECT_EQ(gezeigt(form).size(), 6);
        QAbstractItemModel* m = form.grid->model();
        ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("Neukunde")));
        // Model rows count from 0 and states from 1, so row 3 is state 4, the same offset as index
        // 3 in statusBeschriftungen below.
        ASSERT_TRUE(m->setData(m->index(3, 0), QStringLiteral("Gesperrt")));
        test::saveShot(form, QStringLiteral("stati"));
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(alle(), QStringLiteral("1=Neukunde 2=Status 2 3=Status 3 4=Gesperrt 5=Status 5 6=Status 6"));
    EXPECT_EQ(masters::statusBeschriftungen(*db)[3], QStringLiteral("Gesperrt")) << "the next address form shows it";

    masters::StatiForm wieder(setup());
    ASSERT_TRUE(wieder.geoeffnet());
    EXPECT_EQ(gezeigt(wieder).front(), QStringLiteral("Neukunde"));
    QAbstractItemModel* m = wieder.grid->model();
    ASSERT_TRUE(m->setData(m->index(1, 0), QStringLiteral("Verworfen")));
    // The answer has to be waiting before cancelClick, which asks when an edit is unsaved.
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(wieder.cancelClick());
    EXPECT_EQ(alle(), QStringLiteral("1=Neukunde 2=Status 2 3=Status 3 4=Gesperrt 5=Status 5 6=Status 6")) << "cancel reverts";
}

TEST_P(StatiFormTest, MissingStatesAreAddedOnlyWhenNoneOfOneToSixExists) {
    struct Fall {
        const char* name;
        const char* vorher;  // rows before opening, empty for none
        const char* nachher;
    };
    // A single number from 1 to 6 is enough to stop the adding: with state 1 present, 2 to 6 stay
    // missing, whereas 7 and 9 don't count and the six are added.
    const std::vector<Fall> faelle = {
        {"empty table", "", "1= 2= 3= 4= 5= 6="},
        {"only states above 6", "(7, 'Sieben'), (9, 'Neun')", "1= 2= 3= 4= 5= 6= 7=Sieben 9=Neun"},
        {"state 1 without state 4", "(1, 'Eins'), (8, 'Acht')", "1=Eins 8=Acht"},
    };
    for (const Fall& f : faelle) {
        db->exec(QStringLiteral("DELETE FROM kundenstati"));
        if (*f.vorher)
            staende(QString::fromUtf8(f.vorher));
        {
            masters::StatiForm form(setup());
            ASSERT_TRUE(form.geoeffnet()) << f.name;
            EXPECT_EQ(alle(), QString::fromUtf8(f.nachher)) << f.name << ": added and committed on opening";
            // The expected text holds one '=' per state, so counting them gives the row count, 8
            // for the second case.
            EXPECT_EQ(gezeigt(form).size(), QString::fromUtf8(f.nachher).count(QLatin1Char('='))) << f.name << ": rows above 6 shown";
            ASSERT_TRUE(form.cancelClick());
        }
        EXPECT_EQ(alle(), QString::fromUtf8(f.nachher)) << f.name << ": cancel keeps the added states";
    }
    // The last case left just states 1 and 8, so index 3, state 4, has no row and gets the
    // substitute label.
    EXPECT_EQ(masters::statusBeschriftungen(*db)[3], QStringLiteral("Option4"));
}

// The deleted row still occupies number 2 but doesn't count as an existing state: the other five
// are added, and 2 is neither inserted again nor revived.
TEST_P(StatiFormTest, ADeletedStateKeepsItsNumberAndIsSkipped) {
    staende(QStringLiteral("(2, 'Alt')"));
    db->exec(QStringLiteral("UPDATE kundenstati SET row_deleted = ? WHERE kds_nid = 2"), {true});
    masters::StatiForm form(setup());
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_EQ(alle(), QStringLiteral("1= 3= 4= 5= 6="));
}

INSTANTIATE_TEST_SUITE_P(Engines, StatiFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
