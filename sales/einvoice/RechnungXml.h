#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
}

namespace mivo::sales::einvoice {

// The text of the invoice file "INVOICES" of one sales document: lines joined by a single CR,
// without the byte-order mark. Empty elements stand self-closing and are listed (document
// order, repeated per occurrence) in `fehlendeFelder`, NAME2 and NAME3 never.
struct RechnungXml {
    QString text;
    QStringList fehlendeFelder;
    QString caufnr;  // the trimmed document number
    QString fehler;  // set when the document could not be read; nothing else is then
};
RechnungXml rechnungXml(db::Database& db, qint64 naufid);

// A value as the file holds it: trimmed, "ß" as "ss", the five XML markup characters as
// entities, characters XML does not allow dropped, every line end a single CR.
QString xmlWert(const QString& wert);

// The document number as a file name: characters no file name may hold, and leading dots,
// replaced by "_"; an empty number gives "Beleg".
QString dateiname(const QString& caufnr);

// `xml_export(naufid)`: writes the file "<number>.xml" (UTF-8 with byte-order mark) into
// `ordner`, replacing one of that name. With empty elements it asks first whether to go on.
struct XmlExport {
    QString pfad;          // the written file; empty when nothing was written
    QString caufnr;
    bool abgebrochen = false;  // the user chose Cancel at the missing-field question
    QString fehler;        // German text of a failure (already shown)
};
XmlExport xmlExport(db::Database& db, qint64 naufid, const QString& ordner);

}  // namespace mivo::sales::einvoice
