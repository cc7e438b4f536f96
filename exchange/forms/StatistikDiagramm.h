#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

class QChart;

namespace mivo::exchange::forms {

// The chart kinds of "Anzeigeart": vertical columns, horizontal bars side by side, horizontal
// bars stacked, lines.
enum class Diagrammart { Saeulen = 0, BalkenVergleich = 1, BalkenSumme = 2, Linien = 3 };

struct Diagrammreihe {
    QString legende;
    QVector<double> werte;  // one per category
    QColor farbe;
};

// What a chart form hands the chart control on every drawing.
struct Diagramm {
    Diagrammart art = Diagrammart::Saeulen;
    QStringList kategorien;
    std::vector<Diagrammreihe> reihen;
    bool werteEinblenden = false;
    QString titel, untertitel;
};

// The chart of the description: Verdana, white background, legend below, empty axis captions.
QChart* diagrammZeichnen(const Diagramm& d);

}  // namespace mivo::exchange::forms
