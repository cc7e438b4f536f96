#pragma once

#include <QString>

#include <vector>

namespace mivo::purchase::fromsales {

// One choice of the purchasing launcher of a sales document: a button that opens `bestell3`
// with its kind, and the label beside it.
struct Einkaufswahl {
    QString knopf;
    int nart = 0;
    QString beschriftung;
    bool sichtbar = false;          // the button, by the sales document's kind
    bool beschriftungSichtbar = false;
};

// The six choices in their order, shown by the kind `auf_nstatus` of the sales document:
// price requests and material inquiries always, burn requests for inquiries, offers and
// orders, purchase orders, material requests and burn orders for orders only.
std::vector<Einkaufswahl> einkaufswahl(int aufStatus);
// The same choices for an article's own bill of material: the four purchase kinds, no burn kinds
// (those make sales documents, which need one to start from).
std::vector<Einkaufswahl> einkaufswahlArtikel();

}  // namespace mivo::purchase::fromsales
