#pragma once

#include "platform/office/Paket.h"

#include <QString>
#include <vector>

// The sheets of an XLSX workbook package: listed, copied, added, named, hidden and made active,
// with the workbook's relations and content types kept consistent. Formulas are recalculated
// when the workbook is next opened (the stored calculation chain is dropped).
namespace mivo::officefile {

struct Blattangabe {
    QString name;
    QString pfad;  // part name, e.g. "xl/worksheets/sheet1.xml"
    bool versteckt = false;
};

std::vector<Blattangabe> blaetter(const Paket& mappe);
int aktivesBlatt(const Paket& mappe);  // index into blaetter(), 0 without a view
int blattNach(const Paket& mappe, const QString& name);  // -1 when none, ignoring case

// A copy of sheet `von` named `name`, placed right after sheet `nach`; returns its index.
int blattKopieren(Paket& mappe, int von, const QString& name, int nach);
// An empty sheet named `name` at the end; returns its index.
int blattAnlegen(Paket& mappe, const QString& name);
void blattUmbenennen(Paket& mappe, int index, const QString& name);
void blattVerstecken(Paket& mappe, int index);
void aktivesBlattSetzen(Paket& mappe, int index);
// Asks the spreadsheet program to recalculate every formula on load.
void neuBerechnenBeimLaden(Paket& mappe);

}  // namespace mivo::officefile
