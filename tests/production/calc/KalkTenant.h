/*
 * Sets up customers, a work step and a worker on top of the costing tenant and offers helpers to
 * create documents and read cursor fields. The ids are 0 until SetUp has run, so a derived fixture
 * calls it before using kunde or arb. Tests hand the ids to dokument(), then hang positions and
 * lines below the returned document.
 */
#pragma once

#include "platform/db/Cursor.h"
#include "tests/production/costing/KostenTenant.h"

namespace mivo::test {

// The post-costing tenant with customers, folders and plants, the caller's list `curerg` and
// the stored table-costing values.
class KalkTenant : public KostenTenant {
protected:
    void SetUp() override {
        KostenTenant::SetUp();
        createSchemaTables(*db, {"katzuordnung", "kategorien", "kalk_positionen", "kalk_werte", "werk"});
        kunde = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("Schmidt GmbH")}});
        andererKunde = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("Bau Ost")}});
        arb = schritt("Schweißen", 40);
        per = werker("Meyer");
    }

public:
    qint64 dokument(int kind, const char* nummer, qint64 an, const QDate& eingang = {2026, 3, 10}) {
        return beleg(kind, {{t("auf_cfaufnr"), t(nummer)}, {t("auf_nadrid"), an}, {t("auf_deing"), eingang}, {t("auf_nnkstatus"), 2}});
    }
    // The caller's list: one row per document, ticked as given.
    void liste(db::DataSession& s, const std::vector<std::pair<qint64, bool>>& rows) {
        // Creates the cursor in the session passed in, so code under test must use that same
        // session to find it.
        db::Cursor& erg = s.createCursor(t("curerg"), {{t("auswahl"), db::FieldType::Logical}, {t("interne_id"), db::FieldType::Integer}});
        for (const auto& [id, marked] : rows) {
            // The new row must exist before the two setValue calls fill it.
            erg.append();
            erg.setValue(t("auswahl"), db::Value(marked));
            erg.setValue(t("interne_id"), db::Value(id));
        }
    }
    // Trimmed, so padding blanks do not affect comparisons.
    static QString text(const db::Cursor& c, int r, const char* f) { return c.value(r, c.fieldIndex(t(f))).toString().trimmed(); }
    static db::Decimal zahl(const db::Cursor& c, int r, const char* f) { return c.value(r, c.fieldIndex(t(f))).toDecimal(); }

    qint64 kunde = 0, andererKunde = 0, arb = 0, per = 0;
};

}  // namespace mivo::test
