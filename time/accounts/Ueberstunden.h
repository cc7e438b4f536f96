#pragma once

#include "time/Zuschlaege.h"
#include "time/accounts/Blockzeilen.h"
#include "time/accounts/Monatskonto.h"

#include <QDate>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time::accounts {

// The person's overtime rules (`per_nstueber`, `per_ltrenn`, `per_nuezusch*`, `per_lsammel*`).
struct Ueberstundenregeln {
    double imVertrag = 0;         // per month, covered by the salary
    bool trennen = false;         // Saturday and Sunday/holiday overtime apart
    double zuschlag = 0, zuschlagSamstag = 0, zuschlagSonntag = 0;  // percent
    bool sammeln = false;         // overtime to the account
    bool zuschlaegeSammeln = false;
    bool sonntagSammeln = false, sonntagZuschlagSammeln = false;
    bool samstagSammeln = false, samstagZuschlagSammeln = false;
};
Ueberstundenregeln ueberstundenregelnLesen(db::Database& db, qint64 person);

// The installation's switches the figures and rows depend on.
struct Kontoeinstellungen {
    bool buchungJahr = false;         // `buchung_jahr` "1": periods crossing a year keep the later year
    bool abgegolteneZuerst = false;   // "Abgegoltene vor genommenen Überstunden" "1"
    bool bandzuschlaege = false;      // `anz_zusch` numeric and not 0
    static Kontoeinstellungen lesen();
};

// The overtime account as the carry-over records hold it around the month.
struct Kontostand {
    double saldo = 0;           // `ztu_nueber` of the month before (January: December)
    double bezahltImMonat = 0;  // `ztu_nueberakt` of the month
};
Kontostand kontostandLesen(db::Database& db, qint64 person, const Zeitraum& zeitraum);

// Overtime taken as time off in the period: bookings on cost centres that deduct from the
// overtime (`kos_lubstd`) belonging to a working day.
double genommeneUeberstunden(db::Database& db, qint64 person, const QDate& von, const QDate& bis);

// One band of `curzuschläge` as the block shows and credits it.
struct Bandzuschlag {
    time::Zuschlagszeile zeile;
    double netto = 0;
    double betrag = 0;
};

// The month's overtime figures. Each category (the month's net overtime and its surcharge, the
// Saturday and the Sunday hours and their surcharges, the band amounts) goes either to the
// account (its collect flag, or a negative amount) or to the payout; `gesamt` holds them all,
// so the payout is never what is credited taken from a total that lacks it.
struct Ueberstunden {
    double genommen = 0;     // sum_ueber_gen
    double monat = 0;        // nueberstund
    double abgegolten = 0;   // contract allowance per month plus daily
    double netto = 0;        // nueberstund3
    double basis = 0;        // nueberstund_zuschlag
    double zuschlag = 0;     // nzuschlag
    double monatGesamt = 0;  // netto + zuschlag (the month row)
    double samstag = 0, samstagZuschlag = 0;
    double sonntag = 0, sonntagZuschlag = 0;
    std::vector<Bandzuschlag> baender;
    double gesamt = 0;       // every category of the month
    double angerechnet = 0;  // nueberstund_anr: to the account
    double ausbezahlt = 0;   // gesamt - angerechnet
    Kontostand konto;
    double uebertrag = 0;    // konto.saldo + angerechnet - konto.bezahltImMonat
};

// The figures for one person, whether or not the block is printed. `baender` are the rows of
// `ueberstunden_zuschlag_neu` when band surcharges apply (the option and `anz_zusch`), else none.
Ueberstunden ueberstundenRechnen(const Monatskonto& konto, const Ueberstundenregeln& regeln, const Kontostand& stand,
                                 double genommen, const Optionen& optionen,
                                 const std::vector<time::Zuschlagszeile>& baender = {});

// The overtime block below the day table (shaded in two parts).
Block ueberstundenblock(const Monatskonto& konto, const Ueberstundenregeln& regeln, const Ueberstunden& u,
                        const Optionen& optionen, const Kontoeinstellungen& e);

// The "Schichtstunden" section: a title row, then from its third row one line per band and day
// kind the person's working days touch.
Block schichtstunden(db::Database& db, time::Modellabfrage& abfrage, const Monatskonto& konto);

}  // namespace mivo::time::accounts
