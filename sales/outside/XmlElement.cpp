#include "sales/outside/XmlElement.h"

#include "frame/dialogs/MessageService.h"

#include <QFile>
#include <QXmlStreamReader>

namespace mivo::sales::outside {

const XmlElement* XmlElement::erstes(const QString& n) const {
    if (name == n)
        return this;
    for (const auto& k : kinder)
        if (const XmlElement* e = k->erstes(n))
            return e;
    return nullptr;
}

XmlLesen xmlLesen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {nullptr, f.errorString()};
    QXmlStreamReader r(&f);
    std::unique_ptr<XmlElement> wurzel;
    std::vector<XmlElement*> offen;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            auto e = std::make_unique<XmlElement>();
            e->name = r.name().toString();
            for (const QXmlStreamAttribute& a : r.attributes())
                e->attribute.insert(a.name().toString(), a.value().toString());
            XmlElement* roh = e.get();
            if (offen.empty())
                wurzel = std::move(e);
            else
                offen.back()->kinder.push_back(std::move(e));
            offen.push_back(roh);
        } else if (r.isEndElement()) {
            offen.pop_back();
        } else if (r.isCharacters() && !offen.empty()) {
            offen.back()->text += r.text();
        }
    }
    if (r.hasError())
        return {nullptr, QStringLiteral("%1 (Zeile %2, Spalte %3)").arg(r.errorString()).arg(r.lineNumber()).arg(r.columnNumber())};
    if (!wurzel)
        return {nullptr, QStringLiteral("Die Datei enthält kein Element.")};
    return {std::move(wurzel), {}};
}

void xmlFehlerZeigen(const QString& grund) {
    frame::basemsgbox(QStringLiteral("XML-Datei konnte nicht eingelesen werden\nGrund:") + grund, frame::IconStop, QString());
}

}  // namespace mivo::sales::outside
