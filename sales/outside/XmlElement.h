#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The files the construction program leaves (project information, element lists, element
// descriptions) read whole into elements.
namespace mivo::sales::outside {

struct XmlElement {
    QString name;
    QHash<QString, QString> attribute;
    QString text;  // the element's own text, without that of its children
    std::vector<std::unique_ptr<XmlElement>> kinder;

    QString attr(const QString& n) const { return attribute.value(n); }
    // The first element of the name below this one (itself included), in document order.
    const XmlElement* erstes(const QString& n) const;
};

struct XmlLesen {
    std::unique_ptr<XmlElement> wurzel;  // null when the file could not be read
    QString fehler;                      // the reason
};
XmlLesen xmlLesen(const QString& datei);

// "XML-Datei konnte nicht eingelesen werden", a line break, "Grund:" and the reason (stop icon,
// empty title).
void xmlFehlerZeigen(const QString& grund);

}  // namespace mivo::sales::outside
