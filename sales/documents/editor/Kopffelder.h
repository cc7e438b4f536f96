#pragma once

#include <QString>
#include <QStringList>

namespace mivo::sales {

// Which header fields of the page "Daten" the kind shows, beyond the per-kind captions.
struct KopffelderAnsicht {
    bool buchungsdatum = false;    // "Buchungsdatum": invoices and credit notes
    bool vorgaengerBox = true;     // the predecessor lookup: not for 9, 53, 665, 666
    bool vorgaengerDatum = true;   // the predecessor's date: not for 9, 665, 666
    bool gewichtManuell = true;    // the manual-weight box: not for packing lists
    bool abruf = true;             // "auf Abruf": not for packing lists
    QString bestellNr = QStringLiteral("Bestell-Nr. (Kunde)");  // inquiries and offers: "Anfrage-Nr. (Kunde)"
    bool bauvorhaben = true;       // label, box and text button: global setting "Bauvorhaben" "0"
    bool angebotGueltig = false;   // "Ang. gültig bis": inquiries and offers
    bool schuecal = false;         // "SchueCal-Nr.": orders
    bool din = false;              // "DIN": "toblin_din" "1" and a caption without "Rechnungen"
};

// Reads the global settings "Bauvorhaben" and "toblin_din"; `caption` is the form's caption as
// set at opening.
KopffelderAnsicht kopffelderAnsicht(int art, const QString& caption);

// The execution classes entered before on this workstation, the most used first, and the count
// of one more use of `wert` (an empty value is not kept).
QStringList dinVorschlaege();
void dinMerken(const QString& wert);

}  // namespace mivo::sales
