// Subordinate places: buffered with the place's form, refused twice, stored by its save only.
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/inventory/Unterplaetze.h"
#include "tests/stock/inventory/InventoryFixture.h"

using namespace mivo;
using namespace mivo::test;
namespace F = mivo::fields;
namespace U = F::lagerpl2;

namespace {

db::Cursor& links(db::DataSession& s, qint64 platz) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", U::la2_nlagid);
    spec.params = {platz};
    return s.openTable(QString::fromUtf8(U::kTable), {}, spec);
}

}  // namespace

TEST_P(InventoryTest, SubordinatePlacesAreLinkedOnceAndStoredWithTheForm) {
    Lager x(db());
    for (const bool speichern : {true, false}) {
        SCOPED_TRACE(speichern ? "saved" : "cancelled");
        db().exec(QStringLiteral("DELETE FROM lagerpl2"));
        db::DataSession s(db());
        db::Cursor& c = links(s, x.halle1);
        EXPECT_EQ(stock::inventory::unterplatzHinzufuegen(c, x.halle1, x.halle2), QString());
        EXPECT_EQ(stock::inventory::unterplatzHinzufuegen(c, x.halle1, x.halle2), stock::inventory::kBereitsZugeordnet);
        EXPECT_EQ(stock::inventory::unterplatzHinzufuegen(c, x.halle1, x.halle1), QString());  // itself is allowed
        const auto namen = stock::inventory::unterplaetze(db(), c);
        ASSERT_EQ(namen.size(), 2u);
        EXPECT_EQ(namen[0].name, QStringLiteral("Halle 2"));
        EXPECT_EQ(x.f.count(U::kTable), 0);  // nothing stored before the form's save
        if (speichern) {
            ASSERT_TRUE(s.commitAll().ok);
            EXPECT_EQ(x.f.count(U::kTable), 2);
            // reopened: the stored link is refused again, a removed one may come back
            db::DataSession s2(db());
            db::Cursor& c2 = links(s2, x.halle1);
            EXPECT_EQ(stock::inventory::unterplatzHinzufuegen(c2, x.halle1, x.halle2), stock::inventory::kBereitsZugeordnet);
            stock::inventory::unterplatzEntfernen(c2, stock::inventory::unterplaetze(db(), c2)[0].zeile);
            EXPECT_EQ(stock::inventory::unterplatzHinzufuegen(c2, x.halle1, x.halle2), QString());
        } else {
            s.revertAll();
            EXPECT_EQ(x.f.count(U::kTable), 0);
        }
    }
}
