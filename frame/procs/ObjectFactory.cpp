/*
 * Creates objects by class name from makers kept in one shared table. registerClass fills the
 * table, set_classlib marks libraries as loaded, and makeobject checks both before it calls the
 * maker. Class names are compared trimmed and in lower case, libraries by the key from libraryKey.
 */
#include "frame/procs/ObjectFactory.h"

#include "platform/hooks/HookCatalog.h"

#include <QFileInfo>
#include <QHash>
#include <QObject>

namespace mivo::frame {
namespace {

struct Entry {
    QString library;
    ObjectMaker maker;
};
QHash<QString, Entry>& classes() {
    static QHash<QString, Entry> all;
    return all;
}
QStringList& loaded() {
    static QStringList libs;
    return libs;
}
// "libs\Tools.vcx" and "tools" name the same library.
QString libraryKey(const QString& library) {
    QString l = library.trimmed();
    l.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(l).completeBaseName().toUpper();
}

}  // namespace

void registerClass(const QString& className, const QString& library, ObjectMaker maker) {
    // The class name alone is the key, so registering it again replaces the earlier entry, even
    // one from another library.
    classes().insert(className.trimmed().toLower(), {libraryKey(library), std::move(maker)});
}

bool hasClass(const QString& className) {
    const auto it = classes().constFind(className.trimmed().toLower());
    return it != classes().constEnd() && it->maker;
}

namespace {
const hooks::Declaration kClasses("frame::objectClass", [](const QString& className) { return hasClass(className); });
}  // namespace

void set_classlib(const QString& library) {
    const QString key = libraryKey(library);
    // An empty key is ignored and a repeated load adds no second entry.
    if (!key.isEmpty() && !loaded().contains(key))
        loaded() << key;
}

QStringList loadedClassLibraries() { return loaded(); }
void resetClassLibraries() { loaded().clear(); }

std::unique_ptr<QObject> makeobject(const QString& className, const QString& library, const QVariantList& args) {
    const auto it = classes().constFind(className.trimmed().toLower());
    if (it == classes().constEnd())
        return nullptr;
    const QString wanted = libraryKey(library);
    if (!wanted.isEmpty() && wanted != it->library)
        return nullptr;  // not a class of the named library
    // Only a call without a library needs the loaded list. For a class of "TOOLS", naming
    // "libs\tools.vcx" is enough; without a name, set_classlib("tools") must have run first.
    if (!it->library.isEmpty() && !loaded().contains(it->library) && wanted.isEmpty())
        return nullptr;  // its library is not loaded and none was named
    return it->maker(args);
}

}  // namespace mivo::frame
