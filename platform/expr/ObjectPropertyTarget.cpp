/*
 * Applies script names to live QObjects through Qt's meta-object system. child() resolves a member
 * name to a descendant and wraps it in a further target; setProperty() translates the property
 * name, converts the value to the property's type and writes it. Both answer an unknown name, or
 * an object destroyed in the meantime, with null or false.
 */
#include "platform/expr/ObjectPropertyTarget.h"

#include <QMetaProperty>

namespace mivo::expr {

namespace {

QObject* findNamed(QObject* parent, const QString& name) {
    // Direct children first, then deeper: `thisform.txtname` finds the box inside a page.
    const QObjectList& kids = parent->children();
    for (QObject* c : kids)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    for (QObject* c : kids)
        if (QObject* found = findNamed(c, name))
            return found;
    return nullptr;
}

int propertyIndex(const QMetaObject* meta, const QString& name) {
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (QString::fromLatin1(meta->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant toVariant(const Value& v) {
    switch (v.kind()) {
    case Kind::Logical: return v.asBool();
    case Kind::Number: return v.asNumber();
    case Kind::Text: return v.asText();
    case Kind::Date: return v.asDate();
    case Kind::DateTime: return v.asDateTime();
    case Kind::Null: return {};
    }
    return {};
}

}  // namespace

PropertyTarget* ObjectPropertyTarget::child(const QString& name) {
    if (!object_)
        return nullptr;
    QObject* found = findNamed(object_, name);
    if (!found)
        return nullptr;
    // This target owns the wrapper. The vector may move its unique_ptrs when it grows, but the
    // wrapper itself stays put, so the returned pointer is valid as long as this target lives.
    children_.push_back(std::make_unique<ObjectPropertyTarget>(found));
    return children_.back().get();
}

bool ObjectPropertyTarget::setProperty(const QString& name, const Value& value) {
    if (!object_)
        return false;
    const QMetaObject* meta = object_->metaObject();
    QStringList candidates{name};
    const QString lower = name.toLower();
    if (lower == QLatin1String("caption"))
        candidates = {QStringLiteral("text"), QStringLiteral("title"), QStringLiteral("windowTitle")};
    else if (lower == QLatin1String("readonly"))
        candidates = {QStringLiteral("readOnly")};
    else if (lower == QLatin1String("tooltiptext"))
        candidates = {QStringLiteral("toolTip")};
    // The first candidate the class declares decides: a label takes `caption` as its text, a plain
    // widget falls through to windowTitle. A match that cannot be written or converted ends the
    // search with false.
    for (const QString& c : candidates) {
        const int i = propertyIndex(meta, c);
        if (i < 0)
            continue;
        QMetaProperty p = meta->property(i);
        if (!p.isWritable())
            return false;
        QVariant v = toVariant(value);
        if (!v.convert(p.metaType()))
            return false;
        return p.write(object_, v);
    }
    return false;
}

}  // namespace mivo::expr
