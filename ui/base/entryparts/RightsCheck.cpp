#include "ui/base/entryparts/RightsCheck.h"

#include "frame/rights/Rights.h"

namespace mivo::ui {

RightsCheck loggedInUserRights() {
    return [](const QString& key, int right) { return frame::berechtigung(key, right); };
}

}  // namespace mivo::ui
