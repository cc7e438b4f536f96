#include "frame/nav/Subsystems.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

#include <QHash>

namespace mivo::nav {

namespace {
QHash<QString, Subsystem>& table() {
    static QHash<QString, Subsystem> t;
    return t;
}
}  // namespace

void registerSubsystem(const QString& name, Subsystem subsystem) {
    if (subsystem)
        table().insert(name, std::move(subsystem));
    else
        table().remove(name);
}

bool hasSubsystem(const QString& name) { return table().contains(name); }

namespace {
const hooks::Declaration kSubsystems("nav::subsystem", [](const QString& name) { return hasSubsystem(name); });
}  // namespace

QString notAvailableText(const QString& name) { return frame::nichtVerfuegbarText(name); }

bool runSubsystem(const QString& name, const QVariantMap& args, QVariantMap& answer) {
    const auto it = table().constFind(name);
    if (it == table().constEnd()) {
        frame::nichtVerfuegbar(name, {}, frame::IconInformation, QStringLiteral("Nicht verfügbar"));
        return false;
    }
    return (*it)(args, answer);
}

}  // namespace mivo::nav
