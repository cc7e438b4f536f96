#pragma once

#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "stock/StockContext.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

namespace mivo::test {

// Places "Halle 1", "Halle 2" and the default place "Versand"; a plain stock article, one
// asking for its length, one not kept on stock. Each test on each engine starts empty.
struct Lager {
    explicit Lager(db::Database& d);
    StockFixture f;
    qint64 halle1 = 0, halle2 = 0, versand = 0;
    qint64 schraube = 0, profil = 0, dienst = 0;
    // stock of the article over all parcels
    db::Decimal bestand(qint64 artikel);
    // every article's records explain themselves
    void invariantenPruefen();
    int bewegungen(const QString& where = QStringLiteral("1 = 1"), const QVariantList& p = {});
};

// Fails every movement row written on the place until stopped: a half that cannot be written.
void bewegungenScheiternAuf(db::Database& db, qint64 platz);
void scheiternBeenden(db::Database& db);

class PostingsTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Database& db() { return tenant->db(); }
    StockTenant* tenant = nullptr;
    stock::StockContext ctx;
    frame::ScriptedMessageService messages;
};

}  // namespace mivo::test
