#pragma once

#include "sales/print/Drucklauf.h"
#include "sales/print/Druckfolgen.h"
#include "platform/db/Cursor.h"
#include "tests/output/RecordingServices.h"
#include "tests/sales/print/Druckpruefungen.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <map>

namespace mivo::test {

// A tenant for print runs: sales documents with positions and addresses, the caller's list
// `curerg` in the caller's session, the dialog's choices, the outputs recorded, global
// settings and switches given per test, and the print run's checks as the program registers them.
class DruckTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"bestell", "fertauftrag", "sollzeit", "arbeitsschritte"});
        caller = session();
        kontext.print.programFolder = QStringLiteral(MIVO_PRINT_PROGRAM);
        kontext.print.globalSetting = [this](const QString& key) {
            const auto it = global.find(key);
            return it == global.end() ? QStringLiteral("0") : it->second;
        };
        kontext.featureSwitch = [](const QString&) { return QStringLiteral("0"); };
        druckpruefungenRegistrieren(*db);
    }
    void TearDown() override {
        sales::print::druckpruefungen() = {};
        sales::print::druckerwahl() = {};
        sales::print::unregisterDruckfolge(QStringLiteral("test"));
        caller.reset();
        BelegTenant::TearDown();
    }

public:
    qint64 adresse(int anzrg = 0, const char* fax = "") {
        return insert("adresse", "adr_nid", {{s("adr_cname"), s("Kunde")}, {s("adr_nanzrg"), anzrg}, {s("adr_cfax"), s(fax)}});
    }
    // A document with one ordinary position "<nummer>-a".
    qint64 dokument(int kind, const char* nummer, qint64 adr, QVariantMap v = {}) {
        v.insert(s("auf_cfaufnr"), s(nummer));
        v.insert(s("auf_nadrid"), adr);
        const qint64 id = beleg(kind, v);
        position(id, "10.00", "1", {{s("adt_mpos"), s(nummer) + s("-a")}});
        return id;
    }
    // The caller's list: one row per id, marked as given.
    void liste(const std::vector<std::pair<qint64, bool>>& rows) {
        std::vector<db::FieldMeta> fields{{s("auswahl"), db::FieldType::Logical},
                                          {s("interne_id"), db::FieldType::Integer},
                                          {s("interne_aufid"), db::FieldType::Integer},
                                          {s("interne_adrid"), db::FieldType::Integer}};
        db::Cursor& erg = caller->createCursor(s("curerg"), fields);
        for (const auto& [id, marked] : rows) {
            erg.append();
            erg.setValue(s("auswahl"), db::Value(marked));
            erg.setValue(s("interne_id"), db::Value(id));
            erg.setValue(s("interne_aufid"), db::Value(id));
            erg.setValue(s("interne_adrid"), db::Value(field("auftrag", "auf_nadrid", "auf_nid", id).toLongLong()));
        }
        erg.first();
    }
    // Chooses a definition in the dialog.
    void definition(const QString& befehl, const QString& parameter = {}, int status2 = 0) {
        sales::print::Druckeintrag e;
        e.text = s("Testdruck Beleg");
        e.befehl = befehl;
        e.parameter = parameter;
        e.status = dialog.nstatus;
        e.status2 = status2;
        dialog.gewaehlt = e;
    }
    bool drucken(int nformat = 0, QString* file = nullptr, qint64 nadrid = 0, int noutput = 0) {
        return sales::print::drucken(*caller, dialog, kontext, nformat, noutput, file, false, nadrid);
    }
    // All previews as one text.
    QString gezeigt() const {
        QString all;
        for (const QString& p : outputs.previews)
            all += p;
        return all;
    }

    std::unique_ptr<db::DataSession> caller;
    sales::print::DruckDialogStand dialog;
    sales::print::DruckKontext kontext;
    std::map<QString, QString> global;
    RecordingOutputs outputs;
};

}  // namespace mivo::test
