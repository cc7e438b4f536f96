#pragma once

#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <QSqlQuery>
#include <memory>

namespace mivo::test {

// Documents with their side row opened as the opening leaves them, the folder key "K11" of
// the form, and the journal as stored rows.
class FlagsTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        ctx().nav = frame::NavContext{};
        frame::invalidateRights();
    }
    void TearDown() override {
        frame::invalidateRights();
        DocumentTenant::TearDown();
    }

public:
    // A stored document of the kind with its side row.
    qint64 mitZusatz(int kind, QVariantMap v = {}, QVariantMap zusatz = {}) {
        const qint64 id = dokument(kind, std::move(v));
        zusatz.insert(s("afz_naufid"), id);
        insert("auftragzusatz", "afz_nid", std::move(zusatz));
        return id;
    }
    std::unique_ptr<sales::SalesDocument> oeffnen(qint64 id) {
        auto doc = std::make_unique<sales::SalesDocument>(*db);
        sales::BelegAufruf a;
        a.nid = id;
        EXPECT_EQ(sales::belegOeffnen(*doc, a), sales::BelegOeffnung::Offen);
        doc->akt_ckey = s("K11");
        return doc;
    }
    void verweigern(int recht) {
        insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("K11")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), recht}});
        frame::invalidateRights();
    }
    // Stored journal rows of the document: "<tag>: <text>" for change entries, "<kind>" else.
    QStringList journal(qint64 id) {
        QStringList r;
        QSqlQuery q = db->exec(s("SELECT \"jou_nstatus\", \"jou_ctag\", \"jou_mbem\" FROM \"journal\" WHERE \"jou_naufid\" = ? "
                                 "ORDER BY \"jou_nid\""),
                               {id});
        while (q.next())
            r << (q.value(1).toString().trimmed().isEmpty() ? q.value(0).toString()
                                                             : q.value(1).toString().trimmed() + s(": ") + q.value(2).toString().trimmed());
        return r;
    }
    bool flag(const char* f, qint64 id) { return field("auftrag", f, "auf_nid", id).toBool(); }
};

}  // namespace mivo::test
