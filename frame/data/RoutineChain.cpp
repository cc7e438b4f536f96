/*
 * Keeps a stack of routine names per thread; RoutineScope pushes and pops them, and routineChain
 * reads them from the top down.
 */
#include "frame/data/RoutineChain.h"

#include <QStringList>

namespace mivo::frame {

namespace {
thread_local QStringList running;
}

RoutineScope::RoutineScope(const QString& routine) { running.append(routine); }

RoutineScope::~RoutineScope() { running.removeLast(); }

QString routineChain() {
    QString chain;
    for (auto it = running.crbegin(); it != running.crend(); ++it)
        chain += *it + QLatin1Char('\r');
    return chain;
}

}  // namespace mivo::frame
