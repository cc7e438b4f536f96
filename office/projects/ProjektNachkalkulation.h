#pragma once

#include "platform/db/Decimal.h"
#include "sales/postcosting/Nachkalkergebnis.h"

#include <QString>
#include <optional>

namespace mivo::report {
class Rows;
}

namespace mivo::office::projects {

class Projekt;
using db::Decimal;

// The boxes of the page "Nachkalkulation": target against actual, the value and the invoices.
struct NachkalkKaesten {
    Decimal sollZeit, sollLohn, sollMaterial, sollSonstige, sollGesamt;
    Decimal istZeit, istLohn, istMaterial, istSpesen, istGesamt;
    Decimal sollMaterialNetto, istMaterialNetto;  // before surcharges
    Decimal erloes, rechnungen;
    Decimal sollDifferenz, istDifferenz;
    std::optional<Decimal> sollProzent, istProzent;  // none when the cost total is 0
};

// "--" for a per cent value that has no base, else the value with two decimals.
QString prozentText(const std::optional<Decimal>& prozent);

// The post-costing page without widgets: costs the project (with its sub-projects unless left
// out) through the post-costing routine in the project's session, reads the invoices made for
// the costed records, and writes the actual margins into the buffered project row; the form's
// OK stores them.
class ProjektNachkalkulation {
public:
    explicit ProjektNachkalkulation(Projekt& projekt);

    // "Unterprojekte nicht berücksichtigen" is offered only when a record names the project.
    bool unterprojekteAngeboten() const;
    bool ohneUnterprojekte = false;

    // Recomputes everything; false (nothing changed) when the routine failed or is missing.
    bool rechnen();
    // "Erlös" and "Berechnung" (1 or 2) change the buffered project row and recompute.
    bool setErloes(const Decimal& erloes);
    bool setBerechnung(int option);
    int berechnung() const;  // 0 when the project has none marked
    bool festpreis() const;

    const NachkalkKaesten& kaesten() const { return kaesten_; }
    const sales::postcosting::NachkalkErgebnis& ergebnis() const { return ergebnis_; }

    // The sum of the values of the invoices (kind 13) made for the costed records, directly or
    // through their delivery notes and orders: every invoice naming one of them in
    // `auf_nprojekt`.
    Decimal rechnungssumme() const;

    // "Drucken": one row per cost type and person of the bookings that have a cost type
    // (cost type, surname, first name, hours, wage), by cost type, surname and first name.
    report::Rows druckzeilen() const;

private:
    std::vector<qint64> belege() const;

    Projekt& projekt_;
    NachkalkKaesten kaesten_;
    sales::postcosting::NachkalkErgebnis ergebnis_;
};

}  // namespace mivo::office::projects
