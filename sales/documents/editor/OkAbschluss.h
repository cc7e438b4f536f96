#pragma once

#include "sales/documents/editor/OkPruefungen.h"

#include <optional>

namespace mivo::sales {

// What the one transaction of OK leaves for after its commit.
struct OkGeschrieben {
    Gespeichert gespeichert;
    bool debitorWarnung = false;
    QStringList nichtVerfuegbar;  // routines not registered: their steps wrote nothing
    QString ordner;               // the document folder to make on disk
};

// The save with the final number and every closing step of the kind in ONE transaction: the
// document folder path (with "Änderungen für Ordner"), purchase stock reset, prospect to customer, capacity reservations, the family's delivered
// state, the customer's flags and debtor number, the stock postings, the order stock, the check
// flags of call-off orders. Nullopt when anything failed: it was reported, nothing is stored (no
// number used, no posting) and the form's buffers and state are as before.
std::optional<OkGeschrieben> okSchreiben(SalesDocument& doc, const OkPlan& plan, const OkUmgebung& umgebung);

}  // namespace mivo::sales
