#pragma once

#include "frame/dialogs/ScriptedMessageService.h"
#include "stock/StockContext.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

namespace mivo::test {

// The stock tables with the supplier prices, persons, article extensions, nesting plans and
// units; places "Halle 1" and "Halle 2" unless a test deletes one. Each test on each engine
// starts empty.
class LevelsTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Database& db() { return tenant->db(); }
    // A stock article; `meter`: priced per running metre and counted in pieces, with a length.
    qint64 artikel(const QString& name, bool meter = false, const stock::FieldValues& more = {});
    db::Decimal gespeicherterBestand(qint64 artikel);  // art_nbestand
    void invariantenPruefen(qint64 artikel);
    int bewegungen(const QString& where = QStringLiteral("1 = 1"), const QVariantList& p = {});
    // Fails every movement row written until the test ends: a write that cannot be done.
    void bewegungenScheitern();

    StockTenant* tenant = nullptr;
    std::unique_ptr<StockFixture> f;
    stock::StockContext ctx;
    frame::ScriptedMessageService messages;
    qint64 halle1 = 0, halle2 = 0;
    qint64 meterEinheit = 0, stueckEinheit = 0;
};

}  // namespace mivo::test
