#pragma once

#include "articles/prices/Liste.h"

#include <QTableWidget>

#include <functional>

class QBoxLayout;
class QDialog;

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
// A cell of an entry grid that is shown, not typed in: grey and read-only.
void festeZelle(QTableWidget& tabelle, int zeile, int spalte, const QString& text);
// A number cell of an entry grid, right-aligned.
QTableWidgetItem* zahlZelle(QTableWidget& tabelle, int zeile, int spalte, const db::Decimal& wert);
// Marks a typed row bold; the caller holds back its own change handling meanwhile.
void zeileFett(QTableWidget& tabelle, int zeile);
// The row "OK" / "Abbrechen" under an entry grid; "Abbrechen" rejects the dialog.
void okAbbrechen(QDialog& dialog, QBoxLayout& layout, const std::function<void()>& ok);

}  // namespace mivo::articles::prices
