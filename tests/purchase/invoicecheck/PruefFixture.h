#pragma once

#include "frame/dialogs/ScriptedMessageService.h"
#include "purchase/invoicecheck/Abschluss.h"
#include "purchase/invoicecheck/Rechnungspruefung.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace mivo::test {

// Purchase documents of one supplier with positions, links and VAT rates on both engines, and
// the check opened and finished as the form does it.
class PruefFixture : public ::testing::TestWithParam<db::Engine> {
public:
    void SetUp() override;
    void TearDown() override;

    db::Database& db() { return tenant_->db(); }
    static QString s(const char* t) { return QString::fromUtf8(t); }
    // A purchase order (kind 0) of the supplier with its number, VAT 19 % and account.
    qint64 beleg(qint64 nummer, const stock::FieldValues& more = {});
    // A position with ordered / delivered / claimed / invoiced quantities and a price.
    qint64 position(qint64 besid, const char* npos, const char* bestellt, const char* geliefert = "0", const char* reklamiert = "0",
                    const char* berechnet = "0", const char* preis = "10", const stock::FieldValues& more = {});
    qint64 link(qint64 bdtid, qint64 besid, const char* menge, const char* geliefert = "0");
    qint64 satz(const char* prozent, int art = 1, const char* frachtkonto = "");
    qint64 konto(const char* nummer, int steuerart);

    std::unique_ptr<purchase::invoicecheck::Rechnungspruefung> oeffnen(const QList<qint64>& besids, frame::RecordLocks* locks = nullptr,
                                                                       bool jeAuftrag = true);
    // Ticks the row of the position (its first row) and returns its index, -1 when not listed.
    static int zeile(const purchase::invoicecheck::Rechnungspruefung& p, qint64 bdtid);
    // Header filled as a user completes it before OK.
    static void kopfAusfuellen(purchase::invoicecheck::Rechnungspruefung& p, const char* nummer = "RE-1");

    db::Value wert(const char* table, qint64 id, const char* field) { return f_->value(table, id, field); }
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return f_->count(table, where, params);
    }

    PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<StockFixture> f_;
    std::unique_ptr<frame::ScriptedMessageService> messages;
    qint64 lieferant_ = 0, neunzehn_ = 0, sieben_ = 0, ordner_ = 0, article_ = 0;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
