#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QObject;

namespace mivo::frame {

// `set_classlib` / `makeobject`: objects are made by name from factories that subsystems
// registered under a class library name; a library counts only once it was loaded with
// set_classlib (or is empty: the always-loaded classes).
using ObjectMaker = std::function<std::unique_ptr<QObject>(const QVariantList& args)>;
void registerClass(const QString& className, const QString& library, ObjectMaker maker);
bool hasClass(const QString& className);  // registered with a maker, loaded or not
void set_classlib(const QString& library);
QStringList loadedClassLibraries();
void resetClassLibraries();  // for tests
// Null when the class is unknown or its library is named and not loaded.
std::unique_ptr<QObject> makeobject(const QString& className, const QString& library = {},
                                    const QVariantList& args = {});

}  // namespace mivo::frame
