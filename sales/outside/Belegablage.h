#pragma once

#include "masters/ArchivBruecke.h"

#include <QObject>
#include <QString>

#include <functional>

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::outside {


// What a sales document hands the archive bridge when it is filed.
struct AblageWerte {
    bool unterAuftrag = false;  // filed under the order, else under the customer
    QString firma;              // the customer's match code
    QString debitor;
    QString betreff;            // construction project, else subject
    QString nummer;             // document number
    QString auftragsnummer;     // order number, else the document number
    int art = 0;                // auf_nstatus
    qint64 wurzel = 0;          // the order's id, or that of the document named by the order number
    QString ordner;             // the folder chosen for new entries
    QString schluessel;         // "A<document id>" or "K<customer id>"
    QString mandant;
    QString rueckgabeDatei;
};

// The 31 fields joined by the pilcrow, every "[", "]", double quote and apostrophe removed.
QString ablageText(const AblageWerte& w);

// The values of the document current in `doc` and of its customer.
AblageWerte ablageWerte(SalesDocument& doc, bool unterAuftrag, const QString& ordner, const QString& mandant,
                        const QString& rueckgabeDatei);

// "ELO-Dokumente anzeigen": the bridge's one argument for the document (type code 11) or its
// customer.
QString belegArchivArgument(int aktTyp, qint64 belegId, const QString& nummer, qint64 adrId);

// "ELO-Dokument verschlagworten" of a sales document: asks where to file (orders only), saves the
// document row, starts the bridge with the filing text, and waits for its return file while the
// event loop runs on. A copy of the return file becomes an entry of `auf_manhang` in the buffer.
// The run belongs to `besitzer`: closing it ends the wait and nothing more happens.
class BelegVerschlagworten {
public:
    struct Ergebnis {
        masters::Verschlagwortung ausgang = masters::Verschlagwortung::Abgebrochen;
        QString kopie;  // the copy's path when attached
    };
    using Fertig = std::function<void(const Ergebnis&)>;

    int versuche = 45;
    int warteMs = 1000;
    QString tempOrdner;  // where the bridge writes its answer; the system's temporary folder by default

    // False when it ended at once (cancelled, not started, nothing to file); `fertig` then has run.
    bool starten(SalesDocument& doc, int aktTyp, const QString& aktKategorie, QObject* besitzer, Fertig fertig);
};

// Step 8 of the filing with the return file that arrived: the link copy below the document's own
// folder and its line in the list. Returns the copy, empty when nothing was attached.
QString rueckgabeAnhaengen(SalesDocument& doc, const QString& rueckgabeDatei, masters::Verschlagwortung* ausgang);

}  // namespace mivo::sales::outside
