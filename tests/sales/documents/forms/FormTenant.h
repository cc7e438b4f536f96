#pragma once

#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/AuftragForm.h"
#include "tests/sales/documents/editor/DocumentTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>

namespace mivo::test {

// The sales document tenant with what the form `auftrag` itself reads (lookup types of the
// customer and priority boxes, form settings), and documents opened the way the opening leaves
// them (cursors positioned, kind and flags set).
class FormTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"felder", "uiconfig", "columnsort", "prioritäten", "notizen", "auftragsarten"});
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            ui::LookupTypeRow row;
            row.nstatus = code;
            if (code == 1) {
                row.key = QStringLiteral("R1");
                row.table = s("adresse");
                row.idField = s("adr_nid");
            } else if (code == 1236) {
                row.key = QStringLiteral("R1236");
                row.table = s("prioritäten");
                row.idField = s("pri_nid");
            } else {
                return std::nullopt;
            }
            return row;
        });
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        DocumentTenant::TearDown();
    }

public:
    // A stored document of `kind` for the customer, with its side row.
    qint64 belegMitZusatz(int kind, QVariantMap v = {}) {
        const qint64 id = dokument(kind, std::move(v));
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), id}});
        return id;
    }
    std::unique_ptr<sales::forms::AuftragForm> form(sales::SalesDocument& doc) {
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<sales::forms::AuftragForm>(setup, doc);
        f->resize(1100, 760);
        return f;
    }
};

}  // namespace mivo::test
