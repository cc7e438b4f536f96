#pragma once

#include <QString>

// The office suite (LibreOffice) run headless on one file: converted into another format or
// printed. Each run has its own profile folder, so a suite the user has open neither blocks the
// run nor is disturbed by it, and the run leaves no office process behind.
namespace mivo::officefile {

// Path of the suite's program, empty when it is not installed.
QString officeProgramm();

// Converts `datei` into `format` ("pdf", "csv", "xlsx", "docx", ...; the suite's filter names after
// a colon are passed on) in `zielordner`; returns the written file or empty with a German message.
QString konvertieren(const QString& datei, const QString& format, const QString& zielordner, QString& fehler);

// Prints `datei` on `drucker` (empty: the default printer).
bool drucken(const QString& datei, const QString& drucker, QString& fehler);

}  // namespace mivo::officefile
