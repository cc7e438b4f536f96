// The lookup boxes of the shipped forms find their table in the shipped navigator registry; a
// type without a row makes its box say "Für den Typ … ist keine Tabelle eingetragen." at every
// opening (the account boxes of sales and purchase documents did).
#include "frame/nav/MenuBaum.h"
#include "schema/Fields.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(LookupTypes, TheAccountAndRateBoxesFindTheirTables) {
    const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    const struct {
        int typ;
        const char* table;
    } faelle[] = {{3001, fields::konten::kTable},       {6, fields::umsatzsteuer::kTable},      {992, fields::bestell::kTable},
                  {97, fields::versandart::kTable},      {96, fields::lieferbedingungen::kTable}, {25, fields::kostst::kTable},
                  {8, fields::person::kTable},           {7, fields::lagerplatz::kTable},        {999, fields::auftrag::kTable}};
    for (const auto& f : faelle) {
        const nav::MenuBaumRow* row = nav::findType(rows, f.typ);
        ASSERT_NE(row, nullptr) << f.typ;
        EXPECT_EQ(row->table, QString::fromLatin1(f.table)) << f.typ;
    }
}

}  // namespace
}  // namespace mivo
