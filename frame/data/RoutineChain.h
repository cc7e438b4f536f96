#pragma once

#include <QString>

namespace mivo::frame {

// The chain of running routines that the change history and the deletion log record: each
// operation that may write data names itself for as long as it runs.
//
//   RoutineScope scope(QStringLiteral("rechnung_buchen"));
//
// Scopes nest on the calling thread and must end in reverse order (they are RAII guards).
class RoutineScope {
public:
    explicit RoutineScope(const QString& routine);
    ~RoutineScope();
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;
};

// The running routines, innermost first, each followed by a carriage return; empty when none
// runs.
QString routineChain();

}  // namespace mivo::frame
