#pragma once

#include "platform/db/Decimal.h"
#include "purchase/orderbom/Disposition.h"
#include "purchase/orderbom/Stuecklistenarten.h"

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::purchase::orderbom {

class Auftragsstueckliste;

// One row of the grid `curstueckliste`: the line as buffered, with its article, units, dispatch
// code, the purchase order of its linked position and its states.
struct Rasterzeile {
    Zustand mb = Zustand::Leer, pa = Zustand::Leer, bs = Zustand::Leer, ba = Zustand::Leer, bf = Zustand::Leer, fertig = Zustand::Leer;
    bool gebrannt = false;
    QDate lieferdatum;
    QString pos;
    db::Decimal menge;
    QString artikel;
    QString abmessungen;
    QString dispo;
    QString werkstoff, din, zeugnis, notiz, bearbeitungen, fertauftrag;
    db::Decimal gesamtgewicht;
    QDate bestelldatum;
    db::Decimal gesamt;
    qint64 stu_nid = 0, stu_nuartid = 0, stu_nbdtid = 0, stu_nadtid2 = 0;
    bool stu_lbeskz = false, stu_lerledigt = false;
    int stu_nsort = 0;
    qint64 dispid = 0;
    int ein_ntyp = 0;
    QString einheit;
    db::Decimal laenge, breite, staerke;
};

// The sort of the grid: "Pos." by sort number then text, "Artikel", "Abmessungen".
enum class Sortierung { Position, Artikel, Abmessungen };

struct Rasteransicht {
    QString suche;  // rows whose article text contains it, ignoring case
    Sortierung sortierung = Sortierung::Position;
    bool absteigend = false;
};

// `headerclick`: the clicked sort key; the current key again turns ascending into descending.
Rasteransicht kopfGeklickt(Rasteransicht ansicht, Sortierung spalte);

// The grid rebuild: rows of the buffered lines, then the burnt share of the order into the
// order row's `auf_ngebrannt`, the purchase and burn states and the production states, which
// also set `stu_lerledigt` of the buffered lines.
struct Raster {
    std::vector<Rasterzeile> zeilen;
    db::Decimal gebrannt;      // share in percent
    db::Decimal gesamtsumme;   // sum of `gesamt` of the rows shown
};
// Without `mitStatus` only the rows as buffered (the redraw after an edit in the detail area):
// no states, no burnt share, nothing written.
Raster rasterBauen(Auftragsstueckliste& bom, const Rasteransicht& ansicht, const std::vector<Dispocode>& codes, bool mitStatus = true);

// The first line of a note, at most 80 characters.
QString ersteZeile(const QString& text);

}  // namespace mivo::purchase::orderbom
