// Every list of the payment, production, quality and purchase tables runs on a tenant made as a
// new installation makes it, on every engine: each type code of these tables, in both views,
// with and without the option boxes and the settings that change the columns.
#include "tests/navigator/lists/ListFixture.h"

#include "schema/NewTenant.h"
#include "navigator/lists/TypeCodes.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

TEST(FullTenantCasesTest, EveryTypeOfTheseTablesRuns) {
    const QStringList tables = {"zahlungen", "buchungen", "zusatzzahl", "eingangsrg", "fertauftrag", "auftragdetail", "schneidgas_mat",
                                "mengeneinheit", "zeichnungen", "werkstoff", "stueckliste2", "fehlerprotokoll", "martikel", "ticket",
                                "bürgschaft", "wissensdatenbank", "seriennr", "ausschuss", "zeugnis", "bestell", "bestelldetails"};
    struct List {
        int code;
        QString table, idField;
    };
    std::vector<List> all;
    for (const navigator::lists::TypeCode& t : navigator::lists::typeCodes())
        if (tables.contains(QString::fromUtf8(t.table)))
            all.push_back({t.code, QString::fromUtf8(t.table), QString::fromUtf8(t.idField)});
    // The tables whose lists take their type code from the registry.
    for (const auto& [table, id] : {std::pair{"schneidgas_mat", "sgs_nid"}, std::pair{"zusatzzahl", "zuz_nid"},
                                    std::pair{"fehlerprotokoll", "feh_nid"}, std::pair{"martikel", "ma2_nid"}})
        all.push_back({0, QString::fromUtf8(table), QString::fromUtf8(id)});
    ASSERT_GT(all.size(), 30u);
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ScratchDatabase scratch(engine);
        auto db = scratch.connect();
        schema::createTenantSchema(*db);
        db->setCatalog(&schema::Registry::instance());
        for (const List& list : all) {
            for (bool everything : {false, true}) {
                SCOPED_TRACE(list.table.toStdString() + " " + std::to_string(list.code) + (everything ? " with every box" : ""));
                navigator::lists::ListRequest r = request(*db, list.code, list.table, list.idField);
                if (everything) {
                    r.view2 = 2;
                    for (int b = 1; b <= 5; ++b)
                        r.box[std::size_t(b)] = true;
                    for (const char* key : {"toblin_din", "Bestellung in Folge von Mangel", "einkaufTeilAusweisen", "jahre2",
                                            "Alte Seriennummernverwaltung"})
                        r.settings[QString::fromUtf8(key)] = QStringLiteral("1");
                    r.settings[QStringLiteral("Fibu")] = QStringLiteral("3");
                    r.settings[QStringLiteral("x1_%1_sichtbar").arg(list.code)] = QStringLiteral("T");
                    r.pickerSubtype = -1;
                    r.purchasePriceVisible = false;
                }
                EXPECT_NO_THROW(runList(r));
            }
        }
    }
}

}  // namespace
}  // namespace mivo::test
