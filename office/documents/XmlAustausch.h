#pragma once

#include "office/documents/XmlDatensatz.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

// The XML exchange of the entries of one list: the marked entries with their folders, their
// folder assignments and the dependent tables the navigator registry names for the type go
// into one data set; the import gives the rows new ids (or finds them present) and turns the
// links between them to the new ids.
namespace mivo::office::documents {

// The list the exchange works on.
struct XmlListe {
    QString tabelle;     // main table, e.g. "adresse"
    QString feld;        // its id field
    int typ = 0;         // type code of the list
    QStringList weitere; // "table,field" per line: dependent tables and the field naming the entry
};

// What the last import mapped (old to new ids).
struct XmlOrdnerZuordnung {
    qint64 newid = 0, oldid = 0;
    QString newkey, oldkey;
};
struct XmlIdZuordnung {
    qint64 newid = 0, oldid = 0;
};
struct XmlTabellenZuordnung {
    qint64 newid = 0, oldid = 0;
    QString oldtable;
};
struct XmlZuordnungen {
    std::vector<XmlOrdnerZuordnung> ids;     // folders the import created
    std::vector<XmlIdZuordnung> ids2;        // main rows
    std::vector<XmlTabellenZuordnung> ids3;  // main rows and rows of further tables
};

// The data set of the marked entries; nothing marked or no rows: the German message and none.
std::optional<XmlDatensatz> xmlExportDaten(db::DataSession& session, const XmlListe& liste,
                                           const std::vector<qint64>& markiert, QString& meldung);

struct XmlImportErgebnis {
    bool ok = false;
    QString meldung;  // German, for the message box when not ok
    QString titel;
    XmlZuordnungen zuordnungen;
};

// Imports a data set into the session's database: all of it in one transaction without change
// history, or nothing. `typText` gives the registry's text of a type code (empty when unknown).
XmlImportErgebnis xmlImportieren(db::DataSession& session, const XmlListe& liste, const XmlDatensatz& daten,
                                 const std::function<QString(int)>& typText = {});

// The file's bytes read and checked as a data set of at least three tables; else the German
// format message.
std::optional<XmlDatensatz> xmlImportDatei(const QString& datei, QString& meldung);

}  // namespace mivo::office::documents
