#pragma once

#include <QString>
#include <functional>

namespace mivo::sales::postcosting {

class Nachkalkulation;

// What the price transfer calls of its host, the sales document form: the refresh of the
// document's value and totals (`awert`) and the mark that its save refreshes related prices.
struct PreisHost {
    std::function<void()> awert;
    std::function<void()> preiseGeaendert;  // sets `lpricechanged`
    std::function<void(const QString&)> warten;  // the wait text; empty clears it
};

// "Preis aus Nachkalkulation in Pos. eintragen": each listed position of the order gets the
// unit price gesamt2 ÷ quantity (actual production costs with the sales surcharge) in
// adt_nvko and adt_nvk, committed at once. An order with a single position prices it from the
// whole order's figures, which hold that position's own costs and those booked on the order
// without a position, counted once. A position of quantity 0 keeps its price; nothing happens
// without a position list. The chosen row is chosen again afterwards. Returns the number of
// positions priced; a failed commit is told and stops the run.
int preisUebernehmen(Nachkalkulation& nk, const PreisHost& host);

}  // namespace mivo::sales::postcosting
