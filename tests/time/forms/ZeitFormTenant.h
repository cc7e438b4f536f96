#pragma once

#include "tests/time/ZeitTenant.h"

#include "app/TimeForms.h"
#include "ui/base/StandardForm.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QApplication>

namespace mivo::test {

// The working-time tenant with the program's registration of the time forms and hooks, and
// the form set-up of a test (no record locks).
class ZeitFormTenant : public ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        createSchemaTables(*db, {"uiconfig"});
        app::registerTimeForms();
    }
    ui::FormSetup setup(const char* name, int typ = 0) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t(name);
        s.typeCode = typ;
        return s;
    }
    static ui::RightsCheck alleRechte() {
        return [](const QString&, int) { return true; };
    }
};

}  // namespace mivo::test
