/*
 * Delivers events under a catch-all; exit() only asks the event loop to stop, so notify still
 * returns false.
 */
#include "app/GuardedApplication.h"

#include "frame/errors/FatalError.h"

namespace mivo::app {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        exit(frame::reportFatalError(std::current_exception()));
        return false;
    }
}

}  // namespace mivo::app
