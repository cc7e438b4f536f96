// The lookup boxes of the shipped forms find their table in the shipped navigator registry; a
// type without a row makes its box say "Für den Typ … ist keine Tabelle eingetragen." at every
// opening (the account boxes of sales and purchase documents did).
#include "app/LookupServices.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/ListCursor.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "ui/base/LookupConfig.h"
#include "ui/base/LookupOpen.h"
#include "ui/base/LookupSearch.h"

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


// Every lookup type the shipped registry names, on a tenant as the program makes it: its box
// configures (table in the schema, id and shown field valid, filter rendered), a typed beginning
// lists through the type-ahead query, and "Ansehen" on a row decides the type's entry form.
class LookupTypesOnATenant : public test::ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        app::registerLookupServices(*db, QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
    }
    void TearDown() override {
        ui::setLookupPicker({});
        ui::setLookupEntryOpener({});
        ProgramTenant::TearDown();
    }
};

TEST_P(LookupTypesOnATenant, EachTypeListsFiltersAndOpensAPickedRow) {
    const std::vector<nav::MenuBaumRow> rows =
        nav::menuBaumForEdition(nav::readMenuBaum(QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows, 0);
    const ui::LookupRightsCheck alle = [](const QString&, int) { return true; };
    int geprueft = 0;
    for (const nav::MenuBaumRow& row : rows) {
        if (row.nstatus <= 0 || row.table.isEmpty() || nav::findType(rows, row.nstatus) != &row)
            continue;
        SCOPED_TRACE(QStringLiteral("Typ %1 (%2, Zeile %3)").arg(row.nstatus).arg(row.table).arg(row.line).toStdString());
        ui::LookupSettings s;
        s.ntype = row.nstatus;
        // A table without a text field: its boxes name the shown field, here the id.
        if (const db::TableMeta* t = db->catalog()->table(row.table)) {
            bool text = false;
            for (const db::FieldMeta& f : t->fields)
                text = text || f.type == db::FieldType::Character;
            if (!text)
                s.canzeigefeld = row.katfield;
        }
        const ui::LookupConfig c = ui::configureLookup(*db, s);
        if (!c.valid()) {
            ADD_FAILURE() << c.error.toStdString();
            continue;
        }
        ++geprueft;
        const db::TableMeta* meta = db->catalog()->table(c.table);
        ASSERT_NE(meta, nullptr);
        const db::FieldMeta* shown = meta->field(c.shownField);
        const bool textShown = shown->type == db::FieldType::Character && c.shownField != c.idField;
        const QString eintrag = QStringLiteral("Qx-Eintrag").left(shown->width > 0 ? shown->width : 10);
        const qint64 id = db->nextId(c.table, c.idField);
        db->exec(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?%4)")
                     .arg(db::Database::quote(c.table), db::Database::quote(c.idField),
                          textShown ? QStringLiteral(", ") + db::Database::quote(c.shownField) : QString(),
                          textShown ? QStringLiteral(", ?") : QString()),
                 textShown ? QVariantList{id, eintrag} : QVariantList{id});
        const ui::LookupSearch search(*db, c);
        const auto list = search.typeAhead(textShown ? eintrag.left(2).toLower() : QString::number(id), 100);
        list->fetchAll();
        bool gelistet = false;
        const int idColumn = list->columnIndex(c.idField);
        for (int i = 0; i < list->rowCount(); ++i)
            gelistet = gelistet || list->value(i, idColumn).toInt() == id;
        // A row that the type's own condition leaves out is not offered; every other one is.
        if (c.offer.sql.isEmpty()) {
            EXPECT_TRUE(gelistet);
        }
        if (!row.formular.isEmpty()) {
            const ui::LookupOpenDecision d = ui::decideLookupOpen(*db, c, id, false, alle);
            EXPECT_TRUE(d.open) << d.message.toStdString();
            EXPECT_FALSE(d.call.form.isEmpty());
        }
    }
    EXPECT_GT(geprueft, 20);
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupTypesOnATenant, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
