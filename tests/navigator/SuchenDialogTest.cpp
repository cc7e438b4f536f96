// The search dialog offscreen: rows chosen in its boxes, a value unfit for its column, a saved
// search reloaded into a new dialog.
#include "tests/navigator/lists/SearchFixture.h"
#include "navigator/SuchenDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::Comparison;

// Builds a new query on each call. The test needs two: one for the shown list, and one it narrows
// with a condition without touching the first.
navigator::lists::ListQuery columns(db::Engine engine) {
    navigator::lists::ListQuery q(engine, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    for (const char* f : {"adr_cmatch", "adr_cort", "adr_ngkz", "adr_dgeb"})
        q.field(QStringLiteral("adresse"), QString::fromLatin1(f));
    return q;
}

// Fills one row of the dialog as a user would, the field first, because the offered values and the
// type label belong to the chosen field. The comparison box follows the enum's order from 1, so
// the operator with value 1 is at index 0. A field the box does not offer gives index -1 and
// leaves the box without a choice.
void choose(navigator::SuchenDialog& d, int row, const char* field, Comparison op, const QString& value, bool negate = false) {
    d.fieldBox(row)->setCurrentIndex(d.fieldBox(row)->findData(QString::fromLatin1(field)));
    d.comparisonBox(row)->setCurrentIndex(int(op) - 1);
    d.valueBox(row)->setEditText(value);
    d.notBox(row)->setChecked(negate);
}

TEST(SuchenDialogTest, RowsFilterSaveAndReload) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        // Each engine gets its own tenant, so the saved search of one round is not there in the
        // next.
        SearchTenant t(engine);
        createSchemaTables(*t.db, {"suchparameter", "histuser"});
        int id = 0;
        for (const auto& [match, city, costs] : std::vector<std::tuple<const char*, const char*, double>>{
                 {"Müller", "Berlin", 1}, {"Müller", "Hamburg", 2}, {"Schmidt", "Berlin", 3}, {"Meier", "Köln", 4}})
            t.insert(QStringLiteral("adresse"), {{"adr_nid", ++id}, {"adr_cmatch", QString::fromUtf8(match)},
                                                 {"adr_cort", QString::fromUtf8(city)}, {"adr_ngkz", costs}});
        const navigator::lists::ListQuery q = columns(engine);
        navigator::lists::ResultSet shown(q.resultNames(), q.resultKinds(), q.idColumn());
        shown.setRows(navigator::lists::ResultSet::fetch(*t.db, q.render(), q.resultKinds()));

        navigator::SuchenDialog d(*t.db, shown, QStringLiteral("K1"), 7);
        // The mark column and the internal id are not offered as search fields.
        EXPECT_EQ(d.fieldBox(0)->findData(QStringLiteral("auswahl")), -1);
        EXPECT_EQ(d.fieldBox(0)->findData(QStringLiteral("interne_id")), -1);
        choose(d, 0, "adr_cmatch", Comparison::Equal, QStringLiteral("Mü"));
        QStringList values;
        for (int i = 0; i < d.valueBox(0)->count(); ++i)
            values << d.valueBox(0)->itemText(i);
        // Four rows, but Müller occurs twice and is offered once; the typed "Mü" does not join the
        // list.
        EXPECT_EQ(values, (QStringList{QStringLiteral("Meier"), QStringLiteral("Müller"), QStringLiteral("Schmidt")}))
            << "the distinct values of the column";
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Baselabel1"))->text(), QStringLiteral("Zeichen"));
        choose(d, 1, "adr_cort", Comparison::Equal, QStringLiteral("Berlin"));
        choose(d, 2, "adr_cort", Comparison::Equal, QStringLiteral("Hamburg"), true);
        // Box 1 links the rows with index 1 and 2, which a user counts as rows 2 and 3.
        d.connectorBox(1)->setCurrentIndex(1);  // ODER between rows 2 and 3
        navigator::lists::ListQuery narrowed = columns(engine);
        const navigator::lists::DialogCondition c = navigator::lists::dialogCondition(narrowed, d.rows());
        ASSERT_TRUE(c.condition);
        narrowed.where(*c.condition);
        std::vector<qint64> ids;
        // The record id is the last value of each fetched row.
        for (const auto& r : navigator::lists::ResultSet::fetch(*t.db, narrowed.render(), narrowed.resultKinds()))
            ids.push_back(r.back().toLongLong());
        std::sort(ids.begin(), ids.end());
        // Müller in Berlin is row 1, not Hamburg are rows 1, 3 and 4, together 1, 3 and 4. If the
        // "or" were taken first, only row 1 would remain, as 3 and 4 are not Müller.
        EXPECT_EQ(ids, (std::vector<qint64>{1, 3, 4})) << "(Müller and Berlin) or not Hamburg";

        // Letters in a number: named by its row, the dialog stays open.
        choose(d, 3, "adr_ngkz", Comparison::Greater, QStringLiteral("zwei"));
        // The row index 3 is reported as "Zeile 4", counted from one as on the screen.
        EXPECT_FALSE(d.confirm());
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(t.messages.shownTexts().contains(QStringLiteral("Zeile 4: \"zwei\" ist keine Zahl."))) << t.messages.shownTexts().join(u'|').toStdString();
        // The decimal comma is accepted. The row must be put right before confirm() is called
        // again, or it would be refused once more.
        choose(d, 3, "adr_ngkz", Comparison::Greater, QStringLiteral("1,5"));

        d.nameBox()->setEditText(QStringLiteral("Meine"));
        ASSERT_TRUE(d.save());
        // The picture is taken in the SQLite round only; the check has no influence on the test's
        // result.
        if (QDir().mkpath(QStringLiteral("/tmp/shots/search")) && engine == db::Engine::SQLite) {
            d.resize(d.sizeHint());
            d.grab().save(QStringLiteral("/tmp/shots/search/suchen.png"));
        }
        EXPECT_TRUE(d.confirm());
        EXPECT_EQ(d.result(), QDialog::Accepted);

        // A new dialog over the same list loads the search by its name.
        navigator::SuchenDialog again(*t.db, shown, QStringLiteral("K1"), 7);
        ASSERT_NE(again.nameBox()->findText(QStringLiteral("Meine")), -1);
        again.load(QStringLiteral("Meine"));
        const std::vector<navigator::lists::SearchRow> back = again.rows();
        const std::vector<navigator::lists::SearchRow> sent = d.rows();
        // Compares the four rows that were filled, including the negation of row 3 and its "or".
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back[std::size_t(i)].field, sent[std::size_t(i)].field);
            EXPECT_EQ(back[std::size_t(i)].op, sent[std::size_t(i)].op);
            EXPECT_EQ(back[std::size_t(i)].value, sent[std::size_t(i)].value);
            EXPECT_EQ(back[std::size_t(i)].negate, sent[std::size_t(i)].negate);
            EXPECT_EQ(back[std::size_t(i)].orBefore, sent[std::size_t(i)].orBefore);
        }
        // The boxes are checked as well as rows(), so that the loaded search is also what the user
        // sees.
        EXPECT_EQ(again.valueBox(1)->currentText(), QStringLiteral("Berlin"));
        EXPECT_TRUE(again.notBox(2)->isChecked());
        EXPECT_EQ(again.connectorBox(1)->currentText(), QStringLiteral("ODER"));
        EXPECT_EQ(again.comparisonBox(3)->currentText(), QStringLiteral("größer"));
        // Row 4 searches a number column, so its type label reads Zahl, where row 1 had Zeichen.
        EXPECT_EQ(again.findChild<QLabel*>(QStringLiteral("Baselabel4"))->text(), QStringLiteral("Zahl"));
    }
}

}  // namespace
}  // namespace mivo::test
