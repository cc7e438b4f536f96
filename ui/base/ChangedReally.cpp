/*
 * Climbs from the control itself through its parents to the first object whose class declares the
 * property; without one, nothing happens.
 */
#include "ui/base/ChangedReally.h"

#include <QObject>
#include <QVariant>

namespace mivo::ui {

void markChangedReally(QObject* control) {
    for (QObject* o = control; o; o = o->parent()) {
        if (o->metaObject()->indexOfProperty("lchangedreally") >= 0) {
            o->setProperty("lchangedreally", true);
            return;
        }
    }
}

}  // namespace mivo::ui
