#pragma once

#include <QString>

namespace mivo::sales::einvoice {

// `validatexml(schema file, xml file)`: empty when the XML file is valid against the XML
// schema, else a German text naming the file and listing each error with its line. Reads both
// files and changes nothing.
QString validatexml(const QString& schemaDatei, const QString& xmlDatei);

}  // namespace mivo::sales::einvoice
