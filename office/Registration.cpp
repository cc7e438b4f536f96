/*
 * Installs the office hooks by running both halves, tasks first.
 */
#include "office/Registration.h"

namespace mivo::office {

void registerOfficeServices() {
    registerTaskServices();
    registerFollowupServices();
}

}  // namespace mivo::office
