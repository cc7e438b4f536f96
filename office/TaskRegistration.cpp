#include "office/Registration.h"

namespace mivo::office {

// The task record, the task editor's services and the save with reminders and collisions.
void registerTaskServices() {}

}  // namespace mivo::office
