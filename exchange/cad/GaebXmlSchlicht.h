#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>

class QIODevice;

namespace mivo::exchange::cad {

// What a GAEB XML reader is told of a document, in order: an element begins (its local name,
// ASCII; the value of its RNoPart attribute, null when it has none; false when it must not be
// followed), it ends, and a piece of text content (line ends and references resolved; ASCII
// text as it stands).
class GaebXmlEmpfaenger {
public:
    virtual ~GaebXmlEmpfaenger() = default;
    virtual bool anfang(QLatin1StringView name, QStringView teil) = 0;
    virtual void ende() = 0;
    virtual void text(QStringView text) = 0;
    virtual void text(QLatin1StringView text) = 0;
};

// A document of the plain kind tender programs write, walked in its bytes without a parser:
// UTF-8, elements without prefix, attributes without references or breaks, the five entities
// and character references, comments. True when the document is of that kind and well formed
// and every element was taken; false at the first thing outside it, whatever the receiver was
// told until then: the caller then reads the document with the full parser from the start,
// which also words every fault. Nothing is loaded from outside.
bool gaebXmlSchlicht(QByteArrayView xml, GaebXmlEmpfaenger& empfaenger);
// The same read from the device's position on in blocks, never the whole file at once.
bool gaebXmlSchlicht(QIODevice& quelle, GaebXmlEmpfaenger& empfaenger);

}  // namespace mivo::exchange::cad
