#pragma once

#include "tests/time/ZeitTenant.h"

namespace mivo::test {

// The working-time tenant with addresses, and helpers for employees, vacation cost centres,
// working days with absence bookings and carry-over records.
class UrlaubTenant : public ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        createSchemaTables(*db, {"adresse"});
    }

public:
    qint64 mitarbeiter(const char* nachname, qint64 modellId, QVariantMap mehr = {}) {
        mehr.insert(t("per_cname"), t(nachname).left(3));
        mehr.insert(t("per_cnachname"), t(nachname));
        mehr.insert(t("per_cvorname"), t("Vor"));
        mehr.insert(t("per_nazeid"), modellId);
        return insert("person", "per_nid", std::move(mehr));
    }
    // Monday to Friday 8 hours.
    qint64 wochenmodell() { return modell("Woche", {{8, "08:00", "16:30", 8, "12:00-12:30"}}); }
    qint64 kostenstelle(int art, bool urlaub, const char* bez = "K") {
        return insert("kostst", "kos_nid", {{t("kos_ntyp"), art}, {t("kos_lurlaub"), urlaub}, {t("kos_cbez"), t(bez)}});
    }
    // A working day of `stunden` hours; 0: none.
    qint64 tag(qint64 p, const QDate& d, double stunden = 8) {
        return insert("arbeitszeitist", "azi_nid",
                      {{t("azi_nperid"), p}, {t("azi_ddatum"), d}, {t("azi_cvon"), t("08:00")}, {t("azi_cbis"), t("16:30")},
                       {t("azi_npause"), 0.5}, {t("azi_nstd"), stunden}});
    }
    // An absence booking of the kind on the cost centre, filed on the working day `tagId` (0: none).
    qint64 fehlzeit(qint64 p, const QDate& d, qint64 kos, double stunden, qint64 tagId = 0, int art = 9) {
        const qint64 b = abwesenheit(p, d, art, stunden, kos);
        if (tagId)
            db->exec(t("UPDATE \"istzeit\" SET \"ist_naziid\" = ? WHERE \"ist_nid\" = ?"), {tagId, b});
        return b;
    }
    qint64 uebertrag(qint64 p, int monat, int jahr, QVariantMap werte = {}) {
        werte.insert(t("ztu_nperid"), p);
        werte.insert(t("ztu_nmonat"), monat);
        werte.insert(t("ztu_njahr"), jahr);
        return insert("zeitübertrag", "ztu_nid", werte);
    }
    int uebertraege(qint64 p) {
        return scalar(t("SELECT COUNT(*) FROM \"zeitübertrag\" WHERE ztu_nperid = ? AND row_deleted = ") + db->falseLiteral(), {p}).toInt();
    }
};

}  // namespace mivo::test
