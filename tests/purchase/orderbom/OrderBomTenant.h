#pragma once

#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "purchase/orderbom/Belegerstellung.h"
#include "purchase/orderbom/Raster.h"
#include "tests/support/TestDatabases.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// One database per engine with the order bill of material's tables and neighbours, emptied for
// each test; writers of the rows a test needs; the navigator registry and the shipped dispatch
// codes of the source tree; a scripted message service.
class OrderBomTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Database& db() { return *db_; }
    const ScratchDatabase& scratch() const;

    static QString s(const char* t) { return QString::fromUtf8(t); }
    qint64 insert(const char* table, const char* key, QVariantMap values);
    QVariant wert(const char* table, const char* key, qint64 id, const char* field);
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {});
    void einstellung(const char* key, const char* value, const char* section = nullptr);

    qint64 auftrag(const char* nummer, int art = 11, QVariantMap mehr = {});
    qint64 position(qint64 aufid, const char* pos, QVariantMap mehr = {});
    qint64 kopf(qint64 aufid, qint64 adtid = 0, QVariantMap mehr = {});
    qint64 zeile(qint64 kopfId, const char* pos, QVariantMap mehr = {});
    qint64 einheit(const char* bez, int typ);
    qint64 artikel(const char* kurz, QVariantMap mehr = {});

    // The form's data over the header, as the form opens it.
    std::unique_ptr<purchase::orderbom::Auftragsstueckliste> oeffnen(qint64 nid, qint64 naufid = 0, qint64 nadtid = 0);
    purchase::orderbom::Raster raster(purchase::orderbom::Auftragsstueckliste& bom, purchase::orderbom::Rasteransicht ansicht = {});
    // Dialogs that tick every line offered (or the lines `nur`, when given) and attach nothing.
    purchase::orderbom::Erstelldialoge alleWaehlen(std::vector<qint64> nur = {});

    std::unique_ptr<frame::ScriptedMessageService> meldungen;
    std::unique_ptr<db::DataSession> sitzung;
    qint64 ich = 0;
    qint64 stueck = 0;  // unit of type 4

private:
    db::Database* db_ = nullptr;
};

}  // namespace mivo::test
