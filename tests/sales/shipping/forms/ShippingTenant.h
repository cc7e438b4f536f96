#pragma once

#include "tests/sales/receivables/SkontoTenant.h"

namespace mivo::test {

// The sales tenant with the shipping methods, their price steps, the delivery terms with their
// language texts and the postal blocks of addresses; German and English as languages.
class ShippingTenant : public SkontoTenant {
protected:
    void SetUp() override {
        SkontoTenant::SetUp();
        createSchemaTables(*db, {"versandart", "transportkosten", "lieferbedingungen", "lieferbdglng"});
    }
};

}  // namespace mivo::test
