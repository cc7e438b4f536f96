#include "app/HooksLeftEmpty.h"

namespace mivo::app {

const std::vector<HookLeftEmpty>& hooksLeftEmpty() {
    static const std::vector<HookLeftEmpty> table = {
    };
    return table;
}

const std::vector<HookLeftEmpty>& hooksFilledAtStart() {
    static const std::vector<HookLeftEmpty> table = {
        {"frame", "messageService", "programMain: the widget or console message service"},
        {"frame", "processRecordLocks", "anmeldung: the record locks of the logged-in instance"},
        {"db::DataSession", "sessionSetup", "programMain: attachStandardHooksToEverySession"},
        {"ui", "lookupTypeSource", "MainWindow: registerLookupServices with the tenant's registry"},
        {"ui", "lookupPicker", "MainWindow: registerLookupServices with the tenant's registry"},
        {"ui", "lookupEntryOpener", "MainWindow: registerLookupServices with the tenant's registry"},
    };
    return table;
}

}  // namespace mivo::app
