#pragma once

#include "platform/expr/Value.h"

#include <QString>

namespace mivo::expr {

// A named object whose properties a configuration script may set, and its named members.
// Names compare without regard to case.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    // The member of that name, or null. The target keeps ownership.
    virtual PropertyTarget* child(const QString& name) = 0;
    // False when the object has no such writable property or refuses the value.
    virtual bool setProperty(const QString& name, const Value& value) = 0;
};

}  // namespace mivo::expr
