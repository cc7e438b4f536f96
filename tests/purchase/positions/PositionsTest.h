#pragma once

// The fixture of the purchase position rules: the purchasing tables per engine, emptied for each test.
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include "schema/Fields.h"

#include <gtest/gtest.h>

#include <memory>

namespace mivo::test {

class PositionsTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant_ = &PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<StockFixture>(tenant_->db());
    }
    db::Database& db() { return tenant_->db(); }
    StockFixture& f() { return *f_; }
    static QString n(const char* name) { return QString::fromUtf8(name); }
    // A document of the kind with the supplier; the key.
    qint64 beleg(int kind = 0, qint64 lieferant = 0, const stock::FieldValues& more = {}) {
        stock::FieldValues v = {{fields::bestell::bes_nstatus, db::Value(kind)}, {fields::bestell::bes_nadrid, db::Value(lieferant)}};
        v.insert(v.end(), more.begin(), more.end());
        return f_->insert(fields::bestell::kTable, v);
    }
    qint64 position(qint64 besid, const stock::FieldValues& more = {}) {
        stock::FieldValues v = {{fields::bestelldetails::bdt_nbesid, db::Value(besid)}};
        v.insert(v.end(), more.begin(), more.end());
        return f_->insert(fields::bestelldetails::kTable, v);
    }
    db::Value wert(const char* table, qint64 id, const char* field) { return f_->value(table, id, field); }

    PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<StockFixture> f_;
};

}  // namespace mivo::test
