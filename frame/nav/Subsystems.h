#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

namespace mivo::nav {

// Forms and routines of subsystems the navigator calls but does not own (folder picker
// "ordner", folder properties "eigenschaften", "grobplan", "plan", "tagcopy",
// "fahrbericht_kw", the stock recomputation "auftragsbestand"). Their owners register them;
// a missing one says so in German and writes nothing.
using Subsystem = std::function<bool(const QVariantMap& args, QVariantMap& answer)>;
void registerSubsystem(const QString& name, Subsystem subsystem);  // empty: unregisters
bool hasSubsystem(const QString& name);
// Runs the subsystem; without one: the message "Die Funktion „<name>“ ist nicht verfügbar."
// and false.
bool runSubsystem(const QString& name, const QVariantMap& args, QVariantMap& answer);
// The same sentence as a value: frame::nichtVerfuegbarText with the subsystem's name as hook.
QString notAvailableText(const QString& name);

}  // namespace mivo::nav
