#pragma once

#include <QString>
#include <QStringList>

namespace mivo::sales::followup {

// How the copies of picked positions are numbered.
struct Nummernwahl {
    int schritt = 1;           // adressSchritt of the source's address
    bool beibehalten = false;  // "Positionsnummern beibehalten": the source's number
    bool struktur = false;     // "Struktur der Positionen beibehalten"
    bool projekt = false;      // target is a project: its number, "/" and a counter
    QString zielNummer;        // the target document's number
};

// The number of the next copy of the source position numbered `quellNummer`, given the numbers
// the target holds now (the copies made so far included).
QString kopieNummer(const Nummernwahl& wahl, const QStringList& zielNummern, const QString& quellNummer);

}  // namespace mivo::sales::followup
