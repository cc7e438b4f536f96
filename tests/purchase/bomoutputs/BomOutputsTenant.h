#pragma once

#include "tests/purchase/orderbom/OrderBomTenant.h"
#include "tests/support/SchemaTables.h"

namespace mivo::test {

// The order BOM's tenant with the surfaces the material text reads.
class BomOutputsTest : public OrderBomTest {
protected:
    void SetUp() override {
        OrderBomTest::SetUp();
        if (!db().tableExists(QStringLiteral("oberfläche")))
            createSchemaTables(db(), {"oberfläche"});
        db().exec(QStringLiteral("DELETE FROM \"oberfläche\""));
    }
    qint64 oberflaeche(const char* text) { return insert("oberfläche", "obf_nid", {{s("obf_cbez"), s(text)}}); }
};

}  // namespace mivo::test
