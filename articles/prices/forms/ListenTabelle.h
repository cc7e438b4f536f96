#pragma once

#include "articles/prices/Liste.h"

#include <QTableWidget>

namespace mivo::articles::prices {

// A read-only grid of a price list: grey cells, font size 8, widths fitted to the contents.
class ListenTabelle : public QTableWidget {
    Q_OBJECT
public:
    explicit ListenTabelle(QWidget* parent = nullptr);
    // Shows the given rows of the list, in that order.
    void zeigen(const Liste& liste, const std::vector<int>& zeilen);
    // The list row a grid row shows; -1 for none.
    int listenzeile(int gridZeile) const;

private:
    std::vector<int> zeilen_;
};

// Makes an editable entry grid look as the price lists do: font size 8, fitted widths.
void tabelleEinrichten(QTableWidget& tabelle);

}  // namespace mivo::articles::prices
