#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace mivo::nav {

// One opening of an entry form: its registered name, positional arguments, and whether it
// opens modally or read-only.
struct EntryFormCall {
    QString form;
    QVariantList args;
    bool modal = false;
    bool readOnly = false;
};
// Opens the form; false when its start refused (it is not shown then).
using EntryFormOpener = std::function<bool(const EntryFormCall&)>;

// Entry forms by name, filled at start by the subsystems that have them. A name without an
// opener is "nicht verfügbar".
void registerEntryForm(const QString& name, EntryFormOpener opener);
void unregisterEntryForm(const QString& name);
bool entryFormRegistered(const QString& name);
// Every registered name (lower case), sorted.
QStringList registeredEntryForms();
// Opens a form by its registered name; "nicht verfügbar" and false when none is registered.
bool openEntryForm(const EntryFormCall& call);

}  // namespace mivo::nav
