/*
 * Checks the text a result list shows for amounts and dates: amounts with two decimals, a decimal
 * comma and thousands points, dates as day.month.year. A small holder fills a result set, lays out
 * its columns and puts a model on top; the tests then read the text back through the model's
 * display role, as a view would. One test compares with fixed strings, the other with what QLocale
 * writes for the same number.
 */
#include "navigator/lists/GridSetup.h"
#include "navigator/lists/ResultTableModel.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>

namespace mivo::navigator::lists {
namespace {

// A list of one amount and one date column, the rows given.
struct Shown {
    explicit Shown(const std::vector<std::pair<double, QDate>>& values)
        : rows({QStringLiteral("betrag"), QStringLiteral("datum"), QStringLiteral("interne_id")},
               {ColumnKind::Number, ColumnKind::Date, ColumnKind::Integer}, 2) {
        std::vector<std::vector<QVariant>> cells;
        qint64 id = 0;
        // Ids count up from 1 in the order given, so row r of the model is values[r] and carries
        // id r + 1.
        for (const auto& [amount, date] : values)
            cells.push_back({amount, date, ++id});
        // The rows must be in before the next line, which sets up the columns from this set and
        // makes the model from it.
        rows.setRows(std::move(cells));
        model = std::make_unique<ResultTableModel>(rows, setupColumns(rows, 0));
    }
    QString text(int row, int column) const { return model->data(model->index(row, column), Qt::DisplayRole).toString(); }
    // Declared before model, so it is constructed first and destroyed last.
    ResultSet rows;
    std::unique_ptr<ResultTableModel> model;
};

TEST(ResultTableModelTest, AmountsAndDatesAreShownTheGermanWay) {
    // Amount and date of a case are independent; they only share a row. A negative amount that
    // rounds to zero keeps its minus sign, an invalid date shows as empty text, and 999.995
    // carries over into a new thousands group.
    const struct {
        double amount;
        const char* amountText;
        QDate date;
        const char* dateText;
    } cases[] = {
        {0.0, "0,00", QDate(2024, 5, 1), "01.05.2024"},
        {0.004, "0,00", QDate(9999, 12, 31), "31.12.9999"},
        {-0.004, "-0,00", QDate(), ""},
        {0.005, "0,01", QDate(1999, 10, 9), "09.10.1999"},
        {1.005, "1,00", QDate(2000, 2, 29), "29.02.2000"},  // 1.005 is a little less in binary
        {2.675, "2,67", QDate(812, 7, 4), "04.07.0812"},
        {1.125, "1,13", QDate(1, 1, 2), "02.01.0001"},  // an exact half: away from zero
        {-2.375, "-2,38", QDate(2024, 8, 15), "15.08.2024"},
        {999.995, "1.000,00", QDate(2024, 12, 31), "31.12.2024"},
        {999.99, "999,99", QDate(2024, 1, 1), "01.01.2024"},
        {1234.5, "1.234,50", QDate(1970, 1, 1), "01.01.1970"},
        {-1234.5, "-1.234,50", QDate(2038, 1, 19), "19.01.2038"},
        {123456.125, "123.456,13", QDate(2024, 6, 30), "30.06.2024"},
        {-9876543.21, "-9.876.543,21", QDate(2024, 11, 11), "11.11.2024"},
        {100000, "100.000,00", QDate(2024, 3, 3), "03.03.2024"},
        {1e15, "1.000.000.000.000.000,00", QDate(2024, 3, 4), "04.03.2024"},
    };
    std::vector<std::pair<double, QDate>> values;
    for (const auto& c : cases)
        values.emplace_back(c.amount, c.date);
    const Shown shown(values);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        SCOPED_TRACE(cases[r].amountText);
        EXPECT_EQ(shown.text(r, 0), QString::fromUtf8(cases[r].amountText));
        EXPECT_EQ(shown.text(r, 1), QString::fromUtf8(cases[r].dateText));
    }
}

TEST(ResultTableModelTest, AmountsReadAsTheLocaleWritesThem) {
    // Amounts of every size and both signs, many of them halfway cases in decimal.
    std::vector<std::pair<double, QDate>> values;
    for (int e = -3; e <= 14; ++e)
        for (double m : {1.0, 1.005, 1.125, 2.345, 4.995, 5.555, 9.999, 9.995})
            for (double sign : {1.0, -1.0})
                values.emplace_back(sign * m * std::pow(10.0, e), QDate());
    // Starts at -2000 + 0.005 = -1999.995; the step of 997 cents keeps changing the last digits.
    for (int cents = -200000; cents <= 200000; cents += 997)
        values.emplace_back(cents / 100.0 + 0.005, QDate());
    // Eighths are exact in binary, so 1000.125 or 999.875 are true halves at two decimals; the
    // range 987.5 to 1012.5 also crosses the first thousands point.
    for (int eighths = -100; eighths <= 100; ++eighths)
        values.emplace_back(eighths / 8.0 + 1000, QDate());
    values.emplace_back(-0.0, QDate());
    const Shown shown(values);
    // Named outright, so the expected text does not depend on the machine's locale.
    const QLocale german(QLocale::German, QLocale::Germany);
    for (int r = 0; r < int(values.size()); ++r)
        ASSERT_EQ(shown.text(r, 0), german.toString(values[std::size_t(r)].first, 'f', 2)) << values[std::size_t(r)].first;
}

}  // namespace
}  // namespace mivo::navigator::lists
