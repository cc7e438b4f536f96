#pragma once

#include "purchase/receipt/EingangSpeichern.h"
#include "purchase/receipt/Wareneingang.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "frame/core/LocalSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace mivo::test {

// A purchase order of a supplier, its positions and deliveries, on both engines; the receipt
// opened and saved as the form does it.
class ReceiptFixture : public ::testing::TestWithParam<db::Engine> {
public:
    void SetUp() override;
    void TearDown() override;

    db::Database& db() { return tenant_->db(); }
    qint64 beleg(int kind = 0, bool direkt = false, bool lagerLieferant = false);
    // A position of the article (0: none) on the standard place.
    qint64 position(qint64 besid, const char* npos, const char* menge, const stock::FieldValues& more = {});
    qint64 teil(qint64 bdtid, const char* menge, const char* reklamiert = "0");
    qint64 link(qint64 bdtid, qint64 adtid, const char* menge);
    qint64 einheit(int typ, const char* name);

    std::unique_ptr<purchase::receipt::EingangListe> oeffnen(qint64 besid, bool nurOffene = false);
    purchase::receipt::SpeicherErgebnis speichern(qint64 besid, purchase::receipt::EingangListe& liste,
                                               const purchase::receipt::SpeicherOptionen& o = {});
    // The first row of the position that takes a new delivery (new or position row), -1 when none.
    static int neueZeile(const purchase::receipt::EingangListe& liste, qint64 bdtid);
    // Opens, types `menge` into the position's new row, saves.
    purchase::receipt::SpeicherErgebnis empfangen(qint64 besid, qint64 bdtid, const char* menge);

    // Live movements of the position: quantity, partial delivery, sales position, in key order.
    std::vector<std::tuple<db::Decimal, qint64, qint64>> buchungen(qint64 bdtid);
    db::Decimal bestand();  // the article's stock on hand
    void invariantenPruefen();

    QTemporaryDir folder_;
    std::unique_ptr<frame::LocalSettings> settings_;
    PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<StockFixture> f_;
    qint64 place_ = 0, article_ = 0, supplier_ = 0;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
