#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace mivo::hooks {

// Every hook a lower layer calls and a higher one fills is declared beside the hook itself, so
// that the program (and one test) can see after the registration which ones are still empty.
// Hooks are called "<registry>/<name>", e.g. "sales::print::druckpruefungen/rabattgrenze".
struct Hook {
    QString registry;
    QString name;
    std::function<bool()> filled;
    QString key() const { return registry + QLatin1Char('/') + name; }
};

// A registry keyed by names its callers pass (navigator subsystems, entry forms, pages): the
// catalog can only ask whether one name is filled; which names the code calls is gathered
// where they are called.
struct KeyedRegistry {
    QString registry;
    std::function<bool(const QString& name)> filled;
};

using HookList = std::initializer_list<std::pair<const char*, std::function<bool()>>>;

// Declares the hooks of one registry; meant for a namespace-scope object in the registry's own
// source file, so a program that can call the hooks has them declared.
class Declaration {
public:
    Declaration(const char* registry, HookList hooks);
    Declaration(const char* registry, std::function<bool(const QString& name)> filled);
};

std::vector<Hook> declaredHooks();
std::vector<KeyedRegistry> keyedRegistries();
// The keyed registry of that name, or an empty function.
std::function<bool(const QString& name)> keyedRegistry(const QString& registry);

}  // namespace mivo::hooks

// One member of a registry struct reached through an accessor: {"member", filled}.
#define MIVO_HOOK(accessor, member) \
    std::pair<const char*, std::function<bool()>> { #member, [] { return static_cast<bool>((accessor).member); } }
