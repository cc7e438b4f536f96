/*
 * Makes `mankalk` callable by name as a subsystem that ignores its parameters and leaves the
 * answer map untouched.
 */
#include "purchase/materials/Registration.h"

#include "purchase/materials/Mankalk.h"
#include "frame/core/AppContext.h"
#include "frame/nav/Subsystems.h"

#include <QVariantMap>

namespace mivo::purchase::materials {

void registerMaterialServices() {
    nav::registerSubsystem(QStringLiteral("mankalk"), [](const QVariantMap&, QVariantMap&) {
        db::Database* db = frame::appContext().tenant.database;
        // Without a tenant database the command returns false and `mankalk` is not run.
        return db && mankalk(*db);
    });
}

}  // namespace mivo::purchase::materials
