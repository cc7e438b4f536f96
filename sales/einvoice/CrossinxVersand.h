#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::einvoice {

// The file of the schema the service supplies, in the program folder.
inline const char* const kSchemadatei = "Crossinx_Standard_XML.xsd";
// The global setting (section "Systemeinstellungen") with the service's mailbox.
inline const char* const kPostfachEinstellung = "crossinx_postfach";

struct CrossinxOrte {
    QString tempOrdner;      // where the XML and the PDF are written
    QString programmOrdner;  // holds the schema; "Fehler_xml.txt" is written there
    QString postfach;        // the service's mailbox; empty: nothing is mailed
};

struct CrossinxBericht {
    QStringList dateien;   // every XML file written
    int uebergeben = 0;    // handed to the print dialog's mail action
    int ungueltig = 0;     // refused by the schema check
};

// "Crossinx" over the marked documents, in list order: each is exported, checked against the
// schema and, when valid, handed to the print dialog (`ausdruck`, print type 3) for its PDF
// "<number>_main.pdf" and the mail with the XML attached. A cancelled export goes on with the
// next document; a schema error is shown, written to "Fehler_xml.txt" and nothing is sent for
// it. Without a print dialog or mailbox the files stay written and the user is told.
CrossinxBericht crossinxSenden(db::Database& db, const std::vector<qint64>& ids, const CrossinxOrte& orte);

}  // namespace mivo::sales::einvoice
