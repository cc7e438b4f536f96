#pragma once

#include "platform/office/Paket.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace mivo::expr {
class Scope;
}

// A spreadsheet template (XLSX) filled: every cell holding "<<" is a text-merge template whose
// fields are expressions over the data of the letter.
namespace mivo::office::documents {

// The text a cell shows when its merge fails.
inline const QString kFeldNichtVorhanden = QStringLiteral("Feld nicht vorhanden");

struct Tabellendaten {
    expr::Scope* basis = nullptr;               // every variable but those of the rows below
    std::vector<expr::Scope*> officeZeilen;     // rows of `curoffice`: each fills the active sheet
    std::vector<expr::Scope*> positionen;       // rows of `curadt`, for position templates
    std::vector<QString> positionsNamen;        // each row's `Position`
    // The monthly turnover rows of a turnover template, written into the hidden sheet "umsaetze".
    std::optional<std::vector<std::vector<QVariant>>> umsaetze;
};

// Whether the template's active sheet holds a cell containing "Position".
bool istPositionsvorlage(const officefile::Paket& mappe);

// Fills the workbook; false with a German message when a sheet cannot be read.
bool tabelleFuellen(officefile::Paket& mappe, const Tabellendaten& daten, QString& fehler);

}  // namespace mivo::office::documents
