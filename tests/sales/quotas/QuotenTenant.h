/*
 * Provides the tables, shorthand inserts and row formatting that the quota and plan tests share.
 * Orders and quotas are laid in the tenant's database first, and the classes under test then meet
 * them through a session. The count reads the same database, while the row formatting reads a
 * cursor, so a test can tell saved rows from edited ones.
 */
#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {

// A sales tenant with the quota and plan tables: an order of 1,000.00 dated 10 March 2026.
class QuotenTenant : public BelegTenant {
protected:
    void SetUp() override {
        // The base goes first, because the tables are created in its database.
        BelegTenant::SetUp();
        createSchemaTables(*db, {"auftragquoten", "auftragplan"});
    }

public:
    qint64 auftrag(const char* wert = "1000", const char* nummer = "AU-1", QVariantMap v = {}) {
        v.insert(s("auf_nwert"), s(wert));
        v.insert(s("auf_cfaufnr"), s(nummer));
        // A date passed in v is kept, whereas wert and nummer replace the same keys in v.
        if (!v.contains(s("auf_deing")))
            v.insert(s("auf_deing"), QDate(2026, 3, 10));
        return beleg(11, v);
    }
    // An adt of 0 makes it a quota of the whole order. Percentage, value and quantity are stored
    // as given and need not agree.
    qint64 quote(qint64 auf, qint64 adt, int monat, int jahr, const char* proz, const char* wert, const char* menge = "0") {
        return insert("auftragquoten", "auq_nid",
                      {{s("auq_naufid"), auf}, {s("auq_nadtid"), adt}, {s("auq_nmonat"), monat}, {s("auq_njahr"), jahr},
                       {s("auq_nproz"), s(proz)}, {s("auq_nwert"), s(wert)}, {s("auq_nmenge"), s(menge)}});
    }
    // Rows flagged as deleted do not count.
    int quoten(qint64 auf) { return count(s("SELECT COUNT(*) FROM \"auftragquoten\" WHERE \"auq_naufid\" = ? AND \"row_deleted\" = %1").arg(db->falseLiteral()), {auf});
    }
    // A row of a cursor as "month/year proz wert menge", amounts with 2 decimals.
    static QString zeile(const db::Cursor& c, int r, const char* m, const char* j, const char* p, const char* w, const char* q) {
        auto zahl = [&](const char* f) { return c.value(r, c.fieldIndex(s(f))).toDecimal().toString(2); };
        return s("%1/%2 %3 %4 %5")
            .arg(c.value(r, c.fieldIndex(s(m))).toInt())
            .arg(c.value(r, c.fieldIndex(s(j))).toInt())
            .arg(zahl(p), zahl(w), zahl(q));
    }
    static QString quotenzeile(const db::Cursor& c, int r) {
        return zeile(c, r, "auq_nmonat", "auq_njahr", "auq_nproz", "auq_nwert", "auq_nmenge");
    }
    static QString planzeile(const db::Cursor& c, int r) {
        return zeile(c, r, "aup_nmonat", "aup_njahr", "aup_nproz", "aup_nwert", "aup_nmenge");
    }
};

}  // namespace mivo::test
