#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/shipping/Versandseite.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <memory>

namespace mivo::test {

// The sales tenant with the shipment tables, shipping methods and delivery terms, and an order
// of the customer with both address blocks, opened as the form leaves it.
class VersandTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"versand", "versanddetail", "versandart", "lieferbedingungen"});
        spedition = methode("Spedition Nord", "Spedition Nord\r\nHafenstr. 3\r\n20457 Hamburg", "track.example/?id=<<trackno>>");
        frei = insert("lieferbedingungen", "lbd_nid", {{s("lbd_cbez"), s("frei Haus")}});
    }

public:
    qint64 methode(const char* bez, const char* block = "", const char* web = "") {
        return insert("versandart", "vsd_nid", {{s("vsd_cbez"), s(bez)}, {s("vsd_mans"), s(block)}, {s("vsd_mweb"), s(web)}});
    }
    qint64 auftrag(qint64 vsdid, QVariantMap v = {}) {
        v.insert(s("auf_nvsdid"), vsdid);
        v.insert(s("auf_nlbdid"), frei);
        v.insert(s("auf_mrans"), s("MEYER GmbH\r\nRingstr. 1\r\n10115 Berlin"));
        v.insert(s("auf_mans"), s("MEYER GmbH\r\nWerk 2\r\n14467 Potsdam"));
        const qint64 id = dokument(sales::belegart::kAuftrag, std::move(v));
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), id}});
        return id;
    }
    // The document opened and its shipment built, as the page's first showing leaves them.
    std::unique_ptr<sales::SalesDocument> mitVersand(qint64 auf) {
        auto doc = geoeffnet(auf);
        sales::versand::versand(doc->session(), doc->auftrag());
        return doc;
    }
    db::Cursor& sendung(sales::SalesDocument& doc) { return sales::versand::sendung(doc.session()); }
    db::Cursor& pakete(sales::SalesDocument& doc) { return sales::versand::pakete(doc.session()); }
    // The two totals as the page shows them: number of packages, total weight.
    std::pair<QString, QString> summen(sales::SalesDocument& doc) {
        const db::Cursor& v = sendung(doc);
        return {v.value(s("ver_ngesmng")).toDecimal().normalized().toString(), v.value(s("ver_ngewicht")).toDecimal().normalized().toString()};
    }
    qint64 paket(sales::SalesDocument& doc, const char* menge, const char* gewicht) {
        const qint64 id = sales::versand::paketHinzufuegen(doc.session());
        db::Cursor& p = pakete(doc);
        p.setValue(s("vdt_nmenge"), db::Value(*db::Decimal::parse(s(menge))));
        p.setValue(s("vdt_ngewicht"), db::Value(*db::Decimal::parse(s(gewicht))));
        sales::versand::summen(doc.session());
        return id;
    }
    int gespeichert(const char* table, const char* feld, qint64 auf) {
        return count(s("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ?").arg(s(table), s(feld)), {auf});
    }

    qint64 spedition = 0, frei = 0;
};

}  // namespace mivo::test
