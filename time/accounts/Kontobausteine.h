#pragma once

#include "time/accounts/Anwesenheitsliste.h"
#include "time/accounts/Blockzeilen.h"
#include "time/accounts/Buchungsblatt.h"
#include "time/accounts/Ueberstunden.h"
#include "time/accounts/Urlaubskonto.h"

namespace mivo::output {
class Tabellenblatt;
}

namespace mivo::time::accounts {

// Everything the blocks after the day rows compute for one person and period.
struct Monatsabschluss {
    Ueberstundenregeln regeln;
    Ueberstunden ueberstunden;
    Urlaubsdaten urlaubsdaten;
    Urlaub urlaub;
};
Monatsabschluss monatsabschlussRechnen(db::Database& db, const Monatskonto& konto, const Optionen& optionen,
                                       const Kontoeinstellungen& e, const Abwesenheitstage& abwesenheit);

// A block into the sheet from row `erste`: values, bold cells, "0.00" on numbers, the shaded
// ranges with a thin frame.
void blockSchreiben(output::Tabellenblatt& blatt, int erste, const Block& block);
// The booking sheet as a sheet of its own: fills, bold 16 pt, full grid, autofit.
void buchungsblattSchreiben(output::Tabellenblatt& blatt, const Buchungsblatt& b);

// Fills the overtime, vacation, carry-over, shift-hours and booking-sheet blocks of the run.
// `abwesenheit` counts the sick days (the absence booking's `absence`).
void registerTimeAccountServices(Monatsbausteine& bausteine, Abwesenheitstage abwesenheit);

}  // namespace mivo::time::accounts
