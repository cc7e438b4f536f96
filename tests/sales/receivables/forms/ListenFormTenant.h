#pragma once

// The receivables list dialogs' fixture: the address lookup, the workstation settings in a
// scratch folder, the form set-up; screenshots through the shared helper.
#include "tests/sales/receivables/SkontoTenant.h"
#include "tests/support/Bildschirmfoto.h"

#include "frame/core/LocalSettings.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

namespace mivo::test {

class ListenFormTenant : public SkontoTenant {
protected:
    void SetUp() override {
        SkontoTenant::SetUp();
        createSchemaTables(*db, {"konten"});
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code == 1)
                return ui::LookupTypeRow{1, s("ADR"), s("adresse"), s("adr_nid"), {}, s("adresse")};
            return std::nullopt;
        });
        einstellungen = frame::LocalSettings::open(ordner.filePath(s("settings.db")));
        context->context().services.localSettings = einstellungen.get();
    }
    void TearDown() override {
        context->context().services.localSettings = nullptr;
        einstellungen.reset();
        ui::setLookupTypeSource({});
        SkontoTenant::TearDown();
    }
    ui::FormSetup setup(const char* name) {
        ui::FormSetup setup;
        setup.database = db.get();
        setup.formName = s(name);
        return setup;
    }
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    QTemporaryDir ordner;
    std::unique_ptr<frame::LocalSettings> einstellungen;
};

}  // namespace mivo::test
