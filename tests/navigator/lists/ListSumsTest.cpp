/*
 * Checks the sum captions below a list, which listSums() works out in two ways. For document lists
 * the test writes documents to a scratch tenant and passes a list of bare ids, so the amounts have
 * to come from the database. For orders, day plans and the cash book the amounts stand in the
 * list's own columns and no database is given. Both tests build their lists with listOf() and
 * compare captions after shown() has evened out the spacing.
 */
#include "tests/navigator/lists/ListFixture.h"

#include "navigator/lists/ListSums.h"

#include <gtest/gtest.h>

using namespace mivo;
using navigator::lists::ColumnKind;

namespace {

// A list as the builder leaves it: the tick, the columns a sum reads, the id.
navigator::lists::ResultSet listOf(const QStringList& columns, const std::vector<std::vector<QVariant>>& values) {
    // Two logical columns lead and the id closes the row, so a values row holds one value per
    // entry of `columns` followed by the id. With no columns at all, {{1}} becomes false, false, 1
    // and the id sits in column 2.
    QStringList names{QStringLiteral("auswahl"), QStringLiteral("interne_lnummer")};
    std::vector<ColumnKind> kinds{ColumnKind::Logical, ColumnKind::Logical};
    for (const QString& c : columns) {
        names << c;
        kinds.push_back(c == QStringLiteral("intern_erledigt") ? ColumnKind::Logical : ColumnKind::Number);
    }
    names << QStringLiteral("interne_id");
    kinds.push_back(ColumnKind::Integer);
    // The last name added is the id, hence the index one below the count.
    navigator::lists::ResultSet rows(names, kinds, int(names.size()) - 1);
    std::vector<std::vector<QVariant>> cells;
    for (const std::vector<QVariant>& v : values) {
        std::vector<QVariant> row{false, false};
        row.insert(row.end(), v.begin(), v.end());
        cells.push_back(row);
    }
    rows.setRows(std::move(cells));
    return rows;
}

// Trims each caption and shrinks runs of blanks to one, so padding does not matter. A label made
// of blanks alone turns into an empty string, which is how a hidden one is expected.
QStringList shown(const std::vector<QString>& captions) {
    QStringList out;
    for (const QString& c : captions)
        out << c.simplified();
    return out;
}

struct SumCase {
    const char* name;
    int type;
    // Row ids, not row numbers.
    std::vector<qint64> ticked;
    bool priceVisible;
    QStringList expected;  // blank: a label that stays hidden
};

// Runs each SumCase once per engine.
class DocumentSums : public ::testing::TestWithParam<std::tuple<db::Engine, SumCase>> {};

// The documents of the ticked rows are read with their VAT rate: gross rounded per document,
// credit notes negated, the open sum for delivery notes only, nothing without the price right.
TEST_P(DocumentSums, SumTheDocumentsOfTheTickedRows) {
    const auto& [engine, c] = GetParam();
    test::ListTenant t(engine);
    t.insert(QStringLiteral("umsatzsteuer"), {{"ums_nid", 1}, {"ums_nsatz", 19}});
    t.insert(QStringLiteral("umsatzsteuer"), {{"ums_nid", 2}, {"ums_nsatz", 7}});
    // Amounts are passed as decimal text, so no binary rounding creeps in before the database
    // stores them. The net amount fills both auf_nwertv and auf_nwert, so these cases do not tell
    // which of the two is read.
    auto doc = [&](qint64 id, int kind, const char* net, const char* open, int vat) {
        t.document(id, kind, QStringLiteral("D-%1").arg(id), 1, QDate(2024, 5, 2),
                   {{"auf_nwertv", QString::fromLatin1(net)}, {"auf_nwert", QString::fromLatin1(net)},
                    {"auf_nrestwert", QString::fromLatin1(open)}, {"auf_nabsrg", QStringLiteral("0")}, {"auf_nust", vat}});
    };
    doc(1, 14, "1234.50", "234.50", 1);   // gross 1469.06 (1469.055 rounded)
    doc(2, 51, "100.00", "100.00", 1);    // a credit note: every amount negated
    doc(3, 13, "0.05", "0.05", 2);        // 0.0535 each, 0.05 per document
    doc(4, 13, "0.05", "0.05", 2);
    doc(5, 13, "0.05", "0.05", 2);
    doc(6, 13, "10.00", "0.00", 9);       // no such rate: 0 %
    // All six documents are listed in every case, and the ticks alone choose which count. Ticking
    // 1 and 2 gives net 1234.50 - 100.00 = 1134.50, gross 1469.06 - 119.00 = 1350.06 and open
    // 234.50 - 100.00 = 134.50. Ticking 3 to 5 gives 3 x 0.05 = 0.15 gross, where rounding the
    // total of 0.1605 would give 0.16.
    const navigator::lists::ResultSet rows = listOf({}, {{qint64(1)}, {qint64(2)}, {qint64(3)}, {qint64(4)}, {qint64(5)}, {qint64(6)}});
    navigator::lists::SumRequest r;
    r.typeCode = c.type;
    r.ticked = c.ticked;
    r.priceVisible = c.priceVisible;
    r.db = t.db.get();
    EXPECT_EQ(shown(navigator::lists::listSums(rows, r)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DocumentSums,
    ::testing::Combine(
        ::testing::ValuesIn(test::engines()),
        ::testing::Values(
            SumCase{"DeliveryNoteWithOpenSum", 14, {1}, true,
                    {"Gesamtsumme : 1.234,50 €", "Gesamtsumme brutto : 1.469,06 €", "Restsumme : 234,50 €", "Anzahl : 1"}},
            SumCase{"CreditNoteLowersEverySum", 14, {1, 2}, true,
                    {"Gesamtsumme : 1.134,50 €", "Gesamtsumme brutto : 1.350,06 €", "Restsumme : 134,50 €", "Anzahl : 2"}},
            SumCase{"GrossRoundedPerDocument", 13, {3, 4, 5}, true, {"Gesamtsumme : 0,15 €", "Gesamtsumme brutto : 0,15 €", "", "Anzahl : 3"}},
            SumCase{"UnknownRateCountsAsNone", 10, {6}, true, {"Gesamtsumme : 10,00 €", "Gesamtsumme brutto : 10,00 €", "", "Anzahl : 1"}},
            SumCase{"NothingTickedShowsOnlyTheGross", 13, {}, true, {"", "Gesamtsumme brutto : 0,00 €"}},
            SumCase{"NoSumsWithoutThePriceRight", 14, {1}, false, {}})),
    [](const auto& info) {
        // Test names must be unique, so the engine goes in front of the case name.
        return test::engineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// Sums over list columns, without reading the database.
TEST(ListSums, OrderDayPlanAndCashBookColumns) {
    navigator::lists::SumRequest orders;
    orders.typeCode = 11;
    orders.ticked = {2, 3};
    // Row 1 is not ticked and must stay out. Rows 2 and 3 give 1000000.1 + 0.2 = 1000000.30 and
    // 0.2 + 0.1 = 0.30, together 1000000.60, and a margin of -20.05 + 7.5 = -12.55.
    const navigator::lists::ResultSet orderRows =
        listOf({QStringLiteral("Nettowert"), QStringLiteral("Vorl_Nettowert"), QStringLiteral("auf_nherst"), QStringLiteral("nachkalk")},
               {{0.1, 0.0, 5.0, 1.0, qint64(1)}, {1000000.1, 0.2, 500.0, -20.05, qint64(2)}, {0.2, 0.1, 0.0, 7.5, qint64(3)}});
    EXPECT_EQ(shown(navigator::lists::listSums(orderRows, orders)),
              (QStringList{"Anzahl: 2,00", "Auftragsw. + vorl. Auftragsw.: 1.000.000,60 €", "Auftragswert: 1.000.000,30 €",
                           "Vorl. Auftragswert: 0,30 €", "Herstellkosten: 500,00 €", "Deckungsbeitrag: -12,55 €"}));

    navigator::lists::SumRequest dayPlans;
    dayPlans.typeCode = 41;
    // The finished row is left out: 90 + 45.5 = 135.5 minutes, and 135.5 / 60 = 2.258, shown as
    // 2.26 hours. Nothing is ticked here, so the sum does not depend on ticks.
    const navigator::lists::ResultSet planRows = listOf({QStringLiteral("sollzeit"), QStringLiteral("intern_erledigt")},
                                             {{90.0, false, qint64(1)}, {60.0, true, qint64(2)}, {45.5, false, qint64(3)}});
    EXPECT_EQ(shown(navigator::lists::listSums(planRows, dayPlans)), (QStringList{"Summe Zeiten : 135,50 min", "Summe Zeiten : 2,26 Std"}));

    navigator::lists::SumRequest cash;
    cash.typeCode = 67;
    cash.ticked = {1};  // the cash book sums every row
    // Receipts are 1500.00 + 0.01, from rows 1 and 3, although row 1 alone is ticked. Heading and
    // amount are separate captions here.
    const navigator::lists::ResultSet cashRows =
        listOf({QStringLiteral("kas_nein"), QStringLiteral("kas_naus")}, {{1500.0, 0.0, qint64(1)}, {0.0, 249.99, qint64(2)}, {0.01, 0.0, qint64(3)}});
    EXPECT_EQ(shown(navigator::lists::listSums(cashRows, cash)),
              (QStringList{"Gesamtsumme Einnahmen", "1.500,01", "Gesamtsumme Ausgaben", "249,99"}));

    // Amounts read as decimal text (PostgreSQL numeric) are summed as written.
    const navigator::lists::ResultSet textRows = listOf({QStringLiteral("kas_nein"), QStringLiteral("kas_naus")},
                                             {{QStringLiteral("999999999.98"), QStringLiteral("0.10"), qint64(1)},
                                              {QStringLiteral("0.01"), QStringLiteral("0.20"), qint64(2)}, {QVariant(), QVariant(), qint64(3)}});
    EXPECT_EQ(shown(navigator::lists::listSums(textRows, cash)),
              (QStringList{"Gesamtsumme Einnahmen", "999.999.999,99", "Gesamtsumme Ausgaben", "0,30"}));

    // The rows do hold amounts, but an address list has no sums, so the type code decides and not
    // the columns.
    navigator::lists::SumRequest addresses;
    addresses.typeCode = 1;
    EXPECT_TRUE(navigator::lists::listSums(cashRows, addresses).empty());
}

}  // namespace
