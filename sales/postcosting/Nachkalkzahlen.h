#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"

// The figures of the post-costing page from the routine's totals: rounded, summed and set
// against the revenue. No database, no widgets.
namespace mivo::sales::postcosting {

// What the figures read of the document, of the position shown and of the host.
struct Zahlenaufruf {
    Summen summen;
    bool minuten = false;  // the time boxes in minutes (the hours rounded first)
    bool ganzerBeleg = true;
    Decimal nwert;         // auf_nwert
    Decimal ntk;           // auf_ntk, the transport costs, part of the other target costs
    Decimal nvkz;          // auf_nvkz, the sales surcharge in per cent
    bool erledigt = false; // auf_lber
    // The position's line total as the document's totals count it, round(adt_nvk × adt_nmenge, 2):
    // its price already holds the document's discount.
    Decimal positionswert;
    Decimal rechnungen;    // the box "Rechnungen" of the family
    Decimal sumRg;         // invoices minus credit notes of the family
    bool aenderungenNachkalk2 = false;  // feature switch "Änderungen Nachkalk2" at "1"
};

struct Zahlen {
    Decimal sollzeit, solllohn, sollmat, sollfremd, sollmasch, sollrueck, sollsonst;
    Decimal istzeit, istlohn, istmat, istmatlief, istfremd, istmasch, istrueck, istsonst;
    Decimal istmatnet, istfremdnet, istmaschnet, istruecknet, istsonstnet;
    Decimal sumsoll, sumist, vkz1, vkz2, gesamt1, gesamt2;
    Decimal erloes, erloes2, rest, restproz;
    bool erloesAusSoll = false;  // the document has no value: its target production costs stand in
};

Zahlen zahlenBerechnen(const Zahlenaufruf& aufruf);

// The margin in per cent of the actual costs: round((revenue ÷ costs − 1) × 100, 2), 0 without
// costs (600 against 500 gives 20.00).
Decimal deckungProzent(const Decimal& erloes, const Decimal& kosten);

}  // namespace mivo::sales::postcosting
