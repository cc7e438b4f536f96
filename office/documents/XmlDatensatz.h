#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// An XML data set: the typed layout of each table stands in the file ahead of the rows, so a
// file written by one installation is read by another without its schema. Tables keep their
// order; rows are one element per row named after the table, one element per field.
namespace mivo::office::documents {

struct XmlTabelle {
    QString name;
    std::vector<db::FieldMeta> felder;
    std::vector<std::vector<db::Value>> zeilen;  // values in the order of `felder`

    int feld(const QString& feldname) const;  // -1 when absent, ignoring case
};

struct XmlDatensatz {
    std::vector<XmlTabelle> tabellen;
};

QByteArray xmlDatensatzSchreiben(const XmlDatensatz& daten);

// Reads a data set; a text that is no well-formed data set, or a value that does not fit the
// type its field declares, gives no result and a German message naming the place.
std::optional<XmlDatensatz> xmlDatensatzLesen(const QByteArray& inhalt, QString& fehler);

}  // namespace mivo::office::documents
