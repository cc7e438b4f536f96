#include "office/Registration.h"

namespace mivo::office {

// Follow-ups, notes, appointment series, vehicles and tours.
void registerFollowupServices() {}

}  // namespace mivo::office
