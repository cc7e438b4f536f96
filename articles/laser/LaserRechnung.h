#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace mivo::articles::laser {

using db::Decimal;

// One further work step of the laser article (its set time other than the machine's row).
struct WeitererSchritt {
    Decimal te, tr, menge, satz;
};

// Everything one recomputation of a laser part reads: the record's inputs, its bound results as
// they stand (they decide what is proposed and what stays), the quantity field and the material,
// machine and cutting parameters the record names.
struct LaserEingaben {
    // Plate and nesting
    Decimal platteB, platteH, rand, zugabe, b, h;
    Decimal gewichtQm;  // the material's weight per square metre
    Decimal preisKg;    // material price per kg
    // The quantity field; `mengeLeer` when nothing is typed there.
    Decimal menge;
    bool mengeLeer = false;
    // Contours: hole rows, cut-out rows, the outer contour, the two diameters, a total length.
    std::array<Decimal, 4> lochAnzahl, lochDu;
    std::array<int, 4> lochGeschw{};
    std::array<Decimal, 3> ausAnzahl, ausB, ausH;
    std::array<int, 3> ausGeschw{};
    Decimal konturB, konturH;
    int konturGeschw = 0;
    Decimal duAussen, duInnen, gesamtLaenge;
    int aussenGeschw = 0, innenGeschw = 0, gesamtGeschw = 0;
    Decimal wege;  // lead-in path per pierce
    // Machine and cutting parameters
    Decimal geschw1, geschw2, stundensatz;
    Decimal anstichSek, anpulsSek, anstichKosten, anpulsKosten;
    Decimal ruestSatz, ruestZeit, programmKosten;
    Decimal duese, druck, gaspreis;
    bool gasBekannt = true;  // false: the machine has no cutting parameters for the material
    // Percentages and the extra amount
    Decimal verteilzeit, materialAufschlag, zuschlag, skonto, extra;
    // Bound results as they stand in the record
    Decimal st1, st2, stueck, gewicht, schneiden;
    bool gewichtGetippt = false, zeitGetippt = false, ausweisen = false;
    std::vector<WeitererSchritt> schritte;
    // The further work steps are costed for this quantity instead of the quantity field (or 1).
    std::optional<Decimal> schrittMenge;
};

// The figures of one recomputation; the bound results are the values the record gets.
struct LaserErgebnis {
    // Plate (step 2)
    Decimal plattenGewicht, x, y, vorschlagStueck, stueck, gewichtVorschlag, gewicht, materialKosten;
    // Cutting (steps 3 and 4): lengths in mm, in m, times and costs
    std::array<Decimal, 2> laengeMm, laengeM;
    Decimal satz1, satz2, zeit1Vorschlag, zeit1, kosten1, zeit2, kosten2;
    // Piercing (step 5)
    int anstiche = 0;
    Decimal anstichZeit, anpulsZeit, anstichKostenTeil, anpulsKostenTeil;
    // Machine time (step 6) and gas (step 7)
    Decimal minutenJeTeil, gesamtMinuten, gasLiter;
    QString zeitJeTeil;  // minutes'seconds''
    // Set-up and gas per part (step 8), programming (9), further steps (10)
    Decimal st1, st2, ruestKosten, ruestMinuten, gasLiterTeil, gasKosten, programmKosten, weitere;
    // Totals (step 11)
    Decimal zeitkosten, verteilzeit, zwischensumme, materialAufschlag, zuschlag, skonto, summe;
};

// The input faults a recomputation refuses, as the German message; empty when all is well.
QString eingabeFehler(const LaserEingaben& e);

// Steps 1 to 11 of a recomputation. Pure: the caller decides what it stores. Throws
// std::invalid_argument with eingabeFehler's text on bad input.
LaserErgebnis rechnen(const LaserEingaben& e);

// Minutes as whole minutes, an apostrophe, the remaining seconds and two apostrophes: 2'30''.
QString minutenSekunden(const Decimal& minuten);

}  // namespace mivo::articles::laser
