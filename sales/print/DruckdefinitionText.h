#pragma once

#include <QString>

namespace mivo::sales::print {

// What a definition's command text says, read once, so that the run compiles its condition
// with `m.nid` as a bound variable instead of pasting a record id into the text.
struct Druckbefehlsteile {
    bool reportForm = false;  // "report form": a report run
    bool mitNid = false;      // "m.nid": works on the one printed record
    bool aktFilter = false;   // "akt_cfilter": works on the current list filter
    QString reportName;       // third word of a report run ("report form")
    QString bedingung;        // between FOR and TO; empty when either is missing
    QString ziel;             // after TO ("PRINTER ..."), empty without
};

// The markers are found in any letter case; FOR and TO only as words outside quoted texts.
Druckbefehlsteile zerlegeDruckbefehl(const QString& befehl);

// The report a definition names: the third word of `befehl` + " " + `parameter` (the parameter
// of a user definition may carry the name); empty when there are fewer words.
QString reportNameVon(const QString& befehl, const QString& parameter);

// Shown names of files: the first letter of each blank-separated word upper case, the rest lower.
QString wortanfaengeGross(const QString& text);

}  // namespace mivo::sales::print
