#pragma once

#include <QString>
#include <QStringList>

namespace mivo::purchase::invoicecheck {

class Rechnungspruefung;

struct Abschlussergebnis {
    bool fertig = false;
    qint64 ergid = 0;
    // The ticked rows whose account's tax kind differs from their VAT ("Falsche Steuerart").
    QStringList steuerFehler;
    QString fehler;  // why the finishing stopped or was rolled back
};

// "OK" of the check: the header checks, the interim state stored, the tax kind per row; then in
// ONE transaction under the documents' locks: positions (check marks, invoiced quantities,
// VAT, invoice number, prices on request), links, one cost line per ticked row with a quantity,
// the difference and freight lines, the approval unless `nosetautopruef`, the documents'
// re-check, the invoice row back to its kind and references, its links to the documents, the
// folder filing, and the interim lines removed. A failed write rolls everything back and says
// so; the stored interim state stays for the next opening.
Abschlussergebnis abschliessen(Rechnungspruefung& pruefung);

// "Steuerart des Kontos passt nicht zur Umsatzsteuer"
inline const QString kFalscheSteuerart = QStringLiteral("Steuerart des Kontos passt nicht zur Umsatzsteuer");

}  // namespace mivo::purchase::invoicecheck
