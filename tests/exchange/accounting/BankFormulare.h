#pragma once
// The tenant of the bank forms' tests: receivables, the cash book and the form tables, the bank
// forms registered, files written into the test's folder.
#include "app/BankForms.h"
#include "tests/sales/receivables/ZahlungTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Nachschlagetypen.h"
#include "ui/base/StandardForm.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QFile>

namespace mivo::test {

inline void foto(const char* name) {
    if (const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR"); !dir.isEmpty())
        bildschirmfoto(dir + QLatin1Char('/') + s(name));
}

class BankFormulare : public ZahlungTenant {
protected:
    Nachschlagetypen typen;
    void SetUp() override {
        ZahlungTenant::SetUp();
        createSchemaTables(*db, {"kassenbuch", "stugrp", "steuerart", "formsize", "columnsort", "uiconfig", "aenderung_katzuordnung"});
        db->exec(s("UPDATE \"auftrag\" SET \"auf_nwertv\" = \"auf_nwert\""));
        app::registerBankForms();
    }

public:
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        return f;
    }
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    QString datei(const char* name, const QByteArray& inhalt) {
        const QString pfad = folder.filePath(s(name));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    qint64 jahr() {
        return insert("kategorien", "kat_nid", {{s("kat_ctext"), s("2026")}, {s("kat_ntyp"), 67}, {s("kat_ckey"), s("KAS_2026")}});
    }
};

}  // namespace mivo::test
