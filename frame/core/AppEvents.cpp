#include "frame/core/AppEvents.h"

namespace mivo::frame {

AppEvents& appEvents() {
    static AppEvents events;
    return events;
}

}  // namespace mivo::frame
