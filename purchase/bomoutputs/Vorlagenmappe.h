#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::purchase::bomoutputs {

// Values a template cell may name between "<<" and ">>".
using Platzhalter = QHash<QString, QString>;

// Every "<<name>>" of the text replaced by its value; nullopt when a name is not known. Only
// names are replaced: a template never runs code.
std::optional<QString> einsetzen(const QString& text, const Platzhalter& werte);

struct Vorlagenzeile {
    Platzhalter werte;
    bool durchstreichen = false;  // the filled cells of the first three columns are struck through
};

struct Vorlagenfuellung {
    Platzhalter kopf;                  // the head area above the template row
    std::vector<Vorlagenzeile> zeilen;  // one copy of the template row each, head values included
    int zoom = 65;
    QString druckbereichBis = QStringLiteral("AJ");
};

struct Mappenergebnis {
    bool ok = false;
    bool positionsbereichFehlt = false;  // no row whose first cell begins with "<<pos>>"
    QString fehler;
};

// Fills the XLSX workbook `datei` in place: the head cells that begin with "<<" (unknown names:
// the cell's text and " ist nicht bekannt"), the template row of the first sheet once per line
// (unknown names: " ist unbekannt"), the rows below moved down; styles, columns and merged
// cells of the template are kept; print area and zoom set.
Mappenergebnis vorlageFuellen(const QString& datei, const Vorlagenfuellung& fuellung);

}  // namespace mivo::purchase::bomoutputs
