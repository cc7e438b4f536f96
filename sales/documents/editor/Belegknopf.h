#pragma once

#include <QString>

namespace mivo::sales {

class SalesDocument;

// What the command buttons outside the page frame depend on.
struct Knopflage {
    int nstatus = 0;              // the document's kind
    bool lprod = false;           // production order (`auf_lprod`, or opened as 2011)
    bool labruf = false;          // call-off frame order
    bool lesend = false;          // the form was set up read-only
    bool llockfuncpos = true;     // position functions follow the read-only state
    bool rechnungAusLieferschein = false;  // global setting "Rechnung aus Lieferschein" = "1"
    bool lagerMitAuftrag = false;     // "lagerbuchenangebot" = "1": stock is posted with the order
    bool lagerMitRechnung = false;    // "lagerbuchenrechnung" = "1": stock is posted with the invoice
};
// The document's lage as it is buffered now; reads the global settings.
Knopflage knopflage(SalesDocument& doc, bool lesend);

struct Knopfzustand {
    bool sichtbar = false;
    bool aktiv = false;
    QString text;  // empty: the caption the opening gave it stays
};

// The global read-only flag cleared for the length of a form a command opens, given back after.
class Beschreibbar {
public:
    Beschreibbar();
    ~Beschreibbar();
    Beschreibbar(const Beschreibbar&) = delete;
    Beschreibbar& operator=(const Beschreibbar&) = delete;

private:
    bool vorher_;
};

// The prepayment check before a command goes on: true (told to the user) when
// the document waits for its prepayment. A check not registered yet is logged, as the save step
// does, and does not stop the command.
bool vorkasseGesperrt(SalesDocument& doc, const QString& befehl);

}  // namespace mivo::sales
