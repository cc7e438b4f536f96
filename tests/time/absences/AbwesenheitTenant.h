#pragma once

#include "tests/time/bookings/BuchungTenant.h"

namespace mivo::test {

// The booking tenant with day plans, orders and work steps, an absence cost centre of each
// kind asked for, and a helper to read a day record's field.
class AbwesenheitTenant : public BuchungTenant {
protected:
    void SetUp() override {
        BuchungTenant::SetUp();
        createSchemaTables(*db, {"tagplan", "auftrag", "arbeitsschritte"});
    }

public:
    qint64 kostenstelle(const char* name, int typ) {
        return insert("kostst", "kos_nid", {{t("kos_cbez"), t(name)}, {t("kos_ntyp"), typ}});
    }
    QVariant tagfeld(qint64 id, const char* f) { return scalar(t("SELECT %1 FROM arbeitszeitist WHERE azi_nid = ?").arg(t(f)), {id}); }
    QString live() const { return t(" AND row_deleted = ") + db->falseLiteral(); }
    // The live day of the person on the date, 0 when none.
    qint64 tagAm(qint64 personId, const QDate& d) {
        return scalar(t("SELECT azi_nid FROM arbeitszeitist WHERE azi_nperid = ? AND azi_ddatum = ?") + live(), {personId, d}).toLongLong();
    }
    int zahl(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
};

}  // namespace mivo::test
