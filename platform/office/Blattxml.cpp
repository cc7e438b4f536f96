/*
 * Cuts, reads and writes fragments of spreadsheet XML with Qt's stream reader and writer, so
 * callers can carry a cell's content along as a string and look into it only when they need its
 * text.
 */
#include "platform/office/Blattxml.h"

namespace mivo::officefile {

QString innerXml(QXmlStreamReader& r) {
    QString out;
    QXmlStreamWriter w(&out);
    // The reader already stands inside the element, hence depth 1. Its own end tag brings the
    // depth to 0 and ends the loop before being copied.
    int tiefe = 1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            ++tiefe;
        if (r.isEndElement() && --tiefe == 0)
            break;
        w.writeCurrentToken(r);
    }
    return out;
}

QString texteIn(const QString& xml, Textteile teile) {
    const bool auchWerte = teile == Textteile::TexteUndWerte;
    QString text;
    // A fragment may have several top elements or none; the wrapper gives the parser the single
    // root it needs. <t>a</t><v>5</v> yields "a5".
    QXmlStreamReader r(QStringLiteral("<x>") + xml + QStringLiteral("</x>"));
    bool inT = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (auchWerte)
                inT = r.name() == u"t" || r.name() == u"v";
            else if (r.name() == u"t")
                inT = true;
        } else if (r.isEndElement()) {
            if (auchWerte || r.name() == u"t")
                inT = false;
        } else if (inT && r.isCharacters()) {
            text += r.text();
        }
    }
    return text;
}

void textzelleSchreiben(QXmlStreamWriter& w, const QString& text) {
    w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
    w.writeStartElement(QStringLiteral("is"));
    w.writeStartElement(QStringLiteral("t"));
    w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    w.writeCharacters(text);
    w.writeEndElement();
    w.writeEndElement();
}

// Compares names with their prefix and keeps the order of the rest.
QXmlStreamAttributes ohne(const QXmlStreamAttributes& a, std::initializer_list<const char*> namen) {
    QXmlStreamAttributes b;
    for (const auto& x : a) {
        bool weg = false;
        for (const char* n : namen)
            weg = weg || x.qualifiedName() == QLatin1String(n);
        if (!weg)
            b.append(x);
    }
    return b;
}

}  // namespace mivo::officefile
