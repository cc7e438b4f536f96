#pragma once

#include "frame/core/GlobalSettings.h"
#include "sales/positions/editor/PositionDienste.h"
#include "tests/sales/positions/editor/MengenTenant.h"

namespace mivo::test {

// The editor tenant with the stock, work-step and folder tables the main page's options, serial
// numbers, texts and work steps reach; the registry is emptied after each test.
class OptionenTenant : public MengenTenant {
protected:
    void SetUp() override {
        MengenTenant::SetUp();
        createSchemaTables(*db, {"artlager", "lagerplatz", "lagerpl2", "fehlerprotokoll", "schluesselmarke",
                                 "aenderung_katzuordnung", "arbeitsschritte"});
    }
    void TearDown() override {
        sales::setPositionDienste({});
        frame::appContext().nav = {};
        MengenTenant::TearDown();
    }

public:
    void global(const char* key, const char* wert) { ASSERT_TRUE(frame::saveglobsetting(s(key), s(wert))); }
    void dienste(const std::function<void(sales::PositionDienste&)>& f) {
        sales::PositionDienste d = sales::positionDienste();
        f(d);
        sales::setPositionDienste(std::move(d));
    }
    QString text(const char* table, const char* f, const char* key, qint64 id) { return field(table, f, key, id).toString().trimmed(); }
    int zeilen(const char* table, const char* where, const QVariantList& p = {}) {
        return count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(s(table), s(where)), p);
    }
};

}  // namespace mivo::test
