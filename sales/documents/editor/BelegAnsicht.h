#pragma once

#include "schema/Fields.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace mivo::sales {

class SalesDocument;

// What decides the pages and captions of the form `auftrag` for one document.
struct BelegLage {
    int nstatus = 0;               // the document's kind
    int nrgtyp = 0;                // invoice kind (`auf_nrgtyp`; 2 final invoice)
    bool abruf = false;            // order on call-off (`auf_labruf`)
    bool darfNichtPreis = false;   // the user may not see sales prices
    bool kategorien = true;        // the document's folder tree has at least one folder
};

// The lage of the document `doc` shows (its kind, invoice kind and call-off flag, the user's
// price right); the folder tree is the form's and counts as present.
BelegLage belegLage(SalesDocument& doc);

// Every page caption of the form's frame in tab order, as designed.
QStringList belegSeiten();
// Whether documents of the kind show their open amounts ("Restwert" "Netto" / "Brutto").
bool zeigtRestwert(int art);
// Captions of the pages that do not apply to the document, in tab order. Reads the feature
// switch "Änderungen für Ordner".
QStringList entfernteBelegSeiten(const BelegLage& lage);

// Labels, captions and visibility that depend on the kind (`set_captions`); set at opening and
// again when the call-off flag of an order changes.
struct BelegBeschriftung {
    // Successor button.
    QString nachfolger = QStringLiteral("Auftrag");
    QString nachfolgerBild;        // picture name below the program folder; empty: unchanged
    bool nachfolgerSichtbar = true;
    bool nachfolgerImmerAktiv = false;  // enabled also on a read-only document
    // Labels of the header page.
    QString datum = QStringLiteral("Datum");                    // auf_deing
    QString vorgaengerNr = QStringLiteral("Vorgänger:");        // auf_crnr
    bool vorgaengerNrSichtbar = true;
    bool vorgaengerBoxSichtbar = true;                          // the predecessor lookup box
    QString vorgaengerDatum = QStringLiteral("Datum");          // auf_drdate
    bool vorgaengerDatumSichtbar = true;
    QString frist = QStringLiteral("Abgabefrist ");             // deadline label
    QString fristFeld = ::mivo::fields::auftrag::auf_dadatum;  // the deadline box's field
    bool fristSichtbar = true;
    QString liefertermin = QStringLiteral("Liefertermin");      // auf_dldate
    QString erledigt = QStringLiteral("erledigt");              // the box bound to auf_lber
    // Controls hidden for the recurring-invoice template.
    bool nummerSichtbar = true;
    bool abrufSichtbar = true;     // "auf Abruf" and "Fix"
    bool druckenSichtbar = true;
    // "Neue Position", "Zwischenfügen", "Hinzufügen": disabled for the packing slip.
    bool positionsKnoepfeAktiv = true;
    bool angebotGueltigSichtbar = false;  // "Ang. gültig bis" (auf_dadatum2)
    int nbefore = 0;               // predecessor kind whose positions "Hinzufügen" offers
};
BelegBeschriftung setCaptions(const BelegLage& lage);

// One free marker (check box bound to auf_lf<n>).
struct BelegKugel {
    QString caption;
    bool sichtbar = false;
};

// The further rules of the opening: markers, priority, columns, fields by kind and settings.
struct BelegAnsicht {
    QStringList entfernteSeiten;
    BelegBeschriftung beschriftung;
    std::array<BelegKugel, 6> kugeln;
    bool prioritaetAuswahl = false;   // "ueberarbprio" "1": the lookup box (afz_npriid) instead of auf_nprio
    QVector<int> entfernteBaumSpalten;  // 0-based, in the order of removal
    bool naSichtbar = false;          // "NA:" (afz_nna)
    bool erledigtAmSichtbar = false;  // "am:" (afz_dber)
    bool eingeplantSichtbar = false;  // "Eingeplant" (auf_lgeplant)
    bool ohneBerechnungSichtbar = false;
    QString ohneBerechnung = QStringLiteral("ohne Berechnung");  // the box bound to auf_lohne
    bool zahlungenSichtbar = false;   // the payments list
    bool restwertSichtbar = false;    // "Restwert" "Netto" / "Brutto"
    bool projektmonitor = false;      // workstation setting "Projektmonitor"
};

// Reads the settings of section "Kugeln", "ueberarbprio", "Teilfertige Arbeiten nach erledigt"
// and the workstation's "Projektmonitor".
BelegAnsicht belegAnsicht(const BelegLage& lage);

}  // namespace mivo::sales
