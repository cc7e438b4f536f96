#pragma once

#include "time/imports/Stempeluhr.h"

#include <QTableWidget>

namespace mivo::time::imports::forms {

// The clock's list of the plant's staff: presence and order state as coloured balls (grey
// none, green present or on an order, red gone), name, number, production order.
class Uhrliste : public QTableWidget {
    Q_OBJECT
public:
    explicit Uhrliste(QWidget* parent = nullptr);
    void zeigen(const std::vector<Uhrzeile>& zeilen);
    // The state of a row as shown: "A" and "P" values, for tests and the screen alike.
    int anwesend(int row) const;
    int auftrag(int row) const;
    qint64 nummer(int row) const;

signals:
    void personGewaehlt(qint64 nr);
};

}  // namespace mivo::time::imports::forms
