#pragma once

#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "sales/leasing/Leihbeleg.h"
#include "sales/leasing/forms/AuftragAuelForm.h"
#include "tests/sales/documents/editor/DocumentTenant.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <map>

namespace mivo::test {

// The sales document tenant with the labour-leasing tables (workers and their surcharges), the
// notes, what the forms read (lookup type of the customer box, form settings) and kind 3011 in
// the navigator registry.
class LeasingTenant : public DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"auftragdetail2", "stundenzuschläge", "notizen", "felder", "uiconfig", "columnsort",
                                 "prioritäten", "auftragsarten", "lohnart", "skonto"});
        registry({{11, "Aufträge"}, {13, "Rechnungen"}, {3011, "Arbeitnehmerüberlassung"}});
        frame::attachStandardHooksToEverySession([] { return kUser; });
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            static const std::map<int, std::pair<const char*, const char*>> typen = {
                {1, {"adresse", "adr_nid"}}, {6, {"umsatzsteuer", "ums_nid"}}, {8, {"person", "per_nid"}}};
            const auto it = typen.find(code);
            if (it == typen.end())
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R%1").arg(code);
            row.table = s(it->second.first);
            row.idField = s(it->second.second);
            return row;
        });
        range(s("AUE"), s("L-####"), 1, 9999, 41);
        ctx().nav = frame::NavContext{};
        ctx().nav.akt_ckey = s("AUE");
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        DocumentTenant::TearDown();
    }

public:
    // A labour-leasing document for the customer.
    qint64 leih(const char* nummer, QVariantMap v = {}) {
        v.insert(s("auf_cfaufnr"), s(nummer));
        return dokument(3011, std::move(v));
    }
    // A worker on the document at an hourly price.
    qint64 werker(qint64 auf, const char* name, const char* preis = "50") {
        const qint64 person = insert("person", "per_nid", {{s("per_cname"), s(name)}});
        return insert("auftragdetail2", "adt_nid",
                      {{s("adt_naufid"), auf}, {s("adt_nperid"), person}, {s("adt_npreis"), s(preis)}, {s("adt_npreis2"), s("40")}});
    }
    qint64 zuschlag(qint64 adtid, qint64 lohnart, const char* satz) {
        return insert("stundenzuschläge", "std_nid", {{s("std_nadtid"), adtid}, {s("std_nlohid"), lohnart}, {s("std_nsatz"), s(satz)}});
    }
    int lebende(const char* table, const char* feld, qint64 wert) {
        return count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ? AND \"row_deleted\" = %3")
                         .arg(s(table), s(feld), db->falseLiteral()),
                     {wert});
    }
    QString nummer(qint64 id) { return field("auftrag", "auf_cfaufnr", "auf_nid", id).toString().trimmed(); }
    bool gezeigt(const QString& text) { return messages.shownTexts().contains(text); }

    // The form as the program opens it (no record locks in the tests unless a case adds them).
    std::unique_ptr<sales::leasing::forms::AuftragAuelForm> form(qint64 id, int art = 0) {
        sales::BelegAufruf a;
        a.nid = id;
        a.nart = id > 0 ? 0 : (art ? art : 3011);
        a.nadrid = id > 0 ? 0 : kunde;
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<sales::leasing::forms::AuftragAuelForm>(setup, *db, a);
        f->resize(1000, 680);
        return f;
    }
};

}  // namespace mivo::test
