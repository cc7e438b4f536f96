#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <memory>
#include <tuple>

namespace mivo::test {

// The sales tenant with the tables the conditions page reads (payment terms and their texts,
// shipping methods, currencies, languages, article texts) and documents opened as the form
// leaves them (header, side row, positions and their side rows in the document's session).
class KonditionenTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"skonto", "skontolng", "versandart"});
        if (count(s("SELECT COUNT(*) FROM \"sprachen\"")) == 0)
            for (const auto& [id, code, name] : {std::tuple{1, "DEU", "Deutsch"}, std::tuple{2, "ENG", "Englisch"}})
                db->exec(s("INSERT INTO \"sprachen\" (\"spr_nid\", \"spr_csprache\", \"spr_clang\") VALUES (?, ?, ?)"),
                         {id, s(code), s(name)});
    }

public:
    std::unique_ptr<sales::SalesDocument> oeffnen(qint64 auf) { return geoeffnet(auf); }
    qint64 belegMitZusatz(int kind, QVariantMap v = {}) {
        const qint64 id = dokument(kind, std::move(v));
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), id}});
        return id;
    }
    // A position priced by its base price `vko` (one piece, no discount yet).
    qint64 preisPosition(qint64 auf, const char* nummer, const char* vko, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nummer));
        v.insert(s("adt_nvko"), s(vko));
        if (!v.contains(s("adt_nvpe")))
            v.insert(s("adt_nvpe"), 1);
        const QString vk = v.value(s("adt_nvk"), s(vko)).toString();
        return position(auf, vk.toUtf8().constData(), "1", std::move(v));
    }
    qint64 zahlungsziel(const char* bez, const char* sko1, int tag1, const char* sko2, int tag2, int netto, const char* text) {
        return insert("skonto", "sko_nid",
                      {{s("sko_cbez"), s(bez)}, {s("sko_nsko1"), s(sko1)}, {s("sko_ntag1"), tag1}, {s("sko_nsko2"), s(sko2)},
                       {s("sko_ntag2"), tag2}, {s("sko_ntag"), netto}, {s("sko_mbem"), s(text)}});
    }
    // A buffered field of the row with key `id`.
    QVariant puffer(sales::SalesDocument& doc, const char* alias, qint64 id, const char* feld) {
        db::Cursor& c = doc.cursor(alias);
        return c.locateById(id) ? c.value(s(feld)).toVariant() : QVariant();
    }
};

}  // namespace mivo::test
