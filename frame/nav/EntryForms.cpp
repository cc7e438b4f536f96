#include "frame/nav/EntryForms.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

#include <QHash>

namespace mivo::nav {

namespace {
QHash<QString, EntryFormOpener>& forms() {
    static QHash<QString, EntryFormOpener> registry;
    return registry;
}
}  // namespace

void registerEntryForm(const QString& name, EntryFormOpener opener) { forms().insert(name.toLower(), std::move(opener)); }
void unregisterEntryForm(const QString& name) { forms().remove(name.toLower()); }
bool entryFormRegistered(const QString& name) { return forms().contains(name.toLower()); }
QStringList registeredEntryForms() {
    QStringList names = forms().keys();
    names.sort();
    return names;
}

namespace {
const hooks::Declaration kEntryForms("nav::entryForm", [](const QString& name) { return entryFormRegistered(name); });
}  // namespace
bool openEntryForm(const EntryFormCall& call) {
    const auto opener = forms().value(call.form.toLower());
    if (!opener) {
        frame::nichtVerfuegbar(call.form, QStringLiteral("nicht verfügbar"), 0, QStringLiteral("mivo"));
        return false;
    }
    return opener(call);
}

}  // namespace mivo::nav
