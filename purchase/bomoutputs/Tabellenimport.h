#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::articles {
struct Arbeitsblatt;
}
namespace mivo::purchase::orderbom {
class Auftragsstueckliste;
}

namespace mivo::purchase::bomoutputs {

// The header fields found above the title row of an order BOM sheet.
struct Importkopf {
    QString bezeichnung, auftrag, zeichnung, bearbeiter, revision;
    QDate datum;
};

// One row below the title row, as texts and the numbers read from them.
struct Importzeile {
    QString pos, einheit, mengeText, bezeichnung, bearbeitung, dispo, fs, abmessung, din, werkstoff, zeugnis, notiz;
    db::Decimal menge, laenge, breite, dicke, aussen, innen, gewicht;
};

struct Blattinhalt {
    bool titelGefunden = false;
    Importkopf kopf;
    std::vector<Importzeile> zeilen;  // every row below the title row that holds a value
    QStringList unlesbar;             // cells that could not be read, as "B7"
};

// Reads the sheet: the title row (first cell beginning with "Pos." once "Position" reads as
// "Pos."), the labelled header cells above it, and the rows below by their column captions.
Blattinhalt blattLesen(const articles::Arbeitsblatt& blatt);

// The numeric value of the leading number of a text (decimal comma or point); 0 without one.
db::Decimal fuehrendeZahl(const QString& text);

// What the import asks of the user: the person when the sheet's editor names none or several
// (the navigator as picker; 0 when none was picked).
struct Importdialoge {
    std::function<qint64()> bearbeiterWaehlen;
};

// "Importieren" of the workbook (XLSX or XLS, by its content) into the open order BOM: the
// header fields, the order number through the order-number box, the editor, and one free-text
// line per row with a quantity above 0; all in one commit of the form, or nothing. Rows with a
// position but no quantity, unknown units and dispatch codes and unreadable cells are named in
// messages. False when nothing was imported.
bool importieren(orderbom::Auftragsstueckliste& bom, const QString& datei, const Importdialoge& dialoge);

}  // namespace mivo::purchase::bomoutputs
