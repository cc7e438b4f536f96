#pragma once

#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {

// A sales tenant with the tables a position deletion reaches: plans, bookings, quotas, links,
// calculation rows, calculation articles with their bills of material, purchase positions and
// the recycle bin.
class LoeschTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"artikel", "stueckliste", "stueckliste2", "sollzeit", "poszuordnung", "tagplan", "planung",
                                 "istzeit", "auftragquoten", "kalk_positionen", "kalk_werte", "papierkorb", "bestell",
                                 "bestelldetails", "mengeneinheit", "artpreis", "arbeitsschritte"});
    }

public:
    qint64 pos(qint64 auf, const char* nr, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nr));
        return position(auf, "10", "1", std::move(v));
    }
    qint64 row(const char* table, const char* key, QVariantMap v) { return insert(table, key, std::move(v)); }
    bool geloescht(const char* table, const char* key, qint64 id) {
        return count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ? AND \"row_deleted\" = %3")
                         .arg(s(table), s(key), db->trueLiteral()),
                     {id})
               > 0;
    }
    void alsGeloescht(const char* table, const char* key, qint64 id) {
        db->exec(QStringLiteral("UPDATE \"%1\" SET \"row_deleted\" = %3 WHERE \"%2\" = ?").arg(s(table), s(key), db->trueLiteral()),
                 {id});
    }
};

}  // namespace mivo::test
