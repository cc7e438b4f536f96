#pragma once

#include "platform/expr/PropertyTarget.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace mivo::expr {

// Configuration scripts over a QObject tree: members are found by objectName among the
// descendants, properties among the declared (meta-object) properties only, so a script
// can neither create properties nor reach anything but named objects. xBase property
// names map to Qt's where they differ (caption -> text / windowTitle, readonly -> readOnly,
// tooltiptext -> toolTip).
class ObjectPropertyTarget : public PropertyTarget {
public:
    explicit ObjectPropertyTarget(QObject* object) : object_(object) {}

    PropertyTarget* child(const QString& name) override;
    bool setProperty(const QString& name, const Value& value) override;

private:
    QPointer<QObject> object_;
    std::vector<std::unique_ptr<ObjectPropertyTarget>> children_;
};

}  // namespace mivo::expr
