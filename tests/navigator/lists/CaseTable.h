#pragma once

// A table of list cases run on every engine: the columns in order (and without purchase
// prices the same order less the price columns), the period control, the rows and cells.
#include "tests/navigator/lists/ListFixture.h"

#include <gtest/gtest.h>
#include <functional>

namespace mivo::test {

struct CaseCell {
    qint64 id;
    const char* column;
    QString text;
};

enum class Period { None, Year, Date };

struct CaseRow {
    const char* what;
    int type;
    const char* table;
    const char* idField;
    std::function<void(navigator::lists::ListRequest&)> change;
    // The case's columns between interne_lnummer and interne_id, "," separated; nullptr: not checked.
    const char* columns;
    // The columns a user without purchase prices does not get.
    const char* priceColumns;
    Period period;
    std::vector<qint64> ids;  // the rows' entries in list order
    std::vector<CaseCell> cells;
};

// A cell as text, found by the entry id (its first row).
inline QString cellText(const navigator::lists::ResultSet& rows, qint64 id, const QString& column) {
    const int r = rows.rowOf(id);
    const int c = rows.column(column);
    if (r < 0 || c < 0)
        return QStringLiteral("<fehlt>");
    return rows.value(r, c).toString();
}

inline QStringList splitNames(const char* text) {
    return text && *text ? QString::fromUtf8(text).split(u',') : QStringList{};
}

inline void runCaseTable(const std::function<void(ListTenant&)>& fill, const std::vector<CaseRow>& cases) {
    std::vector<QStringList> first(cases.size());
    bool haveFirst = false;
    for (db::Engine engine : engines()) {
        ListTenant t(engine);
        fill(t);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const CaseRow& c = cases[i];
            SCOPED_TRACE(engineName(engine) + ": " + c.what);
            navigator::lists::ListRequest r = request(*t.db, c.type, QString::fromUtf8(c.table), QString::fromUtf8(c.idField));
            if (c.change)
                c.change(r);
            const navigator::lists::BuiltList built = navigator::lists::buildList(r, navigator::lists::FolderSet(std::vector<navigator::lists::Folder>{}));
            EXPECT_EQ(built.yearBox, c.period == Period::Year);
            EXPECT_EQ(built.datePicker, c.period == Period::Date);
            if (c.columns) {
                QStringList names = built.query->resultNames();
                ASSERT_GE(names.size(), 3);
                EXPECT_EQ(names.mid(2, names.size() - 3), splitNames(c.columns));
                // Without purchase prices the other columns keep their order.
                navigator::lists::ListRequest noPrices = r;
                noPrices.purchasePriceVisible = false;
                QStringList expected = splitNames(c.columns);
                for (const QString& price : splitNames(c.priceColumns))
                    expected.removeAll(price);
                names = navigator::lists::buildList(noPrices, navigator::lists::FolderSet(std::vector<navigator::lists::Folder>{})).query->resultNames();
                EXPECT_EQ(names.mid(2, names.size() - 3), expected) << "without purchase prices";
            }
            const navigator::lists::ResultSet rows = runList(r);
            EXPECT_EQ(idsOf(rows), c.ids);
            for (const CaseCell& e : c.cells)
                EXPECT_EQ(cellText(rows, e.id, QString::fromUtf8(e.column)), e.text) << e.id << " " << e.column;
            if (haveFirst)
                EXPECT_EQ(rows.canonicalRows(), first[i]);
            else
                first[i] = rows.canonicalRows();
        }
        haveFirst = true;
    }
}

}  // namespace mivo::test
