#pragma once

#include "sales/documents/editor/BelegOeffnen.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <QSqlQuery>

#include <memory>

namespace mivo::test {

// A stored document opened on the form's object, as the header page edits it.
class KopfTenant : public DocumentTenant {
public:
    std::unique_ptr<sales::SalesDocument> oeffnen(qint64 id, db::Database* on = nullptr) {
        auto doc = std::make_unique<sales::SalesDocument>(on ? *on : *db);
        sales::BelegAufruf a;
        a.nid = id;
        EXPECT_EQ(sales::belegOeffnen(*doc, a), sales::BelegOeffnung::Offen);
        return doc;
    }
    void setze(sales::SalesDocument& doc, const char* feld, const db::Value& wert) { doc.auftrag().setValue(s(feld), wert); }
    QVariant gespeichert(const char* feld, qint64 id) { return field("auftrag", feld, "auf_nid", id); }
    // The stored delivery dates, Fix flags ... of the document's positions in id order.
    QStringList positionsWerte(qint64 auf, const char* feld) {
        QStringList out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT \"%1\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_nid\"")
                                   .arg(s(feld)),
                               {auf});
        while (q.next())
            out << q.value(0).toString().left(10);
        return out;
    }
};

}  // namespace mivo::test
