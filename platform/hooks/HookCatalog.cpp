#include "platform/hooks/HookCatalog.h"

#include <QMutex>

namespace mivo::hooks {

namespace {

struct Catalog {
    QMutex mutex;
    std::vector<Hook> hooks;
    std::vector<KeyedRegistry> keyed;
};

// Filled during static initialisation, from any translation unit: constructed on first use.
Catalog& catalog() {
    static Catalog c;
    return c;
}

}  // namespace

Declaration::Declaration(const char* registry, HookList hooks) {
    Catalog& c = catalog();
    QMutexLocker lock(&c.mutex);
    for (const auto& [name, filled] : hooks)
        c.hooks.push_back({QString::fromUtf8(registry), QString::fromUtf8(name), filled});
}

Declaration::Declaration(const char* registry, std::function<bool(const QString& name)> filled) {
    Catalog& c = catalog();
    QMutexLocker lock(&c.mutex);
    c.keyed.push_back({QString::fromUtf8(registry), std::move(filled)});
}

std::vector<Hook> declaredHooks() {
    Catalog& c = catalog();
    QMutexLocker lock(&c.mutex);
    return c.hooks;
}

std::vector<KeyedRegistry> keyedRegistries() {
    Catalog& c = catalog();
    QMutexLocker lock(&c.mutex);
    return c.keyed;
}

std::function<bool(const QString& name)> keyedRegistry(const QString& registry) {
    for (const KeyedRegistry& r : keyedRegistries())
        if (r.registry == registry)
            return r.filled;
    return {};
}

}  // namespace mivo::hooks
