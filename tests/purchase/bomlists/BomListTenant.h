#pragma once

#include "purchase/orderbom/Disposition.h"
#include "tests/purchase/orderbom/OrderBomTenant.h"
#include "tests/support/SchemaTables.h"

namespace mivo::test {

// The order bill-of-material tenant with the cost types and business units the lists read.
class BomListTest : public OrderBomTest {
protected:
    void SetUp() override {
        OrderBomTest::SetUp();
        QStringList fehlend;
        for (const char* t : {"stugrp", "werk"})
            if (!db().tableExists(s(t)))
                fehlend << s(t);
        if (!fehlend.isEmpty())
            createSchemaTables(db(), fehlend);
        db().exec(s("DELETE FROM stugrp"));
        db().exec(s("DELETE FROM werk"));
    }
    static const std::vector<purchase::orderbom::Dispocode>& codes() {
        static const std::vector<purchase::orderbom::Dispocode> c = purchase::orderbom::dispositionen(QStringLiteral(MIVO_SHIPPED_TABLES));
        return c;
    }
};

}  // namespace mivo::test
