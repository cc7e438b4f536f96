#pragma once

#include "sales/documents/editor/BelegOk.h"
#include "sales/documents/editor/InteressentZuKunde.h"

namespace mivo::sales {

// What the checks and questions of OK decided for the closing steps.
struct OkPlan {
    qint64 id = 0;
    int kind = 0;
    qint64 kunde = 0;
    QString anhaenge;             // the attachment list as OK found it (archive filing)
    bool bestellbestand = false;  // the order's reserved purchase stock is reset
    Kundenwechsel kundenwechsel;  // the prospect becomes a customer
    int lagerRichtung = 0;        // the positions are posted (-1 issue, +1 receipt)
};

// The checks and questions, in their order (deadline, down-payment plan, tender supplements, VAT
// rate, shipping date, the stock question). The customer of an invoice with a value is checked
// on the totals the save computes, inside its transaction (see okSchreiben). Reads only; false when one
// stops: its message was shown and nothing is changed, the buffers included.
bool okPruefen(SalesDocument& doc, const OkUmgebung& umgebung, OkPlan& plan);

// Once every check passed, what goes into the buffers with the save (process attachments,
// attachment flag, stock place) and the warnings shown before anything is written
// (purchase stock reset, a prospect that cannot be moved).
void okVorbereiten(SalesDocument& doc, OkPlan& plan);

}  // namespace mivo::sales
