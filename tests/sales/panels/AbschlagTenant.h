#pragma once

#include "tests/sales/documents/editor/KundenTenant.h"

namespace mivo::test {

// The customer tenant with what the down-payment, retention and guarantee parts of the document
// form read and write: reminders, guarantees, a deduction unit.
class AbschlagTenant : public KundenTenant {
protected:
    void SetUp() override {
        KundenTenant::SetUp();
        createSchemaTables(*db, {"auferinner"});
        abzug = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Abzug")}, {s("ein_ntyp"), 6}});
    }

public:
    qint64 einbehaltPosition(qint64 auf, const char* satz, const char* zweck, QVariantMap v = {}) {
        v.insert(s("adt_labzugpos"), true);
        v.insert(s("adt_nparam1"), s(satz));
        v.insert(s("adt_cprodukt"), s(zweck));
        return position(auf, "0", "1", std::move(v));
    }
    qint64 buergschaft(qint64 auf, qint64 auftrag, int status, const char* belegnr, QVariantMap v = {}) {
        v.insert(s("brg_naufid"), auf);
        v.insert(s("brg_naufid2"), auftrag);
        v.insert(s("brg_nstatus"), status);
        v.insert(s("brg_cbelegnr"), s(belegnr));
        return insert("bürgschaft", "brg_nid", std::move(v));
    }
    bool geloescht(const char* table, const char* key, qint64 id) {
        return db->scalar(s("SELECT \"row_deleted\" FROM \"%1\" WHERE \"%2\" = ?").arg(s(table), s(key)), {id}).toBool();
    }

    qint64 abzug = 0;
};

}  // namespace mivo::test
