#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <memory>

namespace mivo::test {

// The document tenant with shipping methods and their transport-cost steps; documents opened
// on the form's object, their positions priced by base price and quantity.
class WerteTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"versandart", "transportkosten"});
    }

public:
    std::unique_ptr<sales::SalesDocument> oeffnen(qint64 id) {
        auto doc = std::make_unique<sales::SalesDocument>(*db);
        sales::BelegAufruf a;
        a.nid = id;
        EXPECT_EQ(sales::belegOeffnen(*doc, a), sales::BelegOeffnung::Offen);
        return doc;
    }
    // A counting position whose unit price is its base price, unless v says otherwise.
    qint64 pos(qint64 auf, const char* vko, const char* menge = "1", QVariantMap v = {}) {
        v.insert(s("adt_nvko"), s(vko));
        const QString vk = v.contains(s("adt_nvk")) ? v.take(s("adt_nvk")).toString() : s(vko);
        return position(auf, vk.toUtf8().constData(), menge, std::move(v));
    }
    void ohneRabatt(qint64 adt) { insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), adt}, {s("adz_lkeinrabatt"), true}}); }
    qint64 versandart(const char* name) { return insert("versandart", "vsd_nid", {{s("vsd_cbez"), s(name)}}); }
    qint64 stufe(qint64 vsd, const char* von, const char* bis, const char* gewicht, const char* preis, const char* land = "D",
                 const char* bereich = "") {
        return insert("transportkosten", "tra_nid",
                      {{s("tra_nverid"), vsd}, {s("tra_cvon"), s(von)}, {s("tra_cbis"), s(bis)}, {s("tra_ngewicht"), s(gewicht)},
                       {s("tra_npreis"), s(preis)}, {s("tra_cland"), s(land)}, {s("tra_mbereich"), s(bereich)}});
    }
    // A field of a position as the document's buffer holds it.
    static QString imPuffer(sales::SalesDocument& doc, qint64 adt, const char* feld) {
        db::Cursor& p = doc.cursor(sales::SalesDocument::kPositionen);
        EXPECT_TRUE(p.locateById(adt));
        return p.value(s(feld)).toDecimal().toString(2);
    }
    QString gespeichert(qint64 adt, const char* feld) { return amount("auftragdetail", feld, "adt_nid", adt); }
};

}  // namespace mivo::test
