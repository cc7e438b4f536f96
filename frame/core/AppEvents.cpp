#include "frame/core/AppEvents.h"

namespace mivo::frame {

AppEvents& appEvents() {
    static AppEvents events;
    return events;
}

void setStatusText(const QString& text) { emit appEvents().statusTextChanged(text); }

}  // namespace mivo::frame
