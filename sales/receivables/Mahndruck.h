#pragma once

#include "masters/AdressWiedervorlage.h"
#include "output/ReportRun.h"
#include "sales/print/Drucklauf.h"

#include <QString>

namespace mivo::output {
struct PrintContext;
}

namespace mivo::sales::mahnung {

// What the dunning of customers and the delivery reminder of suppliers do alike: their letters
// printed with the run's output choice, each letter's filed copy, and the follow-up a confirmed
// run records.

// The letters' print arguments: the layout `report` with the run's output choice and copies.
output::ReportArgs briefArgs(const QString& report, const sales::print::Befehlsausgabe& ausgabe, int ncopies);

// Writes a letter's copy silently as `nformat` (1 PDF, 3 TIFF) to `datei`; true when the file is
// there and not empty. The copy is no print of the run: the run's count of copies stays.
bool kopieSchreiben(output::PrintContext& druck, const output::ReportData& data, const QString& report, int nformat, const QString& datei);

// The follow-up of a confirmed run: no reminder, in two weeks, `betreff`, for `user`, as the
// follow-up dialog leaves it (its cancel keeps this); without the dialog this stands and the
// skipped dialog is said.
masters::Wiedervorlage mahnWiedervorlage(const QString& betreff, qint64 user);

}  // namespace mivo::sales::mahnung
