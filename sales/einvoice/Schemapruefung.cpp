/*
 * Checks an XML file against an XML schema with libxml2 and turns the outcome into one German
 * text. The schema is parsed first, then the file is run through a validation context built from
 * it. Both steps append to the same list through one callback, and that list forms the body of the
 * returned text.
 */
#include "sales/einvoice/Schemapruefung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace mivo::sales::einvoice {

namespace {

// libxml2 reports through a callback; its texts end with a line break.
void sammeln(void* ziel, xmlErrorPtr fehler) {
    if (!fehler)
        return;
    auto* liste = static_cast<QStringList*>(ziel);
    const QString text = QString::fromUtf8(fehler->message ? fehler->message : "").trimmed();
    *liste << (fehler->line > 0 ? QStringLiteral("Zeile %1: %2").arg(fehler->line).arg(text) : text);
}

QString nativ(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

}  // namespace

QString validatexml(const QString& schemaDatei, const QString& xmlDatei) {
    if (!QFileInfo(schemaDatei).isFile())
        return QStringLiteral("Die Schemadatei „%1“ wurde nicht gefunden.").arg(nativ(schemaDatei));
    if (!QFileInfo(xmlDatei).isFile())
        return QStringLiteral("Die XML-Datei „%1“ wurde nicht gefunden.").arg(nativ(xmlDatei));
    QStringList fehler;
    const QByteArray schemaPfad = QFile::encodeName(schemaDatei);
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPfad.constData());
    xmlSchemaSetParserStructuredErrors(parser, sammeln, &fehler);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        return QStringLiteral("Die Schemadatei „%1“ ist fehlerhaft:\n").arg(nativ(schemaDatei)) + fehler.join(QLatin1Char('\n'));
    xmlSchemaValidCtxtPtr pruefer = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(pruefer, sammeln, &fehler);
    const QByteArray xmlPfad = QFile::encodeName(xmlDatei);
    const int ergebnis = xmlSchemaValidateFile(pruefer, xmlPfad.constData(), 0);
    // The validation context refers to the schema, so it is released before the schema.
    xmlSchemaFreeValidCtxt(pruefer);
    xmlSchemaFree(schema);
    if (ergebnis == 0)
        return {};
    // A non-zero result can come without a collected message; this entry keeps the returned text
    // from ending after its heading.
    if (fehler.isEmpty())
        fehler << QStringLiteral("Die Datei ist kein lesbares XML.");
    return QStringLiteral("Die Datei „%1“ entspricht nicht dem Schema „%2“:\n")
               .arg(nativ(xmlDatei), QFileInfo(schemaDatei).fileName()) +
           fehler.join(QLatin1Char('\n'));
}

}  // namespace mivo::sales::einvoice
